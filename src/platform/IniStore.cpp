#include "platform/IniStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Trace.h"

namespace dt {
namespace {

constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;  // a save file is a few kilobytes
constexpr size_t kMaxKeyBytes = 256;
constexpr size_t kMaxValueBytes = 64 * 1024;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data;
    char buf[16384];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        data.append(buf, static_cast<size_t>(in.gcount()));
        if (data.size() > kMaxFileBytes) return false;
    }
    out.swap(data);
    return true;
}

}  // namespace

IniData IniData::parse(const std::string& text) {
    IniData data;
    std::string section;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() == ']') section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || section.empty()) continue;
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        if (key.empty() || key.size() > kMaxKeyBytes || value.size() > kMaxValueBytes) continue;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        data.set(section, key, value);
    }
    return data;
}

std::string IniData::serialize() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.entries) out += k + "=" + v + "\n";
    }
    return out;
}

IniData::Section* IniData::find(const std::string& name) {
    for (Section& s : sections_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const IniData::Section* IniData::find(const std::string& name) const {
    for (const Section& s : sections_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool IniData::has(const std::string& section, const std::string& key) const {
    return get(section, key) != nullptr;
}

const std::string* IniData::get(const std::string& section, const std::string& key) const {
    const Section* s = find(section);
    if (!s) return nullptr;
    auto it = s->index.find(key);
    return it == s->index.end() ? nullptr : &s->entries[it->second].second;
}

void IniData::set(const std::string& section, const std::string& key, const std::string& value) {
    Section* s = find(section);
    if (!s) {
        sections_.push_back(Section{section, {}, {}});
        s = &sections_.back();
    }
    auto it = s->index.find(key);
    if (it != s->index.end()) {
        s->entries[it->second].second = value;
        return;
    }
    s->index.emplace(key, s->entries.size());
    s->entries.emplace_back(key, value);
}

IniStore::IniStore(std::string dir, std::string seedPath, Trace* trace)
    : dir_(std::move(dir)), seedPath_(std::move(seedPath)), trace_(trace) {}

void IniStore::open(const std::string& file) {
    file_ = file;
    written_.clear();
    open_ = true;
    std::string text;
    if (readFile(dir_ + "/" + file, text) || (!seedPath_.empty() && !fileExists(file) &&
                                              readFile(seedPath_, text))) {
        data_ = IniData::parse(text);
    } else {
        data_ = IniData{};
    }
}

double IniStore::readReal(const std::string& section, const std::string& key,
                          double fallback) const {
    const std::string* v = data_.get(section, key);
    double out = 0;
    if (v && parseNumber(*v, out)) return out;
    return fallback;
}

std::string IniStore::readString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    const std::string* v = data_.get(section, key);
    return v ? *v : fallback;
}

bool IniStore::keyExists(const std::string& section, const std::string& key) const {
    return data_.has(section, key);
}

void IniStore::writeReal(const std::string& section, const std::string& key, double value) {
    data_.set(section, key, formatNumber(value));
    written_.push_back(key);
}

void IniStore::writeString(const std::string& section, const std::string& key,
                           const std::string& value) {
    std::string clean;
    for (char c : value) {
        if (c != '\n' && c != '\r') clean += c;  // one value, one line
    }
    data_.set(section, key, clean);
    written_.push_back(key);
}

bool IniStore::close() {
    if (!open_) return true;
    open_ = false;
    if (written_.empty()) return true;
    bool ok = writeFileAtomically(dir_ + "/" + file_, data_.serialize());
    if (trace_) {
        std::string keys;
        for (size_t i = 0; i < written_.size() && i < 8; ++i) keys += " " + written_[i];
        if (written_.size() > 8) keys += " +" + std::to_string(written_.size() - 8);
        trace_->line("save " + file_ + keys + (ok ? "" : " FAILED"));
    }
    written_.clear();
    return ok;
}

bool IniStore::fileExists(const std::string& file) const {
    return ::access((dir_ + "/" + file).c_str(), F_OK) == 0;
}

void IniStore::deleteFile(const std::string& file) { std::remove((dir_ + "/" + file).c_str()); }

std::string IniStore::formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";  // no "-0"
    char buf[400];
    auto res = value == std::floor(value)
                   ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool IniStore::parseNumber(const std::string& text, double& out) {
    std::string t = trim(text);
    if (t.empty() || t.size() > 400) return false;
    const char* begin = t.data();
    if (*begin == '+') ++begin;
    double v = 0;
    auto res = std::from_chars(begin, t.data() + t.size(), v);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool IniStore::writeFileAtomically(const std::string& path, const std::string& contents) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos
                                         ? 0
                                         : path.find_last_of('/'));
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace dt
