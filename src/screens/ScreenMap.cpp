#include "screens/ScreenMap.h"

#include "platform/Engine.h"

namespace dt {

// The screens, until the play screen's objects fill them.
void ScreenMap::registerAll(Engine& engine) {
    for (const char* name : {"rStart", "rPub", "rPlay", "rLevel", "rMore", "rOption", "rStat"}) {
        engine.registerScreen(ScreenDef{name, {}});
    }
}

}  // namespace dt
