#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace dt {

// A source of random whole numbers; injected so that tests and scripted runs repeat exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) : state_(seed ? seed : 1) {}
    void seed(uint64_t s) { state_ = s ? s : 1; }
    // A number from 0 to bound - 1 (bound > 0).
    uint32_t below(uint32_t bound);

private:
    uint64_t state_;
};

// A list of values that can be shuffled with an injected random source.
template <class T>
class ShuffleList {
public:
    void add(const T& v) { items_.push_back(v); }
    void clear() { items_.clear(); }
    int size() const { return static_cast<int>(items_.size()); }
    const T& at(int i) const { return items_[i]; }
    void shuffle(Random& random) {
        for (int i = size() - 1; i > 0; --i) {
            int j = static_cast<int>(random.below(static_cast<uint32_t>(i + 1)));
            std::swap(items_[i], items_[j]);
        }
    }

private:
    std::vector<T> items_;
};

}  // namespace dt
