// A writer killed at any moment leaves the profile whole, a regular file, and no temporary or lock
// file that outlives the next write.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "kernel_fixture.h"
#include "win16.h"

namespace kernel_test {
namespace {

const std::string kHead = "; kept\r\n[Other]\r\na=1\r\n\r\n[Tobr]\r\nn=";
const std::string kTail = "\r\n\r\n[Last]\r\nz=\xE4\r\n";

// Values of changing length, so that a file cut short or stitched together cannot pass for whole.
std::string ValueFor(unsigned n) { return std::string(n % 61, 'v') + std::to_string(n); }

bool IsWholeFile(const std::string& bytes)
{
    if (bytes.size() < kHead.size() + kTail.size() || !bytes.starts_with(kHead) || !bytes.ends_with(kTail))
        return false;
    const std::string value = bytes.substr(kHead.size(), bytes.size() - kHead.size() - kTail.size());
    const size_t digits = value.find_first_not_of('v');
    if (digits == std::string::npos || value.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    return value == ValueFor(static_cast<unsigned>(std::stoul(value.substr(digits))));
}

class ProfileKillTest : public KernelTest {
protected:
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(WindowsDir()))
            if (entry.path().filename() != "control.ini")
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(ProfileKillTest, AWriterKilledAtRandomMomentsLeavesTheFileWholeAndNoTemporaryFile)
{
    WriteBytes(IniPath(), kHead + ValueFor(0) + kTail);
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    int kills_leaving_a_named_file = 0;
    const int kKills = 150;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (unsigned n = 1;; ++n)
                WritePrivateProfileString("Tobr", "n", ValueFor(n + kill_number * 100000u).c_str(), "control.ini");
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        struct stat status {};
        ASSERT_EQ(lstat(IniPath().c_str(), &status), 0) << "kill " << kill_number;
        ASSERT_TRUE(S_ISREG(status.st_mode)) << "kill " << kill_number;
        ASSERT_TRUE(IsWholeFile(ReadBytes(IniPath()))) << "kill " << kill_number << ": " << ReadBytes(IniPath());
        // Only the instant between naming the finished file and the rename can leave one behind,
        // and a writer killed while it held the lock leaves the lock's empty file.
        std::vector<std::string> left = Leftovers();
        std::erase(left, ".control.ini.lock");
        ASSERT_LE(left.size(), 1u) << "kill " << kill_number;
        if (!left.empty()) {
            EXPECT_TRUE(left[0].starts_with(".control.ini.tmp" + std::to_string(writer) + "-")) << left[0];
            ++kills_leaving_a_named_file;
        }
        // The next write clears what a dead writer left.
        ASSERT_TRUE(WritePrivateProfileString("Tobr", "n", ValueFor(kill_number).c_str(), "control.ini"));
        ASSERT_TRUE(Leftovers().empty()) << "kill " << kill_number;
    }
    RecordProperty("kills_leaving_a_named_file", kills_leaving_a_named_file);
}

}  // namespace
}  // namespace kernel_test
