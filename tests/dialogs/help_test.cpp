/*
 * Checks WinHelp through the windows it leaves behind, and the help file parser on plain strings.
 * The WinHelp tests put a help file into the fixture's root_ folder, make the call, and then ask
 * the testing helpers which viewer is open, what it shows and how many windows are alive. The
 * parser tests need no window: they feed text to ParseHelpFile and look at either the parsed
 * topics or the error's line and message. The module's own TOBRINEL.HLP is used by both groups,
 * read from the source tree.
 */
#include <filesystem>
#include <fstream>

#include "dialog_fixture.h"
#include "win16/kernel/data_directory.h"
#include "win16/user/help/help_file.h"
#include "win16/user/user_testing.h"

namespace dialogs_test {
namespace {

using win16::user::ParseHelpFile;

class WinHelpTest : public DialogTest {
protected:
    // Writes in binary mode, so that the line ends and bytes above 0x7F reach the file exactly as
    // the test spells them.
    void WriteHelpFile(const std::string& name, const std::string& text) const
    {
        std::ofstream(root_ + "/" + name, std::ios::binary) << text;
    }

    // Copies the module's real help file under a name the caller picks, which lets a test vary the
    // letter case of the file name while the content stays the same.
    void CopyModuleHelpFile(const std::string& name) const
    {
        std::ifstream in(std::string(TOBR_SOURCE_DIR) + "/resources/TOBRINEL.HLP", std::ios::binary);
        std::ofstream(root_ + "/" + name, std::ios::binary) << in.rdbuf();
    }
};

TEST_F(WinHelpTest, AMissingFileOrTopicGivesFalseAndNoWindow)
{
    EXPECT_FALSE(WinHelp(0, "NIRGENDS.HLP", HELP_CONTEXT, 9000));
    CopyModuleHelpFile("tobrinel.hlp");
    // The file is present now, so this FALSE comes from the topic lookup, while the call before it
    // failed on the file.
    EXPECT_FALSE(WinHelp(0, "TOBRINEL.HLP", HELP_CONTEXT, 1234)) << "the file has no topic 1234";
    EXPECT_EQ(win16::user::testing::HelpViewer(), 0);
    // A live count of zero also rules out a viewer that was created and left hidden after the
    // failure.
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
}

TEST_F(WinHelpTest, TheModulesTopicOpensAViewerThatHelpQuitCloses)
{
    CopyModuleHelpFile("Tobrinel.Hlp");  // the name is found whatever its letter case
    ASSERT_TRUE(WinHelp(0, "TOBRINEL.HLP", HELP_CONTEXT, 9000));
    const HWND viewer = win16::user::testing::HelpViewer();
    ASSERT_NE(viewer, 0);
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(win16::user::testing::WindowTextOf(viewer), "Tobrinel-Hilfe");
    std::vector<std::string> texts;
    for (const auto& control : win16::user::testing::ControlsOf(viewer))
        texts.push_back(control.text);
    // The viewer holds three controls, in this order: the closing button, the topic's title and
    // the topic's text. The checks below rely on that order.
    ASSERT_EQ(texts.size(), 3u);
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" of "en" is one.
    EXPECT_EQ(texts[0], "Schlie\xDF" "en");
    EXPECT_EQ(texts[1], "Kennwort einstellen und \xE4ndern");
    EXPECT_NE(texts[2].find("Gro\xDF- und Kleinschreibung"), std::string::npos) << texts[2];

    EXPECT_TRUE(WinHelp(0, "TOBRINEL.HLP", HELP_CONTEXT, 9000));
    // Four windows are the viewer and its three controls; a second viewer would bring the count to
    // eight.
    EXPECT_EQ(win16::user::testing::WindowList().size(), 4u) << "one viewer, used again";

    EXPECT_TRUE(WinHelp(0, "TOBRINEL.HLP", HELP_QUIT, 0));
    EXPECT_EQ(win16::user::testing::HelpViewer(), 0);
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
}

// The three steps build on each other: a file in a directory not yet named is not found, naming
// the directory makes it found, and a file of the same name in root_ then wins over it.
TEST_F(WinHelpTest, AFileIsLookedForInTheWindowsDirectoryThenInTheDataDirectory)
{
    const std::string data = root_ + "/data";
    std::filesystem::create_directory(data);
    // The title carries the place the file was written to, so the viewer's caption tells which of
    // the two files was read.
    const auto file = [](const std::string& where) { return ".title Aus " + where + "\n.topic 9000 Hilfe\nText.\n"; };
    std::ofstream(data + "/EIGEN.HLP", std::ios::binary) << file("Daten");
    EXPECT_FALSE(WinHelp(0, "EIGEN.HLP", HELP_CONTEXT, 9000)) << "no data directory named yet";

    win16::kernel::SetDataDirectory(data);
    ASSERT_TRUE(WinHelp(0, "EIGEN.HLP", HELP_CONTEXT, 9000));
    EXPECT_EQ(win16::user::testing::WindowTextOf(win16::user::testing::HelpViewer()), "Aus Daten");

    // The viewer from the previous call is still open here, so the caption can change to "Aus
    // Windows" only if the new call looks the file up again.
    WriteHelpFile("eigen.hlp", file("Windows"));
    ASSERT_TRUE(WinHelp(0, "EIGEN.HLP", HELP_CONTEXT, 9000));
    EXPECT_EQ(win16::user::testing::WindowTextOf(win16::user::testing::HelpViewer()), "Aus Windows");
    EXPECT_TRUE(WinHelp(0, "EIGEN.HLP", HELP_QUIT, 0));
}

TEST_F(WinHelpTest, TheViewerClosesByItsButtonOrByEscapeWhileADialogRuns)
{
    const std::function<void()> closers[] = {
        [] {
            const POINT pt = CentreOf(GetDlgItem(win16::user::testing::HelpViewer(), IDCANCEL));
            Click(pt.x, pt.y);
        },
        [] { Press(VK_ESCAPE, 0x1B); },
    };
    ForEachRow(closers, [&](const std::function<void()>& close) {
        CopyModuleHelpFile("TOBRINEL.HLP");
        // The test dialog opens help from its own command handler, so the viewer appears while the
        // dialog's message loop is running.
        Log().answer = [](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
            if (msg == WM_COMMAND && wParam == kCheck) {
                WinHelp(hDlg, "TOBRINEL.HLP", HELP_CONTEXT, 9000);
                return TRUE;
            }
            return FALSE;
        };
        bool opened = false;
        bool closed = false;
        // The steps are queued before Run and carried out while the dialog is up: Alt+P opens the
        // help, the next step closes the viewer, and the last one closes the dialog.
        Then([] { PressWith(VK_MENU, 'P', 'p'); });
        Then([&] {
            // The viewer has to be the active window as well as open, since the Escape row sends
            // its key to whatever is active.
            opened = win16::user::testing::HelpViewer() != 0 && GetActiveWindow() == win16::user::testing::HelpViewer();
            close();
        });
        // This second Escape is meant for the dialog and yields the IDCANCEL expected from Run.
        // The viewer's state is read first, so that this key cannot influence it.
        Then([&] {
            closed = win16::user::testing::HelpViewer() == 0;
            Press(VK_ESCAPE, 0x1B);
        });
        EXPECT_EQ(Run(kTestDialog), IDCANCEL);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(closed);
    });
}

TEST(HelpFileTest, ParagraphsJoinTheirLinesAndTopicsKeepTheirTitles)
{
    // The input is UTF-8 with a byte order mark, a comment line and one CR LF line end; the
    // results are Windows-1252. For example C3 BC becomes FC, and the quotation marks E2 80 9E and
    // E2 80 9C become 84 and 93.
    const auto parsed = ParseHelpFile(
        "\xEF\xBB\xBF; a comment\n.title Hilfe f\xC3\xBCr alle\n\n.topic 7 Erstes\nEine Zeile\nund noch eine.\n\n"
        "Zweiter Absatz.\r\n.topic 9000 \xC3\x9C" "ber \xE2\x80\x9E" "Tobrinel\xE2\x80\x9C\nText\n");
    ASSERT_TRUE(parsed.file.has_value()) << parsed.error.line << ": " << parsed.error.message;
    EXPECT_EQ(parsed.file->title, "Hilfe f\xFCr alle");
    ASSERT_EQ(parsed.file->topics.size(), 2u);
    EXPECT_EQ(parsed.file->topics[0].context, 7u);
    // A line break inside a paragraph turns into one space and a blank line starts the next
    // paragraph, so four text lines, one of them blank, give two entries.
    EXPECT_EQ(parsed.file->topics[0].paragraphs,
              (std::vector<std::string>{"Eine Zeile und noch eine.", "Zweiter Absatz."}));
    const win16::user::HelpTopic* topic = parsed.file->Topic(9000);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->title, "\xDC" "ber \x84Tobrinel\x93");
    EXPECT_EQ(topic->paragraphs, (std::vector<std::string>{"Text"}));
}

// Each row holds one fault, the line it must be reported on, counted from 1, and a part of the
// message. Matching a part leaves the rest of the wording free to change.
TEST(HelpFileTest, BadFilesAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    // The last two rows differ in kind: CE B1 is valid UTF-8 for a letter that Windows-1252 lacks,
    // while C3 followed by a line feed is a broken UTF-8 sequence.
    const Case cases[] = {
        {"Text ohne Thema\n", 1, "before the first .topic"},
        {".topic 1 A\n.topic 1 B\n", 2, "twice"},
        {".topic x Titel\n", 1, "context number"},
        {".topic 1 A\n.chapter 2\n", 2, "unknown directive"},
        {".topic 1 A\n.title Zu sp\xC3\xA4t\n", 2, ".title after"},
        {".topic 1 A\nGriechisch: \xCE\xB1\n", 2, "Windows-1252"},
        {".topic 1 A\nKaputt: \xC3\n", 2, "UTF-8"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseHelpFile(c.text);
        EXPECT_FALSE(parsed.file.has_value()) << c.text;
        EXPECT_EQ(parsed.error.line, c.line) << c.text;
        EXPECT_NE(parsed.error.message.find(c.says), std::string::npos) << parsed.error.message;
    }
}

TEST(HelpFileTest, TheModulesHelpFileReadsAndHasTopic9000)
{
    std::ifstream in(std::string(TOBR_SOURCE_DIR) + "/resources/TOBRINEL.HLP", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto parsed = ParseHelpFile(text);
    ASSERT_TRUE(parsed.file.has_value()) << parsed.error.line << ": " << parsed.error.message;
    const win16::user::HelpTopic* topic = parsed.file->Topic(9000);
    ASSERT_NE(topic, nullptr);
    // A lower bound, so the help text can grow without touching this test.
    EXPECT_GE(topic->paragraphs.size(), 4u);
}

}  // namespace
}  // namespace dialogs_test
