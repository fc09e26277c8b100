/*
 * Chooses both its look and its effect by the current screen's name; on a screen not named here a
 * click does nothing.
 */
#include "screens/obj_back.h"

#include "play/oPlayOptions.h"
#include "screens/ExitQuestion.h"

namespace dt {

void obj_back::onCreate() {
    Button::onCreate();
    const std::string& screen = engine().screen();
    frame = screen == "rStart" ? 1 : 0;
    // Moves relative to the placed position. On rMore, which action() also handles, the button
    // keeps its own scale and place.
    if (screen == "rStart" || screen == "rLevel" || screen == "rOption" || screen == "rStat") {
        setBaseScale(0.9, 0.72);
        x -= 5;
        y -= 10;
    }
}

void obj_back::action() {
    const std::string& screen = engine().screen();
    if (screen == "rStart") {
        ExitQuestion::ask(game());
    } else if (screen == "rLevel" || screen == "rOption" || screen == "rStat" ||
               screen == "rMore") {
        engine().gotoScreen("rStart");
    } else if (screen == "rPlay") {
        // The in-play options panel's own back button.
        if (oPlayOptions* options = oPlayOptions::of(engine())) {
            options->close(oPlayOptions::Close::BackButton);
        }
    }
}

}  // namespace dt
