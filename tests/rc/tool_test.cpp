// tobr_rc as the build runs it: the fixture script it compiled into the test, read back through the
// platform's LoadString, DialogBox and LoadBitmap, and the tool's own run and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "fixture.h"
#include "rc/image_emitter.h"
#include "rc/include_path.h"
#include "rc_fixture.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "win16.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/resource_image.h"
#include "win16/user/dialogs/dialog_testing.h"

// Defined in the source that tobr_rc generates during the build. The name is declared by hand
// here, so it has to agree with the symbol that ARunWritesTheSourceTheBuildCompiledInPlainAscii
// passes to the tool.
extern const win16::ModuleImage kRcFixtureImage;

namespace {

using rc_test::RcFixture;

const std::string kFixtureDir = TOBR_SOURCE_DIR "/tests/rc/fixture_image";
const std::string kGeneratedDir = TOBR_BINARY_DIR "/generated";

// One list serves both the in-process compile in BuiltFixture and the tool's -I options in
// ToolTest, so both resolve the script's includes and embedded files in the same order.
std::vector<std::string> FixtureIncludeDirs()
{
    return {kFixtureDir, kGeneratedDir + "/resources", TOBR_SOURCE_DIR "/win16/include"};
}

// The fixture's image started on a fresh platform, as a program's would be.
class BuiltFixture : public ::testing::Test {
protected:
    // The platform has to be running before the instance starts. The script is then compiled a
    // second time, in process: script_ holds the expected values, while instance_ holds what came
    // out of the generated source.
    void SetUp() override
    {
        win16::PlatformOptions options;
        options.windows_directory = windows_.Path();
        win16::StartPlatform(options);
        instance_ = win16::kernel::StartInstance(kRcFixtureImage).instance;
        script_ = rc::CompileScript(kFixtureDir + "/fixture.rc", FixtureIncludeDirs());
    }
    // The scratch Windows directory is a member, so it is destroyed only after TearDown and
    // outlives the instance.
    void TearDown() override { win16::kernel::EndInstance(instance_); }

