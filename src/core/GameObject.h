#pragma once
#include <string>

#include "core/Game.h"
#include "platform/Instance.h"

namespace dt {

// Base of every game object: an instance that reaches the run's Game, its Globals and the
// controller.
class GameObject : public Instance {
public:
    using Instance::Instance;

protected:
    Game& game() const { return *static_cast<Game*>(engine().context()); }
    Globals& G() const { return game().g; }
    oControl& control() const { return *game().control; }
    Platform& platform() const { return game().platform; }
    // Plays a sound effect when the sound switch is on.
    void playEffect(const std::string& name, int priority = 0) const;
};

}  // namespace dt
