#pragma once

#include <filesystem>
#include <string>

namespace fernwick::test {

// A fresh directory under the system's temporary directory, removed with all
// its contents when this goes out of scope, a failed assertion included.
class TempDirectory {
  public:
    // The directory's name is `prefix` and six random characters. Throws
    // std::runtime_error, with the reason, when it cannot be made.
    explicit TempDirectory(const std::string& prefix);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace fernwick::test