    tobr::testing::TempDir windows_{"rc-fixture"};
    HINSTANCE instance_ = 0;
    rc::ResourceScript script_;
};

// Checks in both directions: the hand-written rows catch an error that the compiler and the
// emitter would share, and the walk over script_.strings ties the built image to the compiler's
// result.
TEST_F(BuiltFixture, LoadStringGivesEachTextOfTheScriptByteForByte)
{
    const struct {
        UINT id;
        const char* text;  // Windows-1252
    } rows[] = {
        {IDS_QUOTES, "Er sagte \"ja\", \"nein\" und \\ Ende"},
        {IDS_LINES, "Zeile\n\nEnde\tTab"},
        {IDS_UMLAUTS, "Gr\374\337e aus K\366ln \226 5 \200 \334berma\337 \377"},
        {IDS_DIGITAFTERESCAPE, "\3441 \36677 \3747a"},  // an octal escape ends after three digits
        {IDS_HIGHEST, "the highest id"},
    };
    for (const auto& row : rows) {
        char text[256];
        const INT length = LoadString(instance_, row.id, text, sizeof text);
        EXPECT_STREQ(text, row.text) << "string " << row.id;
        // The returned length leaves out the terminating null. IDS_DIGITAFTERESCAPE counts 10:
        // three escaped bytes, five ordinary characters and two spaces.
        EXPECT_EQ(length, static_cast<INT>(std::strlen(row.text))) << "string " << row.id;
    }
    // Nothing more and nothing less than the script holds.
    ASSERT_EQ(script_.strings.size(), std::size(rows));
    for (const rc::StringResource& string : script_.strings) {
        char text[256];
        LoadString(instance_, string.id, text, sizeof text);
        EXPECT_EQ(text, string.text) << "string " << string.id;
    }
    // The id after IDS_DIGITAFTERESCAPE has to stay unused in the script, or this check for a
    // missing string fails.
    char none[8] = "x";
    EXPECT_EQ(LoadString(instance_, IDS_DIGITAFTERESCAPE + 1, none, sizeof none), 0) << "a string the script lacks";
}

// Packs a rectangle into one value, so a single expectation compares all four numbers and a
// failure prints them together.
std::vector<int16_t> Box(int16_t x, int16_t y, int16_t cx, int16_t cy) { return {x, y, cx, cy}; }

// Reads the template straight from the resource table, without opening a window. The cast of the
// untyped data pointer rests on having asked for ResourceType::Dialog, and dialogs.at(0) on
// IDD_FIXTURE being the script's first dialog.
TEST_F(BuiltFixture, TheDialogTemplateDialogBoxReadsIsTheScriptsDialog)
{
    const win16::ResourceEntry* entry =
        win16::kernel::FindResource(instance_, win16::ResourceType::Dialog, MAKEINTRESOURCE(IDD_FIXTURE));
    ASSERT_NE(entry, nullptr);
    const auto& built = *static_cast<const win16::DialogTemplate*>(entry->data);
    const rc::DialogResource& compiled = script_.dialogs.at(0);
    EXPECT_EQ(built.style, compiled.style);
    EXPECT_EQ(Box(built.x, built.y, built.cx, built.cy), Box(compiled.x, compiled.y, compiled.cx, compiled.cy));
    EXPECT_EQ(built.caption, compiled.caption);
    EXPECT_EQ(built.pointSize, compiled.pointSize);
    EXPECT_EQ(built.faceName, compiled.faceName);
    // Fatal on a mismatch, because the loop indexes built.items up to the compiled count and would
    // otherwise run past a shorter array.
    ASSERT_EQ(built.itemCount, compiled.controls.size());
    for (size_t i = 0; i < compiled.controls.size(); ++i) {
        const win16::DialogItemTemplate& item = built.items[i];
        const rc::DialogControl& control = compiled.controls[i];
        SCOPED_TRACE("control " + std::to_string(control.id));
        EXPECT_EQ(item.id, control.id);
        EXPECT_EQ(item.className, control.className);
        EXPECT_EQ(item.text, control.text);
        EXPECT_EQ(item.style, control.style);
        EXPECT_EQ(Box(item.x, item.y, item.cx, item.cy), Box(control.x, control.y, control.cx, control.cy));
    }
}

// Answers FALSE to each message, leaving it to the dialog's default handling. The EndDialog call
// in the test below is therefore what supplies the result.
BOOL CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(BuiltFixture, DialogBoxShowsTheScriptsDialogWithEachControl)
{
    using win16::user::testing::ControlView;
    tobr::testing::TestHost host;
    std::string caption;
    std::vector<ControlView> controls;
    std::vector<LONG> styles;
    // Scheduled before DialogBox, which does not return until the dialog ends. Captions, controls
    // and styles have to be copied out here, while the windows still exist.
    host.At(100, [&] {
        const HWND dialog = win16::user::testing::InnermostDialog();
        caption = win16::user::testing::WindowTextOf(dialog);
        controls = win16::user::testing::ControlsOf(dialog);
        for (const ControlView& control : controls)
            styles.push_back(GetWindowLong(control.hwnd, GWL_STYLE));
        // The 7 comes back as DialogBox's result, which shows that this callback, and not some
        // other path, closed the dialog.
        EndDialog(dialog, 7);
    });
    EXPECT_EQ(DialogBox(instance_, MAKEINTRESOURCE(IDD_FIXTURE), 0, QuietDialogProc), 7);

    EXPECT_EQ(caption, "\304nderung \"Pr\374fen\"");
    const rc::DialogResource& compiled = script_.dialogs.at(0);
    ASSERT_EQ(controls.size(), compiled.controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        const rc::DialogControl& expected = compiled.controls[i];
        SCOPED_TRACE("control " + std::to_string(expected.id));
        EXPECT_EQ(controls[i].id, expected.id);
        EXPECT_EQ(controls[i].class_name, expected.className);
        // An icon control shows its icon, not a text.
        if (expected.className != "STATIC" || (expected.style & 0x0F) != SS_ICON) {
            EXPECT_EQ(controls[i].text, expected.text);
        }
        // WS_VISIBLE is masked out on both sides, so a difference in that bit alone passes; the
        // remaining style bits have to agree exactly.
        EXPECT_EQ(static_cast<uint32_t>(styles[i]) & ~static_cast<uint32_t>(WS_VISIBLE),
                  expected.style & ~static_cast<uint32_t>(WS_VISIBLE));
    }
    // A literal expectation for the third control, independent of the script compiler: the
    // ampersand stays in the text, and the digit 1 after the octal escape stays a character of its
    // own.
    EXPECT_EQ(controls.at(2).text, "\334ber&nehmen \3441");
    EXPECT_EQ(controls.at(2).check, 0);
}

TEST_F(BuiltFixture, TheBitmapAndTheIconAreTheFilesTheScriptNames)
{
    const HBITMAP bitmap = LoadBitmap(instance_, "FIXTURE");
    ASSERT_NE(bitmap, 0);
    BITMAP shape{};
    ASSERT_EQ(GetObject(bitmap, sizeof shape, &shape), static_cast<INT>(sizeof shape));
    // TOBRA.BMP's header: its width and height at bytes 18 and 22.
    const std::vector<uint8_t>& file = script_.bitmaps.at(0).bytes;
    // The width and height fields end at byte 25, so 26 bytes are the least the header reads below
    // may rely on.
    ASSERT_GE(file.size(), 26u);
    // Joins the two low bytes of a little-endian field. A width of 300 is stored as 0x2C 0x01 and
    // gives 0x2C | 0x100 = 300; larger sizes than 16 bits hold would not be seen whole.
    EXPECT_EQ(shape.bmWidth, file[18] | file[19] << 8);
    EXPECT_EQ(shape.bmHeight, file[22] | file[23] << 8);
    DeleteObject(bitmap);
    EXPECT_NE(LoadIcon(instance_, MAKEINTRESOURCE(IDC_ICON)), 0);
}

// The expected values restate fixture.def by hand, so a change there has to be made here too. The
// export count is asserted first because both entries are then indexed.
TEST_F(BuiltFixture, TheDefinitionNamesTheModuleItsDescriptionAndExports)
{
    const win16::ModuleDefinition& definition = kRcFixtureImage.definition;
    EXPECT_STREQ(definition.name, "Fixture");
    EXPECT_STREQ(definition.description, "Fixture: Gr\366\337e");
    EXPECT_EQ(definition.heapSize, 0x0400);
    EXPECT_EQ(definition.stackSize, 0x2000);
    ASSERT_EQ(definition.exportCount, 2);
    EXPECT_STREQ(definition.exports[0].name, "FIXTUREPROC");
    EXPECT_EQ(definition.exports[1].ordinal, 2);
}

// A word for the shell, whatever it holds but a quote.
std::string Quoted(const std::string& word)
{
    // Between single quotes the shell takes spaces, dollar signs and backslashes literally.
    std::string quoted(1, '\'');
    quoted += word;
    quoted += '\'';
    return quoted;
}

// Runs the tool as a separate process, so its exit status, stderr and output file are what the
// tests see. Scripts and results live in RcFixture's scratch folder.
class ToolTest : public RcFixture {
protected:
    // Runs tobr_rc as the build does and returns its exit status; its stderr lands in stderrText.
    int RunTool(const std::string& script, const std::string& definition, const std::string& symbol,
                const std::vector<std::string>& include_dirs, const std::string& output)
    {
        // The tool is expected in the same directory as the main binary.
        const auto tool = std::filesystem::path(TOBRINEL_BINARY).parent_path() / "tobr_rc";
        const auto errors = dir_ / "stderr.txt";
        // The symbol goes in unquoted, so it has to be a plain word without characters special to
        // the shell.
        std::string command = Quoted(tool.string()) + " --def " + Quoted(definition) + " --symbol " + symbol;
        for (const auto& dir : include_dirs)
            command += " -I " + Quoted(dir);
        command += " -o " + Quoted(output) + " " + Quoted(script) + " 2> " + Quoted(errors.string());
        const int status = std::system(command.c_str());
        stderrText = rc::ReadFileText(errors.string()).value_or("");
        // std::system returns a wait status, not the exit code. The -1 cannot be mistaken for a
        // real exit code, which lies between 0 and 255; a tool the shell cannot find shows as 127.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string stderrText;
};

bool IsAscii(const std::string& text)
{
    // The cast matters where char is signed: byte 0xFC would be -4 there and pass as less than
    // 0x80.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The raw literals spell the expected source text itself: the single byte 0xF6 in the K\366ln row
// has to become a backslash and three digits. The last row includes 0x7F, which is ASCII but not
// printable.
TEST(CppStringLiteralTest, BytesOutsidePrintableAsciiAreEscaped)
{
    const struct {
        std::string bytes;
        const char* literal;
    } rows[] = {
        {"plain text", R"("plain text")"},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"two\n\nlines\ttab", R"("two\n\nlines\ttab")"},
        {"K\366ln", R"("K\366ln")"},
        {"\3441", R"("\3441")"},  // three octal digits end the escape before the digit
        {std::string("\001\177\200\377", 4), R"("\001\177\200\377")"},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rc::CppStringLiteral(rows[i].bytes), rows[i].literal) << "row " << i;
}

TEST_F(ToolTest, ARunWritesTheSourceTheBuildCompiledInPlainAscii)
{
    const std::string output = (dir_ / "out.cpp").string();
    EXPECT_EQ(RunTool(kFixtureDir + "/fixture.rc", kFixtureDir + "/fixture.def", "kRcFixtureImage",
                      FixtureIncludeDirs(), output),
              0);
    EXPECT_EQ(stderrText, "");
    const std::optional<std::string> written = rc::ReadFileText(output);
    // Fatal, since the text is dereferenced below. It also keeps the comparison honest: two empty
    // optionals would compare equal.
    ASSERT_TRUE(written);
    EXPECT_EQ(written, rc::ReadFileText(kGeneratedDir + "/tobr_rc_fixture_image.cpp"))
        << "the output is not reproducible";
    EXPECT_TRUE(IsAscii(*written));
}

// WS_BOGUS stands on the fourth line of the script, counting the include and the blank line, hence
// tobr.rc:4. The message carries the bare file name although the tool is given a full path.
TEST_F(ToolTest, AFaultyScriptIsOneLineAndNoOutput)
{
    const std::string output = (dir_ / "out.cpp").string();
    EXPECT_NE(RunTool(Write("tobr.rc", "#include \"win16.h\"\n\n1 DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP | WS_BOGUS\n"),
                      TOBR_SOURCE_DIR "/resources/tobr.def", "kTobrModuleImage", IncludeDirs(), output),
              0);
    // Pins the reason for the failure; the nonzero status alone would also come from a tool that
    // never started.
    EXPECT_EQ(stderrText, "tobr.rc:4: unknown identifier 'WS_BOGUS'\n");
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
