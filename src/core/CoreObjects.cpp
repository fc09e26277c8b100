/*
 * Registers a factory for each of three object kinds under its kName, then the loading screen that
 * places one of each at 0, 0 by those names. Game::start asks for that screen by the same
 * constant.
 */
#include "core/CoreObjects.h"

#include "core/oCargar.h"
#include "core/oControl.h"
#include "core/oFirst.h"
#include "platform/Engine.h"

namespace dt {

void CoreObjects::registerAll(Engine& engine) {
    engine.registerKind(oControl::kName, [] { return std::make_unique<oControl>(); });
    engine.registerKind(oCargar::kName, [] { return std::make_unique<oCargar>(); });
    engine.registerKind(oFirst::kName, [] { return std::make_unique<oFirst>(); });
    engine.registerScreen(ScreenDef{kLoadingScreen,
                                    {{oControl::kName, 0, 0},
                                     {oCargar::kName, 0, 0},
                                     {oFirst::kName, 0, 0}}});
}

}  // namespace dt
