// Reading the program's options.
#include "platform/sdl/CommandLine.h"

#include <cctype>

namespace dt {

const char* CommandLine::usage() {
    return "usage: doubletake [--assets DIR] [--save-dir DIR] [--lang en|es|pt|de|ru|zh|fr|it|ja]\n"
           "                  [--os android|ios|windows] [--network on|off] [--seed N] [--trace]\n"
           "       doubletake --headless [those options] [--script FILE] [--shots DIR]\n";
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
    // Starting from defaults means nothing survives from an earlier parse. After a failure, `out`
    // holds whatever was read before the bad option.
    out = CommandLine{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves `i` onto it, so the loop's own
        // step then passes over it. A missing or empty value fails with the option's name in
        // `error`.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--trace") {
            out.trace = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--assets") {
            if (!value(out.assetDir)) return false;
        } else if (a == "--save-dir") {
            if (!value(out.saveDir)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--shots") {
            if (!value(out.shotsDir)) return false;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            // Checks the shape only: "xx" passes, "EN" and "eng" do not. The casts matter because
            // islower is undefined for negative char values.
            bool ok = v.size() == 2 && std::islower(static_cast<unsigned char>(v[0])) &&
                      std::islower(static_cast<unsigned char>(v[1]));
            if (!ok) {
                error = "--lang takes a two-letter lower-case code, not '" + v + "'";
                return false;
            }
            out.language = v;
        } else if (a == "--os") {
            if (!value(v)) return false;
            // Left unset when the option is absent, so the caller can tell "not given" from a
            // chosen system.
            if (v == "android") out.os = OsType::Android;
            else if (v == "ios") out.os = OsType::Ios;
            else if (v == "windows") out.os = OsType::Windows;
            else {
                error = "--os takes android, ios or windows, not '" + v + "'";
                return false;
            }
        } else if (a == "--network") {
            if (!value(v)) return false;
            if (v != "on" && v != "off") {
                error = "--network takes on or off, not '" + v + "'";
                return false;
            }
            out.network = v == "on";
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Nineteen digits reach at most 9999999999999999999, below the 64-bit maximum of
            // 18446744073709551615, so stoull cannot throw for range. The digit test also rules
            // out signs and spaces, which stoull would accept.
            bool digits = !v.empty() && v.size() <= 19;
            for (char c : v) digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (!digits) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            out.seed = std::stoull(v);
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tested after the loop so that --headless may come before or after the options that depend on
    // it.
    if (!out.headless && (!out.script.empty() || !out.shotsDir.empty())) {
        error = "--script and --shots need --headless";
        return false;
    }
    return true;
}

}  // namespace dt
