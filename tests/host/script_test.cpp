/*
 * Checks the script language of the headless host and the sources that deliver its commands.
 * ParseScriptLine turns one line into a command, into nothing for a blank or comment line, or into
 * a ScriptError that names the line. LoadScriptFile checks a whole file before the run,
 * StreamScript reads lines as commands are asked for, and OpenScript takes files as well as pipes
 * and devices. Commands come from Next, which gives an empty result at the end, while KnownUsedUp
 * must answer without waiting for input.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"
#include "win16.h"
#include "win16/host/headless/fd_input_buffer.h"
#include "win16/host/headless/script_source.h"

namespace win16::host {
namespace {

using host::MouseButton;

constexpr ScreenSize kScreen{640, 480};

TEST(ScriptLine, EachCommand)
{
    struct Case {
        const char* line;
        ScriptCommand command;
    };
    // Command words and names match in either case, and blanks around arguments are dropped. type
    // is different: one blank after the word is removed and the rest is text, including '#'. Text
    // comes in as UTF-8 and leaves as Windows-1252, so C3 BC becomes FC. The literals are split
    // before 'e' because the hex escape would take it as a further digit.
    const Case cases[] = {
        {"wait 1000", script::Wait{1000}},
        {"wait 0", script::Wait{0}},
        {"  WAIT\t86400000  ", script::Wait{86'400'000}},
        {"move 0 0", script::Move{0, 0}},
        {"move 639 479", script::Move{639, 479}},
        {"click 10 20", script::Click{10, 20, MouseButton::Left}},
        {"click 10 20 right", script::Click{10, 20, MouseButton::Right}},
        {"click 10 20 Middle", script::Click{10, 20, MouseButton::Middle}},
        {"down left", script::Button{MouseButton::Left, true}},
        {"up right", script::Button{MouseButton::Right, false}},
        {"key Alt+W", script::Key{KeyStroke{'W', false, false, true}}},
        {"key escape", script::Key{KeyStroke{VK_ESCAPE}}},
        {"type hello world", script::Type{"hello world"}},
        {"type  two blanks", script::Type{" two blanks"}},
        {"type Gr\xC3\xBC\xC3\x9F" "e # nicht", script::Type{"Gr\xFC\xDF" "e # nicht"}},
        {"type x\r", script::Type{"x"}},
        {"snapshot out.png", script::Snapshot{"out.png"}},
        {"snapshot  my pictures/a b.png ", script::Snapshot{"my pictures/a b.png"}},
    };
    for (const Case& c : cases) {
        const auto command = ParseScriptLine(c.line, 1, kScreen);
        ASSERT_TRUE(command) << c.line;
        EXPECT_TRUE(*command == c.command) << c.line;
    }
}

TEST(ScriptLine, CommentsAndBlankLinesAreNothing)
{
    for (const char* line : {"", "   ", "\t", "\r", "# wait 100", "   # key Foo"})
        EXPECT_FALSE(ParseScriptLine(line, 1, kScreen)) << "'" << line << "'";
}

TEST(ScriptLine, BadLinesNameTheirNumber)
{
    struct Case {
        const char* line;
        std::string message;
    };
    // The largest wait, 86400000 ms, is 24 hours. A '#' starts a comment at the beginning of a
    // line and not after a command, and a key combination must be written without blanks.
    const Case cases[] = {
        {"key Foo", "script line 7: unknown key 'Foo'"},
        {"jump 3", "script line 7: unknown command 'jump'"},
        {"wait", "script line 7: expected 'wait MS'"},
        {"wait 10 20", "script line 7: expected 'wait MS'"},
        {"wait -5", "script line 7: '-5' is not a number from 0 to 86400000"},
        {"wait 1s", "script line 7: '1s' is not a number"},
        {"wait 86400001", "script line 7: '86400001' is not a number"},
        {"wait 100 # comment", "script line 7: expected 'wait MS'"},
        {"move 640 10", "script line 7: x 640 is outside the screen (0 to 639)"},
        {"move 10 480", "script line 7: y 480 is outside the screen (0 to 479)"},
        {"move -1 10", "script line 7: x -1 is outside the screen"},
        {"move ten 10", "script line 7: 'ten' is not a coordinate"},
        {"move 10", "script line 7: expected 'move X Y'"},
        {"click 10 10 thumb", "script line 7: unknown mouse button 'thumb'"},
        {"click 700 10", "script line 7: x 700 is outside the screen"},
        {"down", "script line 7: expected 'down left|right|middle'"},
        {"up sideways", "script line 7: unknown mouse button 'sideways'"},
        {"key", "script line 7: expected 'key NAME'"},
        {"key Ctrl + C", "script line 7: expected 'key NAME'"},
        {"type", "script line 7: expected 'type TEXT'"},
        {"type snow \xE2\x98\x83", "script line 7: character U+2603 is not in Windows-1252"},
        {"type bad \xFF", "script line 7: malformed UTF-8"},
        {"snapshot", "script line 7: expected 'snapshot FILE.png'"},
    };
    for (const Case& c : cases) {
        try {
            ParseScriptLine(c.line, 7, kScreen);
            ADD_FAILURE() << "'" << c.line << "' was accepted";
        } catch (const ScriptError& error) {
            // Compares the start of the message, so an entry may leave out the end, as the one for
            // '1s' does.
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << error.what();
        }
    }
}

class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override { path_ = dir_.Path() + "/script.txt"; }
    void TearDown() override { std::remove(path_.c_str()); }
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    tobr::testing::TempDir dir_{"script"};
    std::string path_;
};

TEST_F(ScriptFile, CommandsInOrderWithoutCommentsAndBlankLines)
{
    // One line ends in a carriage return and a newline, and the last one in neither; both must
    // parse.
    Write("# a run\n\nwait 500\r\nkey Space\n  \nsnapshot a.png");
    auto script = LoadScriptFile(path_, kScreen);
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Wait{500}));
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Key{KeyStroke{VK_SPACE}}));
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Snapshot{"a.png"}));
    EXPECT_FALSE(script->Next());
    EXPECT_FALSE(script->Next());
}

TEST_F(ScriptFile, EveryLineIsCheckedBeforeTheRun)
{
    Write("wait 100\nkey Space\n# fine so far\n\nmove 1 1\nwait 100\nkey Foo\nwait 100\n");
    try {
        LoadScriptFile(path_, kScreen);
        FAIL() << "the bad line was not found";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "script line 7: unknown key 'Foo'");
    }
}

TEST_F(ScriptFile, UnreadableFileIsAnError)
{
    try {
        LoadScriptFile(path_ + ".missing", kScreen);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot read script '" + path_ + ".missing'"), std::string::npos);
    }
    // Linux opens a directory for reading and fails at the read, so the loader has to notice that
    // too.
    EXPECT_THROW(LoadScriptFile(::testing::TempDir(), kScreen), std::runtime_error);  // a directory
}

TEST(StreamScript, LinesAreReadAsTheRunNeedsThem)
{
    std::istringstream in("wait 10\n\n# later\nkey Foo\nwait 20\n");
    StreamScript script(in, kScreen);
    EXPECT_TRUE(script.Next() == ScriptCommand(script::Wait{10}));
    EXPECT_EQ(in.tellg(), std::streampos(8)) << "read past the first line";
    try {
        script.Next();
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "script line 4: unknown key 'Foo'");
    }
    // The bad line has been consumed, so the script can go on after the error.
    EXPECT_TRUE(script.Next() == ScriptCommand(script::Wait{20}));
    EXPECT_FALSE(script.Next());
}

// A pipe that a test writes into as a feeding process would.
class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe()
    {
        CloseWriter();
        ::close(fds_[0]);
    }
    int Reader() const { return fds_[0]; }
    // The tests write and read on the same thread, so the text must fit in the pipe's buffer, or
    // the write would block for good.
    void Send(const std::string& text) { EXPECT_EQ(::write(fds_[1], text.data(), text.size()), ssize_t(text.size())); }
    void CloseWriter()
    {
        if (fds_[1] >= 0)
            ::close(fds_[1]);
        // Marks the end as closed, so that the destructor's call does not close the number again
        // after a test has done so.
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST(StreamScript, KnowsTheEndOnlyWhenThePipeSaysSo)
{
    Pipe pipe;
    FdInputBuffer buffer(pipe.Reader());
    std::istream in(&buffer);
    StreamScript script(in, kScreen);

    pipe.Send("key A\n");
    EXPECT_TRUE(script.Next() == ScriptCommand(script::Key{KeyStroke{'A'}}));
    // The pipe is empty but open here, so a blocking read would hang the test.
    EXPECT_FALSE(script.KnownUsedUp());  // the writer may still send more

    pipe.Send("# more?\nwait 5\n");
    // Looking ahead passes over the comment and finds a command, which must stay in place for the
    // next call of Next.
    EXPECT_FALSE(script.KnownUsedUp());
    EXPECT_TRUE(script.Next() == ScriptCommand(script::Wait{5}));

    pipe.Send("key Foo\n");
    EXPECT_FALSE(script.KnownUsedUp());  // a bad line ahead is reported when it is reached
    EXPECT_THROW(script.Next(), ScriptError);

    pipe.Send("\n# the end\n");
    pipe.CloseWriter();
    EXPECT_TRUE(script.KnownUsedUp());
    EXPECT_FALSE(script.Next());
}

TEST(OpenScript, AFifoIsReadAsAStreamWhileItsWriterStillHoldsIt)
{
    const tobr::testing::TempDir dir("fifo");
    const std::string fifo = dir.Path() + "/script";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> first_taken = false;
    bool writer_gave_up = false;
    std::thread writer([&] {
        // Opening a FIFO for writing blocks until a reader opens it, so the writer needs a thread
        // of its own.
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        EXPECT_EQ(::write(fd, "wait 5\n", 7), 7);
        // A stream reader takes the line now; one that reads the whole file waits for the close.
        for (int i = 0; i < 300 && !first_taken; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // True when the first line was still not taken after 300 sleeps of 10 ms, about 3 seconds.
        // The plain bool is read after join, which orders the two threads.
        writer_gave_up = !first_taken;
        EXPECT_EQ(::write(fd, "key A\n", 6), 6);
        ::close(fd);
    });
    auto script = OpenScript(fifo, kScreen);
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Wait{5}));
    first_taken = true;
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Key{KeyStroke{'A'}}));
    EXPECT_FALSE(script->Next());
    writer.join();
    EXPECT_FALSE(writer_gave_up) << "the first line waited for the writer to finish";
}

TEST(OpenScript, AnEndlessDeviceEndsWithAClearError)
{
    // This device yields neither a newline nor an end, so without a limit on the line length Next
    // would read on for ever.
    auto script = OpenScript("/dev/zero", kScreen);
    try {
        script->Next();
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "script line 1: longer than 65536 bytes");
    }
}

TEST_F(ScriptFile, AFileTooLargeToBeAScriptIsRefused)
{
    std::string big;
    for (size_t i = 0; big.size() <= kMaxScriptFileBytes; ++i)
        big += "wait 1\n";
    Write(big);
    try {
        OpenScript(path_, kScreen);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read script '" + path_ + "': larger than 16 MiB");
    }
    // Cuts back to a multiple of the 7 bytes in a line, since a line cut in two would be refused
    // as a bad command. For 16 MiB, 16777216 bytes, the remainder is 1 and 16777215 are left.
    big.resize(kMaxScriptFileBytes - kMaxScriptFileBytes % 7);  // whole lines only
    Write(big);
    EXPECT_TRUE(OpenScript(path_, kScreen)->Next() == ScriptCommand(script::Wait{1}));
}

TEST(PreparedScriptTest, KnowsItsEnd)
{
    PreparedScript script({script::Wait{1}});
    EXPECT_FALSE(script.KnownUsedUp());
    script.Next();
    // Known as soon as the last command is taken, without a further call that returns nothing.
    EXPECT_TRUE(script.KnownUsedUp());
}

TEST(SecondsScript, WaitsThenTakesThePictureThenPressesTheWakeUpKey)
{
    auto script = SecondsScript(10);
    // 10 seconds become 10000 ms. The picture comes before the key, so it shows the screen before
    // the key can change it.
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Wait{10'000}));
    EXPECT_TRUE(script->Next() == ScriptCommand(script::SnapshotPoint{}));
    EXPECT_TRUE(script->Next() == ScriptCommand(script::Key{KeyStroke{VK_SPACE}}));
    EXPECT_FALSE(script->Next());
}

}  // namespace
}  // namespace win16::host
