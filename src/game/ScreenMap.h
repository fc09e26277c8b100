#pragma once

namespace dt {

class Engine;

// Every screen of the game with the objects its layout places, and every object kind.
class ScreenMap {
public:
    static void registerAll(Engine& engine);
};

}  // namespace dt
