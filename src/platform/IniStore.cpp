/*
 * Keeps settings as sections of key and value text in memory and loads and saves them as an INI
 * file. IniStore::open() fills the data from the file, or from the seed when there is none; reads
 * and writes then touch memory only, and close() writes the whole file if a value was stored. An
 * existing file that can't be read puts the store in a holding state, where values live in memory
 * and the disk is left alone. IniData accepts only names and values that its own parser can read
 * back.
 */
#include "platform/IniStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/Trace.h"

namespace dt {
namespace {

constexpr size_t kMaxKeyBytes = 256;
constexpr const char* kBlanks = " \t\r\n";

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(kBlanks);
    return s.substr(a, b - a + 1);
}

bool hasOuterBlank(const std::string& s) {
    return !s.empty() && (std::strchr(kBlanks, s.front()) || std::strchr(kBlanks, s.back()));
}

// A value the reader would change (blanks at either end, or a pair of surrounding quotes that
// it strips) is written inside quotes.
bool needsQuotes(const std::string& v) {
    return hasOuterBlank(v) || (v.size() >= 2 && v.front() == '"' && v.back() == '"');
}

enum class ReadResult { Ok, Missing, Unreadable };

// Missing and Unreadable are kept apart because open() treats them differently: a missing file can
// be replaced by the seed, an unreadable one must not be overwritten. `out` changes only on Ok.
ReadResult readFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) > IniStore::kMaxFileBytes) {
        ::close(fd);
        return ReadResult::Unreadable;
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // The size is checked again while reading, since the file may have grown after fstat().
        if (n < 0 || data.size() + static_cast<size_t>(n) > IniStore::kMaxFileBytes) {
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out.swap(data);
    return ReadResult::Ok;
}

// Temporary files of writers that no longer run (killed between writing and renaming).
void removeStaleTemporaries(const std::string& dir, const std::string& file) {
    std::error_code ec;
    const std::string prefix = file + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // The name continues with the writer's process id and a dash, where strtol stops:
        // "save.ini.tmp-4321-a8Kx2Q" gives 4321.
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 only asks whether the process exists. Any error but ESRCH, such as no
        // permission, means it may still be running, so its file stays. Ids of 0 or less are
        // excluded because kill() takes them as process groups.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

}  // namespace

// Lines that don't fit are skipped, not reported. A repeated key keeps its first position and
// takes the last value, and a section that appears twice is merged. Comments and sections without
// entries are not stored, so the next save drops them.
IniData IniData::parse(const std::string& text) {
    IniData data;
    std::string section;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            // A header without its closing bracket leaves the previous section in force; an empty
            // name makes the entries below it be skipped.
            if (line.back() == ']') section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them: a=b=c gives key a
        // and value b=c.
        size_t eq = line.find('=');
        if (eq == std::string::npos || section.empty()) continue;
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        if (key.empty() || key.size() > kMaxKeyBytes) continue;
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
        for (const auto& [k, v] : s.entries) {
            out += k;
            // The reader strips one pair of quotes, so a value that is itself "x" with its quotes
            // is written as ""x"" and comes back whole.
            out += needsQuotes(v) ? "=\"" + v + "\"\n" : "=" + v + "\n";
        }
    }
    return out;
}

IniData::Section* IniData::find(const std::string& name) {
    auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniData::Section* IniData::find(const std::string& name) const {
    auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

bool IniData::validSection(const std::string& name) {
    return !name.empty() && name.find_first_of("\r\n") == std::string::npos &&
           !hasOuterBlank(name);
}

// A key must not look like something else to parse(): an "=" would end it early, and a first "[",
// ";" or "#" would turn the line into a header or a comment.
bool IniData::validKey(const std::string& key) {
    return validSection(key) && key.size() <= kMaxKeyBytes && key.find('=') == std::string::npos &&
           key[0] != '[' && key[0] != ';' && key[0] != '#';
}

bool IniData::validValue(const std::string& value) {
    return value.find_first_of("\r\n") == std::string::npos;
}

// Order counts: the same entries stored in another order compare as different.
bool IniData::operator==(const IniData& other) const {
    if (sections_.size() != other.sections_.size()) return false;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].name != other.sections_[i].name ||
            sections_[i].entries != other.sections_[i].entries)
            return false;
    }
    return true;
}

bool IniData::has(const std::string& section, const std::string& key) const {
    return get(section, key) != nullptr;
}

// The pointer leads into a vector that set() can grow, so it must not be kept across a call to
// set().
const std::string* IniData::get(const std::string& section, const std::string& key) const {
    const Section* s = find(section);
    if (!s) return nullptr;
    auto it = s->index.find(key);
    return it == s->index.end() ? nullptr : &s->entries[it->second].second;
}

// Returns false and changes nothing when a part is not valid. The indexes hold positions, not
// pointers, so they stay right when the vectors move their contents.
bool IniData::set(const std::string& section, const std::string& key, const std::string& value) {
    if (!validSection(section) || !validKey(key) || !validValue(value)) return false;
    Section* s = find(section);
    if (!s) {
        sectionIndex_.emplace(section, sections_.size());
        sections_.push_back(Section{section, {}, {}});
        s = &sections_.back();
    }
    auto it = s->index.find(key);
    if (it != s->index.end()) {
        s->entries[it->second].second = value;
        return true;
    }
    s->index.emplace(key, s->entries.size());
    s->entries.emplace_back(key, value);
    return true;
}

