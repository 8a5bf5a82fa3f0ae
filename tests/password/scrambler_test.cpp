#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "password/scrambler.h"
#include "shell/saver_state.h"
#include "support/module_state.h"
#include "support/temp_dir.h"
#include "win16.h"
#include "win16/platform.h"

namespace {

bool InAllowedSet(unsigned char b)
{
    return (b >= 0x21 && b <= 0x7E && b != 0x3D && b != 0x5B && b != 0x5D) || b == 0x91 || b == 0x92 || b >= 0xA0;
}

std::string Encoded(std::string text)
{
    EncodePassword(text.data());
    return text;
}

std::string Scrambled(std::string text)
{
    ScrambleText(text.data());
    return text;
}

class ScramblerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_.emplace("scrambler");
        root_ = temp_->Path();
        win16::StartPlatform({.windows_directory = root_});
        tobr::testing::ResetModuleState();
    }
    void TearDown() override { temp_.reset(); }

    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
};

TEST_F(ScramblerTest, TryXorByteAppliesOnlyResultsInTheAllowedSet)
{
    for (unsigned start = 0; start < 256; ++start) {
        for (unsigned k : {0x01u, 0x14u, 0x6Au, 0x16Au}) {
            BYTE ch = static_cast<BYTE>(start);
            const BYTE wanted = static_cast<BYTE>(start ^ (k & 0xFF));
            const BOOL applied = TryXorByte(&ch, static_cast<WORD>(k));
            EXPECT_EQ(applied != FALSE, InAllowedSet(wanted)) << start << " ^ " << k;
            EXPECT_EQ(ch, applied ? wanted : start) << start << " ^ " << k;
        }
    }
}

struct HandCase {
    const char* typed;
    const char* stored;
};

// Worked by hand with K = 0x6A; "skip" marks a step whose result falls outside the allowed set.
//   "a" -> "A" 41: ^1 = 40, ^K = 2A                                              -> "*"
//   "\xE9" (é) -> C9: ^1 = C8, ^K = A2                                           -> "\xA2"
//   "\xFF" (ÿ) -> 9F: ^1 = 9E skip, ^K = F5                                      -> "\xF5"
//   "ab" -> 41 42, n = 2
//     pass 0: [0] 41 ^2 = 43, ^K = 29;  [1] 42 ^2 = 40, ^1 = 41, ^29 = 68
//     pass 1: [1] 68 ^2 = 6A, ^K = 00 skip;  [0] 29 ^2 = 2B, ^0 = 2B, ^6A = 41   -> "Aj"
//   "z1" -> 5A 31, n = 2
//     pass 0: [0] 5A ^2 = 58, ^K = 32;  [1] 31 ^2 = 33, ^1 = 32, ^32 = 00 skip
//     pass 1: [1] 32 ^2 = 30, ^K = 5A;  [0] 32 ^2 = 30, ^0 = 30, ^5A = 6A        -> "jZ"
TEST_F(ScramblerTest, HandWorkedEncodings)
{
    const HandCase cases[] = {
        {"", ""}, {"a", "*"}, {"A", "*"}, {"\xE9", "\xA2"}, {"\xC9", "\xA2"},
        {"\xFF", "\xF5"}, {"ab", "Aj"}, {"aB", "Aj"}, {"z1", "jZ"},
    };
    for (const HandCase& c : cases)
        EXPECT_EQ(Encoded(c.typed), c.stored) << "typed \"" << c.typed << "\"";
}

// Skipped steps lose information, so a few different entries share a stored form and unlock each
// other; the format stays as it is for the control.ini files that hold it.
TEST_F(ScramblerTest, SomeDifferentEntriesShareAStoredForm)
{
    EXPECT_EQ(Encoded(" "), Encoded("!"));
    EXPECT_NE(Encoded("A"), Encoded("B"));
}

// Without the upper-casing: "a" 61 ^1 = 60, ^K = 0A skip -> "`".
TEST_F(ScramblerTest, ScrambleTextLeavesCaseAlone)
{
    EXPECT_EQ(Scrambled("a"), "`");
    EXPECT_EQ(Scrambled("A"), "*");
    EXPECT_EQ(Scrambled(""), "");
}

std::vector<std::string> RandomPasswords(size_t count)
{
    // Every character a user can type into the password field, accented letters included.
    std::vector<char> alphabet;
    for (unsigned b = 0x20; b <= 0xFF; ++b) {
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            alphabet.push_back(static_cast<char>(b));
    }
    std::mt19937 random(20240601);
    std::uniform_int_distribution<size_t> length(0, 20);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::vector<std::string> passwords(count);
    for (std::string& password : passwords) {
        const size_t n = length(random);
        for (size_t i = 0; i < n; ++i)
            password += alphabet[pick(random)];
    }
    return passwords;
}

TEST_F(ScramblerTest, PropertiesOverRandomPasswords)
{
    for (const std::string& typed : RandomPasswords(20000)) {
        std::string upper = typed;
        AnsiUpper(upper.data());
        std::string lower = typed;
        AnsiLower(lower.data());
        const std::string stored = Encoded(typed);

        ASSERT_EQ(stored.size(), typed.size()) << typed;
        EXPECT_EQ(Encoded(typed), stored) << typed;
        EXPECT_EQ(Encoded(upper), stored) << typed;
        EXPECT_EQ(Encoded(lower), stored) << typed;
        for (size_t i = 0; i < stored.size(); ++i) {
            if (stored[i] != upper[i]) {
                EXPECT_TRUE(InAllowedSet(static_cast<unsigned char>(stored[i]))) << typed << " at " << i;
            }
        }
    }
}

TEST_F(ScramblerTest, EveryStoredFormReadsBackFromTheSettingsFile)
{
    for (const std::string& typed : RandomPasswords(3000)) {
        const std::string stored = Encoded(typed);
        ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", stored.c_str(), "control.ini"));
        char buffer[PASSWORD_BUFFER_SIZE];
        GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "control.ini");
        ASSERT_EQ(std::string(buffer), stored) << "typed \"" << typed << "\"";
        EXPECT_EQ(lstrcmpi(buffer, stored.c_str()), 0);
    }
}

}  // namespace
