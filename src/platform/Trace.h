#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace dt {

// The trace of what a run did: one line per screen change, event, sound, dialog and save,
// each starting with its frame number. Kept in memory and optionally printed.
class Trace {
public:
    void setOutput(std::ostream* out) { out_ = out; }
    void setFrame(int64_t frame) { frame_ = frame; }
    void line(const std::string& what);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::ostream* out_ = nullptr;
    int64_t frame_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace dt
