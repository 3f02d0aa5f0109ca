/*
 * Gives a test a scratch folder that lives as long as its object, with helpers that build paths
 * and files inside it, and free functions that write and read whole files by path.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ulo::testing {

// A fresh folder under the system's temporary folder, removed with its content afterwards.
// Its path is canonical, so tests can compare it with resolved paths.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ulo-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs the writable string.
        path_ = std::filesystem::canonical(::mkdtemp(pattern.data()));
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

    // Creates missing parent folders, so "a/b.txt" works at once; existing content is replaced.
    std::string touch(const std::string& rel, const std::string& content = "") const {
        const auto file = path_ / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
        return file.string();
    }

  private:
    std::filesystem::path path_;
};

inline void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as empty text.
inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace ulo::testing
