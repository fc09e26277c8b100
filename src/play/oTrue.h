#pragma once
#include <array>

#include "core/GameObject.h"

namespace dt {

// What tells the ten difference marks apart.
struct MarkKind {
    const char* name;     // oTrue1 .. oTrue5 upper, oTrue11 .. oTrue55 lower
    int difference;       // 1 to 5
    bool upper;           // in the upper copy
    const char* partner;  // the mark of the same difference in the other copy
};

// A difference mark: the invisible tap target of one difference in one copy. A release on it
// while play is on finds the difference in both copies.
class oTrue : public GameObject {
public:
    // In the order the catalogue places them: oTrue1, oTrue11, oTrue2, oTrue22, ...
    static const std::array<MarkKind, 10> kKinds;
    static const MarkKind* kindNamed(const std::string& name);
    // The found-flag row of difference d in the progress grid.
    static int foundRow(int difference) { return kRowFound1 + difference - 1; }

    explicit oTrue(const MarkKind& k);
    // Runs once: shows the (transparent) mark picture.
    void onCreate() override;
    // Finger lifted over the mark, before the miss area beneath it sees the release.
    void onRelease(const Touch& t) override;

    const MarkKind& markKind() const { return kind_; }

private:
    const MarkKind& kind_;
};

}  // namespace dt
