// libcurl through dlopen.
#include "platform/sdl/CurlLibrary.h"

#include "platform/sdl/SharedLibrary.h"

namespace dt {

CurlLibrary::CurlLibrary(const char* soname) {
    SharedLibrary lib(soname, "libcurl");
    // The chain stops at the first failure, leaving later pointers null, so callers must check
    // loaded() before calling through any of them. The error text is copied because `lib` ends
    // with the constructor.
    loaded_ = lib.opened() && lib.resolve("curl_global_init", globalInit) &&
              lib.resolve("curl_global_cleanup", globalCleanup) &&
              lib.resolve("curl_easy_init", easyInit) &&
              lib.resolve("curl_easy_setopt", easySetopt) &&
              lib.resolve("curl_easy_perform", easyPerform) &&
              lib.resolve("curl_easy_getinfo", easyGetinfo) &&
              lib.resolve("curl_easy_cleanup", easyCleanup);
    error_ = lib.error();
}

}  // namespace dt
