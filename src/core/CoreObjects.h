#pragma once

namespace dt {

class Engine;

// The loading screen and the objects it places: the controller, the loader and the router.
class CoreObjects {
public:
    static constexpr const char* kLoadingScreen = "rLoading";
    static void registerAll(Engine& engine);
};

}  // namespace dt
