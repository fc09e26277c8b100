#pragma once
#include <curl/curl.h>

#include <string>

namespace dt {

// libcurl opened at run time, when the HTTP client sends its first request, so the launch does
// not load it and its TLS chain: the few functions the client calls, each resolved once.
class CurlLibrary {
public:
    // Opens `soname` and resolves every function; loaded() is false when the library or any
    // function is missing, and error() then says which.
    explicit CurlLibrary(const char* soname = "libcurl.so.4");
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool loaded() const { return loaded_; }
    const std::string& error() const { return error_; }

    CURLcode (*globalInit)(long flags) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;

private:
    bool loaded_ = false;
    std::string error_;
};

}  // namespace dt
