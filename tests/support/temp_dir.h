#pragma once
// A private folder under /tmp for one test, removed with everything in it when it goes, even when
// the test took away its permissions. Fixtures make one in SetUp and drop it in TearDown, so a test
// that starts afresh with TearDown and SetUp gets an empty one.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace tobr::testing {

class TempDir {
public:
    // /tmp/tobr-<name>-XXXXXX
    explicit TempDir(std::string_view name)
    {
        std::string pattern = "/tmp/tobr-" + std::string(name) + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
        path_ = std::move(pattern);
    }

    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace tobr::testing
