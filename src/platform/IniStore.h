#pragma once
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace dt {

class Trace;

// The parsed contents of one INI file: sections of key=value lines, in file order.
class IniData {
public:
    // Reads INI text; lines that cannot be read are skipped, a later duplicate key wins.
    static IniData parse(const std::string& text);
    std::string serialize() const;

    bool has(const std::string& section, const std::string& key) const;
    const std::string* get(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;  // in file order
        std::unordered_map<std::string, size_t> index;              // key -> entry
    };
    Section* find(const std::string& name);
    const Section* find(const std::string& name) const;
    std::vector<Section> sections_;
};

// The key-value store behind save.ini: open, read and write keys, close. Closing after a write
// replaces the file atomically (a temporary file in the same folder, flushed, then renamed).
// While no file exists, reads see the seed file (the values a new game starts with).
class IniStore {
public:
    // `dir` holds the files; `seedPath` is read in place of a file that does not exist yet.
    IniStore(std::string dir, std::string seedPath = "", Trace* trace = nullptr);

    void open(const std::string& file);
    double readReal(const std::string& section, const std::string& key, double fallback) const;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    bool keyExists(const std::string& section, const std::string& key) const;
    void writeReal(const std::string& section, const std::string& key, double value);
    void writeString(const std::string& section, const std::string& key,
                     const std::string& value);
    // Writes the file if anything was written since open; false when writing failed.
    bool close();

    bool fileExists(const std::string& file) const;
    void deleteFile(const std::string& file);

    // A number in the file's form: whole numbers without a fraction, others as the shortest
    // decimal that reads back to the same value.
    static std::string formatNumber(double value);
    // Reads a number written by formatNumber (or by hand); false for anything else.
    static bool parseNumber(const std::string& text, double& out);
    // Replaces `path` with `contents` atomically; false (and the old file intact) on failure.
    static bool writeFileAtomically(const std::string& path, const std::string& contents);

private:
    std::string dir_;
    std::string seedPath_;
    Trace* trace_;
    std::string file_;
    IniData data_;
    std::vector<std::string> written_;
    bool open_ = false;
};

}  // namespace dt
