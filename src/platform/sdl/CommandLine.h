#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace dt {

// The program's options: the window by default, or a headless scripted run.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool trace = false;
    std::string assetDir;
    std::string saveDir;
    std::string script;
    std::string shotsDir;
    std::optional<std::string> language;
    std::optional<OsType> os;
    std::optional<bool> network;
    std::optional<uint64_t> seed;

    // False with `error` naming the option that is wrong.
    static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* usage();
};

}  // namespace dt
