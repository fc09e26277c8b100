/*
 * Builds one frame-stamped line, prints and flushes it when an output is set, and keeps it.
 */
#include "platform/Trace.h"

namespace dt {

void Trace::line(const std::string& what) {
    std::string text = std::to_string(frame_) + " " + what;
    if (out_) *out_ << text << "\n" << std::flush;
    lines_.push_back(std::move(text));
}

}  // namespace dt
