/*
 * Interprets a headless script line by line and drives the harness with it. Each line is cut at
 * its comment sign and split into words; the first word picks the command, and its arguments are
 * checked before they are used. Touch, back and wait commands run frames, while answer, set and
 * goto only change what the next frame will find. The first command that cannot be carried out or
 * expectation that does not hold ends the run with a message and status 1.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "core/GlobalsFields.h"
#include "game/Harness.h"
#include "platform/Dialog.h"

namespace dt {
namespace {

// Frames in "120" or "2s" / "0.5s"; -1 when it is neither.
int parseFrames(const std::string& text) {
    if (text.empty()) return -1;
    try {
        size_t used = 0;
        if (text.back() == 's') {
            double s = std::stod(text.substr(0, text.size() - 1), &used);
            // `used` must cover all the text before the "s", so "2xs" is refused. At 60 frames a
            // second "0.5s" gives 30 frames, and the upper limit is ten hours in both forms.
            if (used != text.size() - 1 || !(s >= 0 && s <= 36000)) return -1;  // NaN too
            return static_cast<int>(std::lround(s * kFramesPerSecond));
        }
        long n = std::stol(text, &used);
        // Without an "s" only whole frames count: "1.5" stops at the point, leaves characters
        // unused and is refused.
        if (used != text.size() || n < 0 || n > 36000L * kFramesPerSecond) return -1;
        return static_cast<int>(n);
    } catch (...) {
        // stod and stol throw when there is no number to read or it is out of range, so a lone "s"
        // ends up here.
        return -1;
    }
}

// n finite numbers within +-1e9, so that each one fits an int.
bool parseNumbers(std::istringstream& in, double* out, int n) {
    for (int i = 0; i < n; ++i) {
        std::string t;
        char* end = nullptr;
        if (!(in >> t)) return false;
        out[i] = std::strtod(t.c_str(), &end);
        // Characters left after the number, as in "12x", are an error. The comparison is negated
        // so that NaN, for which it is false, is refused along with infinity.
        if (*end != '\0' || !(std::fabs(out[i]) <= 1e9)) return false;
    }
    return true;
}

// A shot name may not leave the shots folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        // Slashes and backslashes fail this test, so no folder can be named. The cast is needed
        // because isalnum is undefined for negative char values.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) {
            return false;
        }
    }
    return name.find("..") == std::string::npos;
}

// True when the next word of `in` begins with a letter (a kind name rather than a number).
bool startsWithLetter(std::istringstream& in) {
    in >> std::ws;
    // At the end of the line peek gives EOF, which is no letter, so a bare "tap" goes on to the
    // coordinate branch and gets its message about X and Y.
    return std::isalpha(in.peek());
}

// True when the next word of `in` is `word`, which is then consumed; otherwise `in` is left
// as it was ("expect no dialog" beside "expect no 3", the misses counter).
bool restIs(std::istringstream& in, const std::string& word) {
    const auto at = in.tellg();
    std::string w;
    if ((in >> w) && w == word) return true;
    // A failed read leaves the stream in an error state in which seekg would do nothing, so the
    // state is cleared before going back.
    in.clear();
    in.seekg(at);
    return false;
}

// "expect dialog TEXT": TEXT is everything after the command, trailing blanks cut.
std::string dialogText(const std::string& raw) {
    size_t at = raw.find("dialog");
    // Six is the length of "dialog". The line "expect dialog  Quit?" therefore yields "Quit?", and
    // a carriage return at the end is cut as well.
    std::string text = at == std::string::npos ? "" : raw.substr(at + 6);
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

int runScript(Harness& h, const std::string& scriptText, const std::string& shotsDir,
              std::ostream& err) {
    std::istringstream lines(scriptText);
    std::string raw;
    int lineNo = 0;
    // Returns the exit status, so a command can report and leave with one `return fail(...)`.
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
        // Once the game has ended the rest of the script is skipped and the status is 0.
        if (h.engine().ended()) break;
        double v[3];
        if (cmd == "wait") {
            std::string t;
            in >> t;
            // A missing argument leaves the text empty, which parseFrames answers with -1, so it
            // needs no check of its own.
            int frames = parseFrames(t);
            if (frames < 0) return fail("wait needs frames or seconds, e.g. 'wait 2s'");
            h.steps(frames);
        } else if (cmd == "tap" && startsWithLetter(in)) {
            std::string kind;
            in >> kind;
            Instance* target = h.frontMost(kind);
            if (!target) return fail("tap " + kind + ": no " + kind + " on screen " + h.screen());
            // The tap goes through ordinary input at the middle of the bounds, so an instance of
            // another kind lying over that point may receive it instead.
            const RectF b = target->bounds();
            h.tap(b.x + b.w / 2, b.y + b.h / 2);
        } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
            if (!parseNumbers(in, v, 2)) return fail(cmd + " needs X Y");
            if (cmd == "tap") {
                h.tap(v[0], v[1]);
            } else {
                if (cmd == "press") h.press(v[0], v[1]);
                if (cmd == "move") h.move(v[0], v[1]);
                if (cmd == "release") h.release(v[0], v[1]);
                // Each of these three commands takes one frame, so a drag written as press, moves
                // and release is spread over as many frames as it has lines. A tap has already run
                // its two.
                h.step();
            }
        } else if (cmd == "back") {
            h.back();
            h.step();
        } else if (cmd == "answer") {
            std::string a;
            in >> a;
            if (a != "yes" && a != "no") return fail("answer needs yes or no");
            // No frame runs here; the answer waits in the harness until a later step finds a
            // dialog open.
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
            } else if (what == "count") {
                std::string kind;
                in >> kind;
                if (kind.empty() || !parseNumbers(in, v, 1)) return fail("expect count needs KIND N");
                int got = h.engine().count(kind);
                // The wanted number stays a double, so a fraction such as 1.5 matches no count.
                if (got != v[0]) {
                    std::ostringstream m;
                    m << "expected " << v[0] << " " << kind << ", the game has " << got;
                    return fail(m.str());
                }
            } else if (what == "dialog" || (what == "no" && restIs(in, "dialog"))) {
                // The text is the rest of the line as written: "#" is a dialog's line break.
                const Dialog* d = h.engine().dialog();
                std::string want = what == "no" ? "" : dialogText(raw);
                // After these two tests a missing dialog is one that was expected to be missing,
                // and an open one has text to compare.
                if (what == "no" && d) return fail("expected no dialog, one asks: " + d->text());
                if (what == "dialog" && !d) return fail("expected dialog '" + want + "', none is open");
                if (d && d->text() != want) {
                    return fail("expected dialog '" + want + "', the dialog says '" + d->text() + "'");
                }
            } else if (what == "grid") {
                if (!parseNumbers(in, v, 3)) return fail("expect grid needs COLUMN ROW VALUE");
                // parseNumbers keeps the values within 1e9, so the casts fit an int; they drop any
                // fraction.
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
                // Any other word is taken as the name of a field of the globals, which keeps the
                // words handled above from serving as field names here.
                int* field = globalsField(h.g(), what);
                if (!field) return fail("no field named " + what);
                if (!parseNumbers(in, v, 1)) return fail("expect " + what + " needs a value");
                if (*field != v[0]) {
                    std::ostringstream m;
                    m << "expected " << what << " " << v[0] << ", got " << *field;
                    return fail(m.str());
                }
            }
        } else if ((cmd == "set" || cmd == "goto") && !h.waitForStartup()) {
            // Reached only when the wait fails. When it succeeds the condition is false and the
            // set or goto branch below runs, after the loader can no longer undo the change.
            return fail(cmd + ": the start-up never reached its first screen");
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
            if (!h.engine().hasScreen(screen)) return fail("no screen named " + screen);
            h.engine().gotoScreen(screen);
        } else {
            return fail("unknown command " + cmd);
        }
    }
    return 0;
}

}  // namespace dt
