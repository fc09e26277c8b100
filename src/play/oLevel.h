#pragma once
#include "core/GameObject.h"

namespace dt {

// The level picture: the photograph of the current level twice, the lower copy with its five
// differences, composed when the level starts.
class oLevel : public GameObject {
public:
    static constexpr const char* kName = "oLevel";
    static constexpr const char* kPicture = "level";
    oLevel();
    // Runs once: composes the picture of the current level unless it is already loaded.
    void onCreate() override;

    // Composes and uploads the picture of `level` unless it is already loaded; false with
    // `error` naming the file at fault when it cannot be made.
    static bool ensureLoaded(Game& game, int level, std::string& error);
};

}  // namespace dt
