// A protected saver whose control.ini cannot be read, or goes away, while it runs: it goes on asking
// for the password, takes no entry while its settings are unknown, and takes the password again once
// the file can be read.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "prompt_fixture.h"

namespace {

constexpr char kPassword[] = "Geheim7";
// Longer than the wait after any number of wrong passwords.
constexpr uint32_t kPastTheDelayMs = 5000;

class UnknownSettingsTest : public PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        // Written past the platform, so that nothing of it is known to the run before the saver reads it.
        char szEncoded[PASSWORD_BUFFER_SIZE];
        lstrcpy(szEncoded, kPassword);
        EncodePassword(szEncoded);
        settings_ = "[ScreenSaver.Tobrinel]\r\nPWProtected=1\r\n\r\n[ScreenSaver]\r\nPassword=" +
                    std::string(szEncoded) + "\r\n";
        WriteIni(settings_);
    }

    void TearDown() override
    {
        GiveBackDescriptors();
        PromptTest::TearDown();
    }

    // Nothing more can be opened: the soft limit on descriptors becomes the lowest free one.
    void TakeAllDescriptors()
    {
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
        const int lowest_free = dup(0);
        ASSERT_GE(lowest_free, 0);
        close(lowest_free);
        saved_limit_ = limit;
        limit.rlim_cur = static_cast<rlim_t>(lowest_free);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }

    void GiveBackDescriptors()
    {
        if (saved_limit_)
            setrlimit(RLIMIT_NOFILE, &*saved_limit_);
        saved_limit_.reset();
    }

    std::string Aside() const { return root_ + "/aside.ini"; }

    // Something that cannot be read in the file's place, the file kept aside.
    void ReplaceWith(const std::function<void(const std::string&)>& make) const
    {
        std::filesystem::rename(IniPath(), Aside());
        make(IniPath());
    }

    void PutBack() const
    {
        std::filesystem::remove(IniPath());
        std::filesystem::rename(Aside(), IniPath());
    }

    // What the user meets at one attempt.
    struct Attempt {
        bool running = false;  // the saver alone, before the key
        bool asked = false;    // the prompt, after it
        bool noticed = false;  // the wrong-password notice, after Enter
    };

    // After gap_ms, first() and a key; the entry typed into the prompt and Enter; when a notice is
    // expected, Enter again to close it.
    void ThenAttempt(Attempt& seen, uint32_t gap_ms, const char* typed, bool notice,
                     const std::function<void()>& first = [] {})
    {
        Then([&seen, first] {
            first();
            seen.running = SaverRunsAlone();
            Press(VK_SPACE, ' ');
        }, gap_ms);
        Then([&seen, typed] {
            seen.asked = PromptIsUp();
            Type(typed);
            Enter();
        });
        if (notice) {
            Then([&seen] {
                seen.noticed = NoticeIsUp();
                Enter();
            });
        }
    }

    static void ExpectAttempts(const Attempt* seen, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            EXPECT_TRUE(seen[i].running) << "attempt " << i << ": the saver did not go on";
            EXPECT_TRUE(seen[i].asked) << "attempt " << i << ": no prompt";
            if (i + 1 < count) {
                EXPECT_TRUE(seen[i].noticed) << "attempt " << i << ": the entry was taken";
            }
        }
    }

    // One line on standard error, naming the file and why.
    void ExpectSaidOnce(const std::string& said, const std::string& why) const
    {
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(IniPath()), std::string::npos) << said;
        EXPECT_NE(said.find(why), std::string::npos) << said;
    }

    std::string settings_;
    std::optional<rlimit> saved_limit_;
};

struct Cause {
    const char* name;
    std::string why;  // the reason standard error gives
    std::function<void()> make;
    std::function<void()> mend;
};

TEST_F(UnknownSettingsTest, SettingsThatCannotBeReadKeepTheSaverAskingAndTakeNoEntryUntilTheyCanBe)
{
    const Cause causes[] = {
        {"a folder in its place", "not a regular file",
         [&] { ReplaceWith([](const std::string& path) { std::filesystem::create_directory(path); }); },
         [&] { PutBack(); }},
        {"a FIFO in its place", "not a regular file",
         [&] { ReplaceWith([](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }); },
         [&] { PutBack(); }},
        {"a file over the size limit", "larger than",
         [&] { WriteIni(settings_ + ";" + std::string(1024 * 1024, 'p') + "\r\n"); }, [&] { WriteIni(settings_); }},
        // Last: the rows before have opened the dialogs' fonts, which need descriptors of their own.
        {"no descriptor left", std::strerror(EMFILE), [&] { TakeAllDescriptors(); },
         [&] { GiveBackDescriptors(); }},
    };
    ForEachRow(causes, [&](const Cause& c) {
        SCOPED_TRACE(c.name);
        // An empty entry, then the password itself while the settings are unknown; then the password
        // once the file can be read.
        Attempt seen[3];
        ThenAttempt(seen[0], 500, "", true);
        ThenAttempt(seen[1], kPastTheDelayMs, kPassword, true);
        ThenAttempt(seen[2], kPastTheDelayMs, kPassword, false, c.mend);
        ThenEndTheRun(500);

        ::testing::internal::CaptureStderr();
        c.make();
        const int exit = RunEntry("/s");
        GiveBackDescriptors();  // when the run ended before the step that mends
        const std::string said = ::testing::internal::GetCapturedStderr();
        ExpectAttempts(seen, std::size(seen));
        EXPECT_EQ(exit, 0) << "the password was not taken once the file could be read";
        ExpectSaidOnce(said, c.why);
    });
}

struct Removal {
    const char* name;
    bool unreadable_at_start;  // else read at start
    const char* why;           // what standard error gives
};

TEST_F(UnknownSettingsTest, AFileRemovedWhileTheSaverRunsTakesNotItsProtectionAlong)
{
    const Removal removals[] = {
        // what it held when last read stands for it
        {"read at start", false, "was removed"},
        // nothing is held: the settings stay unknown until the file is back
        {"unreadable at start", true, "cannot read"},
    };
    ForEachRow(removals, [&](const Removal& r) {
        SCOPED_TRACE(r.name);
        Attempt seen[3];
        ThenAttempt(seen[0], 500, "", true, [&] { std::filesystem::remove(IniPath()); });
        ThenAttempt(seen[1], kPastTheDelayMs, kPassword, r.unreadable_at_start);
        if (r.unreadable_at_start)
            ThenAttempt(seen[2], kPastTheDelayMs, kPassword, false, [&] { WriteIni(settings_); });
        ThenEndTheRun(500);

        ::testing::internal::CaptureStderr();
        if (r.unreadable_at_start)
            ReplaceWith([](const std::string& path) { std::filesystem::create_directory(path); });
        const int exit = RunEntry("/s");
        const std::string said = ::testing::internal::GetCapturedStderr();
        ExpectAttempts(seen, r.unreadable_at_start ? 3 : 2);
        EXPECT_EQ(exit, 0) << "the password was not taken";
        ExpectSaidOnce(said, r.why);
    });
}

}  // namespace
