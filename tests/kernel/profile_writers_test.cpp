// Writers in several processes at once: each write lands on what the others wrote before it, so
// none of them loses an update.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "win16.h"
#include "win16/kernel/kernel_testing.h"

namespace kernel_test {
namespace {

using ProfileWritersTest = KernelTest;

constexpr unsigned kWriters = 4;
constexpr unsigned kWrites = 150;
constexpr int kWriteFailed = 255;

// "k0", "k1", ...: built in steps, as GCC 12 takes "k" + std::to_string(n) for an overlapping copy.
std::string KeyOf(unsigned number)
{
    std::string key = "k";
    return key.append(std::to_string(number));
}

// Sets its own key to 1, 2, ... and counts the times the value it wrote last was gone: another
// writer had put back an older copy of the file.
int Writer(unsigned number)
{
    const std::string key = KeyOf(number);
    int lost = 0;
    for (unsigned n = 1; n <= kWrites; ++n) {
        if (GetPrivateProfileInt("A", key.c_str(), 0, "control.ini") != n - 1)
            ++lost;
        if (!WritePrivateProfileString("A", key.c_str(), std::to_string(n).c_str(), "control.ini"))
            return kWriteFailed;
    }
    return std::min(lost, kWriteFailed - 1);
}

TEST_F(ProfileWritersTest, WritersInOtherProcessesLoseNoUpdate)
{
    WriteBytes(IniPath(), "; shared\r\n[A]\r\n");
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> writers;
    for (unsigned number = 0; number < kWriters; ++number) {
        const pid_t writer = fork();
        if (writer == 0) {
            close(start[1]);
            char go;
            (void)!read(start[0], &go, 1);  // all start together, when the test closes its end
            _exit(Writer(number));
        }
        writers.push_back(writer);
    }
    close(start[0]);
    close(start[1]);
    for (unsigned number = 0; number < kWriters; ++number) {
        int status = 0;
        waitpid(writers[number], &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "writer " << number;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "updates writer " << number << " lost (255: a write failed)";
    }
    for (unsigned number = 0; number < kWriters; ++number) {
        const std::string key = KeyOf(number);
        EXPECT_EQ(GetPrivateProfileInt("A", key.c_str(), 0, "control.ini"), kWrites) << key;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"control.ini"}) << "the lock's file stays only while it is held";
}

TEST_F(ProfileWritersTest, AWriterThatHoldsTheLockTooLongMakesAWriteGiveUpAndChangeNothing)
{
    WriteBytes(IniPath(), "[A]\r\nx=1\r\n");
    int held[2];
    int release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        // A writer stopped, or stuck, in the middle of its write, until the test closes its end.
        close(release[1]);
        const int lock = open((WindowsDir() + "/.control.ini.lock").c_str(), O_RDWR | O_CREAT, 0644);
        char done;
        _exit(flock(lock, LOCK_EX) == 0 && write(held[1], "1", 1) == 1 && read(release[0], &done, 1) >= 0 ? 0 : 1);
    }
    close(held[1]);
    close(release[0]);
    char ready = 0;
    ASSERT_EQ(read(held[0], &ready, 1), 1);
    win16::kernel::testing::SetProfileLockWait(100);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    char reason[256];
    GetPrivateProfileWriteError(reason, sizeof reason);
    EXPECT_STREQ(reason, "Ein anderes Programm schreibt in die Datei und gibt sie nicht wieder frei.");
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\r\nx=1\r\n");

    // Its lock ends with it, though its file stays: the next write takes the lock and removes it.
    close(release[1]);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    EXPECT_EQ(ReadBytes(IniPath()), "[A]\r\nx=2\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"control.ini"});
}

}  // namespace
}  // namespace kernel_test
