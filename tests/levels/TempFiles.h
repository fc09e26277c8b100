/*
 * Makes a randomly named directory under the system's temporary path on construction and deletes
 * it with its contents on destruction, so files written through an object last exactly as long as
 * that object.
 */
#pragma once
// A scratch folder for fixture files, removed with the fixture.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace dt::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("dt-levels-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error_code a failed deletion is ignored; the throwing overload would end the
        // process from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would share one directory, and the first to be destroyed would delete it under
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The name may hold subfolders, as in "levels/001/patches.txt", and ofstream does not
        // create missing directories.
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << text;
        return file(name);
    }
    std::string root() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace dt::test
