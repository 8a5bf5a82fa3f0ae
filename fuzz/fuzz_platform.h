#pragma once
// What every fuzz target shares: a platform started once over a private Windows directory that
// lives as long as the process, and a check that aborts (a finding for libFuzzer) with a message.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "win16/platform.h"

namespace tobr::fuzz {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

// /tmp/tobr-fuzz-XXXXXX/windows, removed when the process ends normally.
class FuzzDirectory {
public:
    FuzzDirectory()
    {
        std::string pattern = "/tmp/tobr-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            Fail("no temporary folder");
        root_ = pattern;
        std::filesystem::create_directories(Windows());
    }
    ~FuzzDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string Windows() const { return root_ + "/windows"; }
    std::string Ini() const { return Windows() + "/control.ini"; }

private:
    std::string root_;
};

inline const FuzzDirectory& Directory()
{
    static const FuzzDirectory directory;
    return directory;
}

// A fresh platform for one input: every table emptied, as a new run would have it.
inline void StartFreshPlatform(int width = 640, int height = 480)
{
    win16::PlatformOptions options;
    options.screen_width = width;
    options.screen_height = height;
    options.windows_directory = Directory().Windows();
    win16::StartPlatform(options);
}

inline void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        Fail("cannot write the input file");
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        Fail("cannot write the input file");
    std::fclose(file);
}

inline std::string ReadFile(const std::string& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

// Without the ASCII blanks (and the carriage returns, when asked) at either end.
inline std::string_view Trimmed(std::string_view text, bool carriage_returns = false)
{
    const auto blank = [carriage_returns](char ch) { return ch == ' ' || ch == '\t' || (carriage_returns && ch == '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace tobr::fuzz
