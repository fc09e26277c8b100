#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>

#include "core/GlobalsFields.h"
#include "game/Harness.h"

namespace dt {
namespace {

// Frames in "120" or "2s" / "0.5s"; -1 when it is neither.
int parseFrames(const std::string& text) {
    if (text.empty()) return -1;
    try {
        size_t used = 0;
        if (text.back() == 's') {
            double s = std::stod(text.substr(0, text.size() - 1), &used);
            if (used != text.size() - 1 || s < 0 || s > 36000) return -1;
            return static_cast<int>(std::lround(s * kFramesPerSecond));
        }
        long n = std::stol(text, &used);
        if (used != text.size() || n < 0 || n > 36000L * kFramesPerSecond) return -1;
        return static_cast<int>(n);
    } catch (...) {
        return -1;
    }
}

bool parseNumbers(std::istringstream& in, double* out, int n) {
    for (int i = 0; i < n; ++i) {
        if (!(in >> out[i])) return false;
    }
    return true;
}

// A shot name may not leave the shots folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) {
            return false;
        }
    }
    return name.find("..") == std::string::npos;
}

}  // namespace

int runScript(Harness& h, const std::string& scriptText, const std::string& shotsDir,
              std::ostream& err) {
    std::istringstream lines(scriptText);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        err << "script line " << lineNo << ": " << what << "\n";
        return 1;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd)) continue;
        if (h.engine().ended()) break;
        double v[3];
        if (cmd == "wait") {
            std::string t;
            in >> t;
            int frames = parseFrames(t);
            if (frames < 0) return fail("wait needs frames or seconds, e.g. 'wait 2s'");
            h.steps(frames);
        } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
            if (!parseNumbers(in, v, 2)) return fail(cmd + " needs X Y");
            if (cmd == "tap") {
                h.tap(v[0], v[1]);
            } else {
                if (cmd == "press") h.press(v[0], v[1]);
                if (cmd == "move") h.move(v[0], v[1]);
                if (cmd == "release") h.release(v[0], v[1]);
                h.step();
            }
        } else if (cmd == "back") {
            h.back();
            h.step();
        } else if (cmd == "answer") {
            std::string a;
            in >> a;
            if (a != "yes" && a != "no") return fail("answer needs yes or no");
            h.queueAnswer(a == "yes");
        } else if (cmd == "shot") {
            std::string name;
            in >> name;
            if (!safeName(name)) return fail("shot needs a plain file name");
            if (shotsDir.empty()) return fail("shot needs --shots DIR");
            if (!h.shot(shotsDir + "/" + name + ".png")) return fail("could not write shot " + name);
        } else if (cmd == "expect") {
            std::string what;
            in >> what;
            if (what == "screen") {
                std::string want;
                in >> want;
                if (h.screen() != want) {
                    return fail("expected screen " + want + ", the game shows " + h.screen());
                }
            } else if (what == "grid") {
                if (!parseNumbers(in, v, 3)) return fail("expect grid needs COLUMN ROW VALUE");
                int got = h.g().grid.get(static_cast<int>(v[0]), static_cast<int>(v[1]));
                if (got != v[2]) {
                    std::ostringstream m;
                    m << "expected grid " << v[0] << " " << v[1] << " = " << v[2] << ", got " << got;
                    return fail(m.str());
                }
            } else if (what == "nivel") {
                if (!parseNumbers(in, v, 2)) return fail("expect nivel needs LEVEL VALUE");
                int got = h.g().status(static_cast<int>(v[0]));
                if (got != v[1]) {
                    std::ostringstream m;
                    m << "expected nivel " << v[0] << " = " << v[1] << ", got " << got;
                    return fail(m.str());
                }
            } else {
                int* field = globalsField(h.g(), what);
                if (!field) return fail("no field named " + what);
                if (!parseNumbers(in, v, 1)) return fail("expect " + what + " needs a value");
                if (*field != v[0]) {
                    std::ostringstream m;
                    m << "expected " << what << " " << v[0] << ", got " << *field;
                    return fail(m.str());
                }
            }
        } else if (cmd == "set") {
            std::string what;
            in >> what;
            int* field = globalsField(h.g(), what);
            if (!field) return fail("no field named " + what);
            if (!parseNumbers(in, v, 1)) return fail("set " + what + " needs a value");
            *field = static_cast<int>(v[0]);
        } else if (cmd == "goto") {
            std::string screen;
            in >> screen;
            h.engine().gotoScreen(screen);
        } else {
            return fail("unknown command " + cmd);
        }
    }
    return 0;
}

}  // namespace dt
