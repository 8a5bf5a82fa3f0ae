#pragma once
// Pictures compared with reviewed reference PNGs by their decoded pixels. A missing reference fails
// the test and leaves a candidate in the build tree; a differing picture fails it and leaves
// NAME-ACTUAL.png there, so a person can look at both before accepting. With TOBR_ACCEPT_PICTURES=1
// in the environment a new or changed picture is written as the reference instead (review the diff).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "win16.h"
#include "win16/gdi/screen.h"
#include "win16/host/headless/png_file.h"

namespace tobr::testing {

// The part of the screen inside r (screen coordinates).
inline win16::Surface ScreenPart(const RECT& r)
{
    const win16::Surface& screen = win16::gdi::Screen();
    win16::Surface part;
    part.width = r.right - r.left;
    part.height = r.bottom - r.top;
    part.pixels.reserve(static_cast<size_t>(part.width) * part.height);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            part.pixels.push_back(screen.At(x, y));
    return part;
}

inline win16::Surface WindowPicture(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return ScreenPart(r);
}

// reference: a path below the source tree, such as "docs/arrow/arrow_15x15.png".
inline void ExpectMatchesReference(const win16::Surface& picture, std::string_view reference)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(TOBR_SOURCE_DIR) / reference;
    const bool exists = fs::exists(source);
    if (exists) {
        const win16::Surface expected = win16::host::ReadPng(source.string());
        if (expected.width == picture.width && expected.height == picture.height && expected.pixels == picture.pixels)
            return;
    }
    const char* accept = std::getenv("TOBR_ACCEPT_PICTURES");
    if (accept != nullptr && std::string_view(accept) == "1") {
        fs::create_directories(source.parent_path());
        win16::host::WritePng(picture, source.string());
        return;
    }
    fs::path candidate = fs::path(TOBR_BINARY_DIR) / "pictures" / reference;
    fs::create_directories(candidate.parent_path());
    if (!exists) {
        win16::host::WritePng(picture, candidate.string());
        ADD_FAILURE() << "no reference picture " << source.string() << "; the candidate is " << candidate.string()
                      << " (TOBR_ACCEPT_PICTURES=1 writes it in place)";
        return;
    }
    candidate.replace_filename(candidate.stem().string() + "-ACTUAL.png");
    win16::host::WritePng(picture, candidate.string());
    ADD_FAILURE() << "the picture differs from " << source.string() << "; it is in " << candidate.string()
                  << " (TOBR_ACCEPT_PICTURES=1 takes it as the reference)";
}

}  // namespace tobr::testing
