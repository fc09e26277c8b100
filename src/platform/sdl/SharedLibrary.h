#pragma once
#include <string>

namespace dt {

// A shared library opened at run time and then kept loaded until the process ends, as a linked
// one would be (libcurl, SDL_ttf and their kind are not made to be unloaded): its functions are
// looked up by name, and what went wrong is kept in words.
class SharedLibrary {
public:
    // `label` names the library in the error texts ("no TTF_Init in SDL_ttf").
    SharedLibrary(const char* soname, const char* label);

    bool opened() const { return handle_ != nullptr; }
    // Why the library could not be opened, or the first function that was missing.
    const std::string& error() const { return error_; }

    // Sets `fn` to the function `name`; false, with error() saying so, when there is none.
    template <typename Fn>
    bool resolve(const char* name, Fn& fn) {
        fn = reinterpret_cast<Fn>(symbol(name));
        return fn != nullptr;
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string label_;
    std::string error_;
};

}  // namespace dt
