// A password typed into the change dialog and the prompt is, once they have closed, in no file of
// the Windows directory, in no output and nowhere in the process's memory. The test itself never
// holds it in clear for longer than it takes to type it, and looks for it in a masked form.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_fixture.h"
#include "password/password_prompt.h"

namespace {

// Read at run time, so that no compiler can fold the clear form into a constant of the program.
volatile unsigned char g_mask = 0x5A;
// "Zk7#qWv9" and its upper-case form, each byte exclusive-or 0x5A.
constexpr std::array<unsigned char, 8> kMaskedPassword = {0x00, 0x31, 0x6D, 0x79, 0x2B, 0x0D, 0x2C, 0x63};
constexpr std::array<unsigned char, 8> kMaskedUpper = {0x00, 0x11, 0x6D, 0x79, 0x0B, 0x0D, 0x0C, 0x63};

// Types the password: its clear form lives in this frame only while the keys are queued.
void TypePassword()
{
    volatile char clear[kMaskedPassword.size()];
    for (size_t i = 0; i < kMaskedPassword.size(); ++i)
        clear[i] = static_cast<char>(kMaskedPassword[i] ^ g_mask);
    for (size_t i = 0; i < kMaskedPassword.size(); ++i) {
        const BYTE ch = static_cast<BYTE>(clear[i]);
        const auto stroke = win16::host::KeyForCharacter(ch);
        if (stroke && stroke->shift)
            win16::host::InjectKey(VK_SHIFT, true, 0);
        if (stroke)
            InputSteps::Press(stroke->virtual_key, ch);
        if (stroke && stroke->shift)
            win16::host::InjectKey(VK_SHIFT, false, 0);
    }
    for (size_t i = 0; i < kMaskedPassword.size(); ++i)
        clear[i] = 0;
}

bool Contains(const char* data, size_t size, const std::array<unsigned char, 8>& masked)
{
    const unsigned char mask = g_mask;
    const char first = static_cast<char>(masked[0] ^ mask);
    // memchr finds the candidates fast enough to scan the whole process, sanitizers and all.
    for (const char* at = data; size >= masked.size();) {
        const char* hit = static_cast<const char*>(std::memchr(at, first, size - masked.size() + 1));
        if (hit == nullptr)
            return false;
        size_t j = 1;
        while (j < masked.size() && (static_cast<unsigned char>(hit[j]) ^ mask) == masked[j])
            ++j;
        if (j == masked.size())
            return true;
        size -= static_cast<size_t>(hit + 1 - at);
        at = hit + 1;
    }
    return false;
}

bool ContainsPassword(const std::string& bytes)
{
    return Contains(bytes.data(), bytes.size(), kMaskedPassword) || Contains(bytes.data(), bytes.size(), kMaskedUpper);
}

// The readable mappings of the process, read through /proc/self/mem, in which the password is.
std::vector<std::string> MappingsHoldingThePassword()
{
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    std::vector<char> chunk(1 << 20);
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms;
        fields >> range >> perms;
        if (perms.empty() || perms[0] != 'r' || line.find("[vvar]") != std::string::npos ||
            line.find("[vsyscall]") != std::string::npos)
            continue;
        const size_t dash = range.find('-');
        const uint64_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const uint64_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        // Terabytes reserved at once are the sanitizers' shadow, which holds no data of the program.
        if (end - start > (uint64_t{1} << 32))
            continue;
        // Chunks overlap by the password's length, so a copy across their border is seen too.
        for (uint64_t at = start; at < end; at += chunk.size() - kMaskedPassword.size()) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(chunk.size(), end - at));
            const ssize_t got = ::pread(mem, chunk.data(), want, static_cast<off_t>(at));
            if (got <= 0)
                break;
            if (Contains(chunk.data(), static_cast<size_t>(got), kMaskedPassword) ||
                Contains(chunk.data(), static_cast<size_t>(got), kMaskedUpper)) {
                found.push_back(line);
                break;
            }
            if (static_cast<size_t>(got) < want)
                break;
        }
    }
    std::fill(chunk.begin(), chunk.end(), 0);
    ::close(mem);
    return found;
}

class SecrecyTest : public ConfigTest {};

TEST_F(SecrecyTest, TheScanFindsACopyLeftInMemory)
{
    std::vector<char> copy(kMaskedPassword.size());
    for (size_t i = 0; i < copy.size(); ++i)
        copy[i] = static_cast<char>(kMaskedPassword[i] ^ g_mask);
    EXPECT_FALSE(MappingsHoldingThePassword().empty());
    std::fill(copy.begin(), copy.end(), 0);
    EXPECT_EQ(MappingsHoldingThePassword(), std::vector<std::string>{});
}

TEST_F(SecrecyTest, ATypedPasswordLeavesNoTraceOnceTheDialogsHaveClosed)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // A first password through the settings dialog and the change dialog.
    Then([] { ClickControl(IDC_PASSWORDPROTECTED); });
    Then([] { ClickControl(IDC_SETPASSWORD); });
    Then([] { TypePassword(); });
    Then([] { Press(VK_TAB, '\t'); });
    Then([] { TypePassword(); });
    Then([] { Enter(); });
    Then([] { ClickControl(IDOK); });
    EXPECT_EQ(RunConfigure(), 0);
    char szStored[PASSWORD_BUFFER_SIZE];
    GetPrivateProfileString("ScreenSaver", "Password", "", szStored, sizeof szStored, "control.ini");
    ASSERT_EQ(lstrlen(szStored), (INT)kMaskedPassword.size()) << "the password was not set";
    // Then typed into the prompt, as a returning user would.
    LoadSaverTexts();
    Then([] { TypePassword(); });
    Then([] { Enter(); });
    EXPECT_EQ(RunDialog(IDD_GETPASSWORD, DLGGETPASSWORD), 1) << "the prompt took the password";
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ContainsPassword(out + err)) << "the password was printed";

    for (const auto& entry : std::filesystem::recursive_directory_iterator(WindowsDir())) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_FALSE(ContainsPassword(bytes)) << entry.path();
    }
    EXPECT_EQ(MappingsHoldingThePassword(), std::vector<std::string>{}) << "mappings that hold the password";
}

}  // namespace
