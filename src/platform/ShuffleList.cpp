#include "platform/ShuffleList.h"

namespace dt {

uint32_t Random::below(uint32_t bound) {
    // xorshift64*: small, fast and the same on every machine.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    uint64_t v = state_ * 2685821657736338717ULL;
    return bound ? static_cast<uint32_t>((v >> 32) % bound) : 0;
}

}  // namespace dt