IniStore::IniStore(std::string dir, std::string seedPath, Trace* trace)
    : dir_(std::move(dir)), seedPath_(std::move(seedPath)), trace_(trace) {}

void IniStore::open(const std::string& file) {
    file_ = file;
    written_.clear();
    open_ = true;
    if (holding_) return;  // this run's values stay in memory only
    if (!readOnce_) removeStaleTemporaries(dir_, file);
    std::string text;
    switch (readFile(dir_ + "/" + file, text)) {
    case ReadResult::Ok:
        data_ = IniData::parse(text);
        readOnce_ = true;
        return;
    case ReadResult::Missing:
        data_ = seed();
        // A missing file counts as read, since there is nothing on disk that a later save could
        // lose.
        readOnce_ = true;
        return;
    case ReadResult::Unreadable:
        // After a good read this run the values in memory are what the file held at our last
        // close, so writing them loses nothing. Without one, the file may hold progress that
        // only it knows: it is kept as it is and nothing is written this run.
        if (readOnce_) return;
        holding_ = unreadableNotice_ = true;
        data_ = seed();
        if (trace_) trace_->line("save " + file + " unreadable: kept as it is, not saving");
        return;
    }
}

IniData IniStore::seed() const {
    std::string text;
    if (!seedPath_.empty() && readFile(seedPath_, text) == ReadResult::Ok) {
        return IniData::parse(text);
    }
    return IniData{};
}

// Hands out one notice per call, the unreadable file first, and clears or marks it so that the
// same one is not repeated.
IniStore::Notice IniStore::takeNotice() {
    if (unreadableNotice_) {
        unreadableNotice_ = false;
        return Notice::Unreadable;
    }
    if (writeFailed_ && !writeFailedTold_) {
        writeFailedTold_ = true;
        return Notice::WriteFailed;
    }
    return Notice::None;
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
    // Only accepted writes are recorded; close() uses this list to decide whether to touch the
    // disk.
    if (data_.set(section, key, formatNumber(value))) written_.push_back(key);
}

void IniStore::writeString(const std::string& section, const std::string& key,
                           const std::string& value) {
    std::string clean;
    for (char c : value) {
        if (c != '\n' && c != '\r') clean += c;  // one value, one line
    }
    if (data_.set(section, key, clean)) written_.push_back(key);
}

// True also when nothing was open or nothing was written. While holding, it returns false without
// trying the disk, and this is not counted as a write failure.
bool IniStore::close() {
    if (!open_) return true;
    open_ = false;
    if (written_.empty()) return true;
    bool ok = !holding_ && writeFileAtomically(dir_ + "/" + file_, data_.serialize());
    if (!ok && !holding_) writeFailed_ = true;
    if (trace_) {
        std::string keys;
        // The trace names up to 8 keys and counts the rest: 10 writes end in " +2".
        for (size_t i = 0; i < written_.size() && i < 8; ++i) keys += " " + written_[i];
        if (written_.size() > 8) keys += " +" + std::to_string(written_.size() - 8);
        trace_->line("save " + file_ + keys + (holding_ ? " held" : ok ? "" : " FAILED"));
    }
    written_.clear();
    return ok;
}

bool IniStore::fileExists(const std::string& file) const {
    return ::access((dir_ + "/" + file).c_str(), F_OK) == 0;
}

void IniStore::deleteFile(const std::string& file) {
    std::remove((dir_ + "/" + file).c_str());
    // The player chose to erase the file: there is nothing left to keep.
    holding_ = readOnce_ = false;
}

std::string IniStore::formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";  // no "-0"
    char buf[400];
    // Whole numbers use fixed form, as the shortest form would turn 100000 into 1e+05. Other
    // values get the shortest text that reads back as the same number. The largest double has 309
    // digits, which fits the buffer.
    auto res = value == std::floor(value)
                   ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool IniStore::parseNumber(const std::string& text, double& out) {
    std::string t = trim(text);
    if (t.empty() || t.size() > 400) return false;
    const char* begin = t.data();
    // from_chars() does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    double v = 0;
    auto res = std::from_chars(begin, t.data() + t.size(), v);
    // The whole text must be a number, so "12abc" fails. from_chars() also accepts "inf" and
    // "nan", which the last test refuses. `out` is left alone on failure.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old contents or the new, never a part. On failure the old file stays.
bool IniStore::writeFileAtomically(const std::string& path, const std::string& contents) {
    // The save folder is made on the first write, as a new player's folder may not exist yet.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An error here is not checked, because mkostemp() below then fails as well.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // A name of this write's own, so that two writers never rename each other's file; the
    // process id in it lets a later run clear what a killed writer left behind.
    std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp() creates the file readable by its owner only.
    if (::fchmod(fd, 0644) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the data, hence the loop; a result of 0 counts as failure,
        // or the loop might never end.
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the real name on an empty
    // or partial file.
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
    // Failing to open the folder is not an error, as the new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace dt
