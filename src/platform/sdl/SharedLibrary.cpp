// Shared libraries opened with dlopen.
#include "platform/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace dt {

SharedLibrary::SharedLibrary(const char* soname, const char* label) : label_(label) {
    // Opening a library already loaded only finds it again; the handle is never closed.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot open " + label_;
    }
}

void* SharedLibrary::symbol(const char* name) {
    void* fn = handle_ ? dlsym(handle_, name) : nullptr;
    if (!fn && handle_ && error_.empty()) error_ = std::string("no ") + name + " in " + label_;
    return fn;
}

}  // namespace dt
