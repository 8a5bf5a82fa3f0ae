/*
 * Runs the tobrinel program as a child process and checks its answers to help, version and option
 * errors. The refusal cases share one helper, which passes a Windows directory that does not exist
 * yet; finding it still absent afterwards shows that the module did not start. Runs that are meant
 * to succeed, or that end in another way, call RunTobrinel directly and check the result
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "run_tobrinel.h"

namespace {

// Each test gets a new fixture and so an empty folder, but the calls within one test share it: a
// directory made by one run is still there for the next check.
class Program : public ::testing::Test {
protected:
    std::string WinDirOption() const { return "--windir=" + dir_.File("windows"); }

    // A failure before the module starts: status 2, one line naming the problem, nothing else.
    void ExpectRefused(const std::vector<std::string>& arguments, const std::string& reason)
    {
        // The default comes first, so a case with its own --windir puts that one later on the
        // command line, and the expected messages name the later directory.
        std::vector<std::string> all = {WinDirOption()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const ProgramRun run = RunTobrinel(dir_, all);
        EXPECT_EQ(run.status, 2) << reason;
        EXPECT_EQ(run.out, "");
        const auto lines = Lines(run.err);
        // Has to stop here on a mismatch, because lines[0] does not exist when nothing was
        // printed.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_TRUE(lines[0].starts_with("tobrinel: ")) << lines[0];
        EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(dir_.File("windows"))) << "the module started";
    }

    TempDir dir_;
};

TEST_F(Program, HelpAndVersion)
{
    const ProgramRun help = RunTobrinel(dir_, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tobrinel [OPTIONS] [--] [COMMAND-LINE]\n")) << help.out;
    for (const char* option : {"--display=", "--screen=", "--windir=", "--script=", "--seconds=", "--snapshot=",
                               "--desktop=", "--record=", "--tick-ms=", "--datadir=", "--ready-fd=", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(help.err, "");

    const ProgramRun version = RunTobrinel(dir_, {"--version"});
    EXPECT_EQ(version.status, 0);
    const auto lines = Lines(version.out);
    ASSERT_EQ(lines.size(), 1u) << version.out;
    // regex_match must cover the whole line, so "tobrinel 1.2.3" passes and "tobrinel 1.2.3-x"
    // does not.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("tobrinel [0-9]+\\.[0-9]+\\.[0-9]+"))) << lines[0];
    EXPECT_EQ(version.err, "");
}

TEST_F(Program, BadOptionsAreRefusedBeforeTheModuleStarts)
{
    ExpectRefused({"--bogus", "/s"}, "unknown option '--bogus'");
    ExpectRefused({"--display=x11", "--seconds=3", "/s"}, "--seconds belongs to the headless display");
    ExpectRefused({"--screen=10x10", "/s"}, "--screen");
    ExpectRefused({"--tick-ms=0", "/s"}, "--tick-ms");
    ExpectRefused({"--script=a.txt", "--seconds=1", "/s"}, "--script and --seconds cannot be used together");
    ExpectRefused({"--window-id=fenster"}, "'fenster' is not an X window id");
    // A well-formed id gets past the check that refuses 'fenster' and fails at the next step. The
    // message holds on a desktop too, because the runner drops DISPLAY from the child's
    // environment.
    ExpectRefused({"--window-id=0x1200007"}, "cannot open the X display (DISPLAY is not set)");
    ExpectRefused({"--watch"}, "cannot open the X display (DISPLAY is not set)");
    // Relies on the test process not having descriptor 1000 open, since a child can inherit open
    // descriptors.
    ExpectRefused({"--ready-fd=1000", "/s"}, "--ready-fd=1000: file descriptor 1000 is not open");
}

// A mistyped Windows directory makes no tree of folders, and a file in its place is no folder.
TEST_F(Program, AWindowsDirectoryIsAFolderOrMadeAsTheLastPartOfOne)
{
    dir_.Write("file", "");
    ExpectRefused({"--windir=" + dir_.File("file"), "/s"}, "the Windows directory '" + dir_.File("file") + "' is not a folder");
    ExpectRefused({"--windir=" + dir_.File("file") + "/", "/s"}, "is not a folder");
    ExpectRefused({"--windir=" + dir_.File("missing/windows"), "/s"},
                  "the Windows directory '" + dir_.File("missing/windows") + "' cannot be made: '" +
                      dir_.File("missing") + "' is no folder");
    // Only the last part of the path may be made, so the refusal must not leave the missing parent
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("missing")));

    // Both have an existing parent, the test's folder, so the program makes them, with or without
    // a trailing slash.
    for (const std::string& windir : {dir_.File("fresh"), dir_.File("slash") + "/"}) {
        const ProgramRun run = RunTobrinel(dir_, {"--windir=" + windir, "--seconds=1", "/s"});
        EXPECT_EQ(run.status, 0) << windir << ": " << run.err;
        EXPECT_TRUE(std::filesystem::is_directory(windir)) << windir;
    }
}

TEST_F(Program, UnreadableInputsAreRefusedBeforeTheModuleStarts)
{
    ExpectRefused({"--script=" + dir_.File("missing.txt"), "/s"}, "cannot read script '" + dir_.File("missing.txt"));
    ExpectRefused({"--desktop=" + dir_.File("missing.png"), "/s"}, dir_.File("missing.png"));
    dir_.Write("bad.txt", "wait 100\n\n# fine\nkey Foo\n");
    ExpectRefused({"--script=" + dir_.File("bad.txt"), "/s"}, "script line 4: unknown key 'Foo'");
    // On a screen 640 wide the columns run from 0 to 639, so 700 lies outside.
    dir_.Write("far.txt", "move 700 10\n");
    ExpectRefused({"--script=" + dir_.File("far.txt"), "--screen=640x480", "/s"}, "script line 1: x 700 is outside");
}

TEST_F(Program, AScriptFromADeviceThatNeverEndsALineEndsTheRunWithAClearError)
{
    // The device yields zero bytes without end and no newline, so a reader without a length limit
    // would never finish the first line.
    const ProgramRun run = RunTobrinel(dir_, {"--script=/dev/zero", "/s"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script line 1: longer than 65536 bytes"), std::string::npos) << run.err;
}

TEST_F(Program, UnwritableOutputsAreRefusedBeforeTheModuleStarts)
{
    // A missing parent folder fails for every user, whereas a folder without write permission
    // would not stop root.
    ExpectRefused({"--record=" + dir_.File("no-such-dir/r.gif"), "/s"}, dir_.File("no-such-dir/r.gif"));
    ExpectRefused({"--snapshot=" + dir_.File("no-such-dir/s.png"), "/s"}, "cannot write '" + dir_.File("no-such-dir/s.png"));
}

}  // namespace
