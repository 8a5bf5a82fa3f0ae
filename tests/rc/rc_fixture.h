#pragma once
// A scratch folder for fixture scripts and the files they embed, and tiny valid image files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rc/diagnostic.h"
#include "rc/resource_script.h"
#include "rc/script_compiler.h"

namespace rc_test {

// A 2 x 2, 4-bit BMP with the standard 16-colour palette left black.
inline std::vector<uint8_t> TinyBitmap() {
    std::vector<uint8_t> b(14 + 40 + 64 + 8, 0);
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 14 + 40 + 64);
    put32(14, 40);
    put32(18, 2);       // width
    put32(22, 2);       // height
    b[26] = 1;          // planes
    b[28] = 4;          // bits per pixel
    b[118] = 0x1F;      // first pixel row: indices 1 and 15
    b[122] = 0xC0;
    return b;
}

// An ICO file holding one 2 x 2, 4-bit image with its mask.
inline std::vector<uint8_t> TinyIcon() {
    const size_t imageSize = 40 + 64 + 8 + 8;
    std::vector<uint8_t> b(6 + 16 + imageSize, 0);
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[2] = 1;  // type: icon
    b[4] = 1;  // one image
    b[6] = 2;  // width
    b[7] = 2;  // height
    b[8] = 16;  // colours
    b[10] = 1;  // planes
    b[12] = 4;  // bits
    put32(14, static_cast<uint32_t>(imageSize));
    put32(18, 22);
    put32(22, 40);
    put32(26, 2);
    put32(30, 4);  // colour rows and mask rows
    b[34] = 1;
    b[36] = 4;
    return b;
}

class RcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("tobr_rc_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return Write(name, std::string(bytes.begin(), bytes.end()));
    }

    std::vector<std::string> IncludeDirs() const {
        return {TOBR_SOURCE_DIR "/win16/include", TOBR_SOURCE_DIR "/resources", (dir_ / "art").string()};
    }

    rc::ResourceScript Compile(const std::string& script, const std::string& name = "fixture.rc") const {
        return rc::CompileScript(Write(name, script), IncludeDirs());
    }

    // The compiler's one-line message for a script it must refuse, or "" when it accepted it.
    std::string ErrorOf(const std::string& script) const {
        try {
            Compile(script, "bad.rc");
        } catch (const rc::CompileError& error) {
            return error.Describe();
        }
        return "";
    }

    std::filesystem::path dir_;
};

}  // namespace rc_test
