#pragma once
#include <cstdint>

namespace dt {

// Keeps the fixed 60-steps-a-second rhythm against a clock: says how many steps are due and
// how long to sleep until the next one, and drops time it cannot catch up with.
class FramePacer {
public:
    // `nowNs`: any monotonic clock in nanoseconds.
    explicit FramePacer(int64_t nowNs, int maxCatchUp = 4);

    // The steps due at `nowNs` (at least 0, at most maxCatchUp); they are counted as done.
    int due(int64_t nowNs);
    // Nanoseconds from `nowNs` to the next step (0 when one is already due).
    int64_t untilNext(int64_t nowNs) const;

    static constexpr int64_t kStepNs = 1000000000LL / 60;

private:
    int64_t next_;
    int maxCatchUp_;
};

}  // namespace dt
