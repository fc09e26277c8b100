#pragma once
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace dt {

class Trace;

// The parsed contents of one INI file: sections of key=value lines, in file order.
// Whatever set() accepts, serialize() then parse() gives back unchanged.
class IniData {
public:
    // Reads INI text; lines that cannot be read are skipped, a later duplicate key wins.
    static IniData parse(const std::string& text);
    std::string serialize() const;

    bool has(const std::string& section, const std::string& key) const;
    const std::string* get(const std::string& section, const std::string& key) const;
    // False (nothing stored) for a name the file cannot hold: empty, on several lines, with
    // blanks at either end; a key also may not hold '=' nor start with '[', ';' or '#'.
    bool set(const std::string& section, const std::string& key, const std::string& value);
    static bool validSection(const std::string& name);
    static bool validKey(const std::string& key);
    // A value holds no line break.
    static bool validValue(const std::string& value);

    bool operator==(const IniData& other) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;  // in file order
        std::unordered_map<std::string, size_t> index;              // key -> entry
    };
    Section* find(const std::string& name);
    const Section* find(const std::string& name) const;
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionIndex_;  // name -> section
};

// The key-value store behind save.ini: open, read and write keys, close. Closing after a write
// replaces the file atomically (a temporary file of its own in the same folder, flushed, then
// renamed). While no file exists, reads see the seed file (the values a new game starts with).
// A file that exists but cannot be read is never overwritten: the store then plays on from the
// seed without writing for the rest of the run. That, and a write that fails, is told once
// each through takeNotice().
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
    // Writes the file if anything was written since open; false when writing failed or the
    // file is held.
    bool close();

    // True while an existing file that could not be read is kept as it is (nothing written).
    bool holding() const { return holding_; }
    // What the player is to be told, each kind once a run: None, or the first time the store
    // held an unreadable file, or the first write that failed.
    enum class Notice { None, Unreadable, WriteFailed };
    Notice takeNotice();
    // The largest file read; a save file is a few kilobytes.
    static constexpr size_t kMaxFileBytes = 64u << 20;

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
    IniData seed() const;

    std::string dir_;
    std::string seedPath_;
    Trace* trace_;
    std::string file_;
    IniData data_;
    std::vector<std::string> written_;
    bool open_ = false;
    bool readOnce_ = false;  // a read of the file (or of its absence) has succeeded this run
    bool holding_ = false;
    bool unreadableNotice_ = false;
    bool writeFailed_ = false, writeFailedTold_ = false;
};

}  // namespace dt
