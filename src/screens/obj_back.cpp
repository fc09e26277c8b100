#include "screens/obj_back.h"

#include "screens/ExitQuestion.h"

namespace dt {

void obj_back::onCreate() {
    Button::onCreate();
    const std::string& screen = engine().screen();
    frame = screen == "rStart" ? 1 : 0;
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
    }
    // On the play screen it closes the in-play options panel, which brings its own handling.
}

}  // namespace dt
