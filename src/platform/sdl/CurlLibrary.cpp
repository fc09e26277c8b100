// libcurl through dlopen.
#include "platform/sdl/CurlLibrary.h"

#include <dlfcn.h>

namespace dt {
namespace {

template <typename Fn>
bool resolve(void* lib, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(lib, name));
    if (!fn) error = std::string("no ") + name + " in libcurl";
    return fn != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary(const char* soname) {
    // The library stays loaded until the process ends: libcurl and its TLS library are not
    // made to be unloaded while threads they started may still run.
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error_ = why ? why : "cannot open libcurl";
        return;
    }
    loaded_ = resolve(lib, "curl_global_init", globalInit, error_) &&
              resolve(lib, "curl_global_cleanup", globalCleanup, error_) &&
              resolve(lib, "curl_easy_init", easyInit, error_) &&
              resolve(lib, "curl_easy_setopt", easySetopt, error_) &&
              resolve(lib, "curl_easy_perform", easyPerform, error_) &&
              resolve(lib, "curl_easy_getinfo", easyGetinfo, error_) &&
              resolve(lib, "curl_easy_cleanup", easyCleanup, error_);
}

}  // namespace dt
