#include "screens/ContinueStep.h"

#include "core/Game.h"
#include "core/oControl.h"

namespace dt {

bool ContinueStep::pass(Game& game) {
    Globals& g = game.g;
    const int levels = game.control ? game.control->level : kLevelCount;
    if (g.ok == levels * 5) {
        game.engine.gotoScreen("rMore");
        return false;
    }
    if (g.level > levels) g.level = 1;
    if (g.cell(g.level, kRowFoundCount) == 5) {
        // A save whose counters disagree with its grid (every level complete, yet "ok" short
        // of the total) would otherwise search for ever; a whole round without an unfinished
        // level ends as if every difference had been found.
        if (++skipped_ >= levels) {
            game.engine.gotoScreen("rMore");
            return false;
        }
        g.level += 1;
        return true;
    }
    game.engine.gotoScreen("rPlay");
    return false;
}

}  // namespace dt
