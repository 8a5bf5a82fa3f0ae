// The generated source and the tobr_rc program as the build runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "rc/image_emitter.h"
#include "rc/include_path.h"
#include "rc/module_definition.h"
#include "rc_fixture.h"

namespace {

using rc_test::RcFixture;

class ToolTest : public RcFixture {
protected:
    // Runs tobr_rc and returns its exit status; its stderr lands in stderrText.
    int RunTool(const std::string& script, const std::string& output) {
        // The tool is looked for in the directory of the main binary, so both have to be built
        // into the same place.
        const auto tool = std::filesystem::path(TOBRINEL_BINARY).parent_path() / "tobr_rc";
        const auto errors = dir_ / "stderr.txt";
        // Single quotes keep paths with spaces whole in the shell. TOBR_SOURCE_DIR is a string
        // literal that the compiler joins to its neighbours.
        std::string command = "'" + tool.string() + "' --def '" TOBR_SOURCE_DIR "/resources/tobr.def'";
        for (const auto& dir : IncludeDirs())
            command += " -I '" + dir + "'";
        command += " -o '" + output + "' '" + script + "' 2> '" + errors.string() + "'";
        const int status = std::system(command.c_str());
        // The redirection empties the file at each run, so no text of an earlier run remains. A
        // file that cannot be read also gives an empty text.
        stderrText = rc::ReadFileText(errors.string()).value_or("");
        // The result of std::system is a wait status and not the exit code itself; -1 stands for a
        // shell that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string stderrText;
};

bool IsAscii(const std::string& text) {
    // Without the cast a signed char such as 0xFC would be negative and pass as less than 0x80.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Escapes are octal: 0xF6 becomes \366. DEL (\177) is escaped too, since it is below 0x80 but not
// printable.
TEST(CppStringLiteralTest, BytesOutsidePrintableAsciiAreEscaped) {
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

TEST_F(ToolTest, GeneratedSourceIsAsciiAndDefinesTheImage) {
    WriteBytes("art/TOBRA.BMP", rc_test::TinyBitmap());
    // The script is UTF-8 and the emitted strings are Windows-1252: C3 BC becomes FC, written
    // \374, and C3 9F becomes DF, written \337. The literal is split before the "e" because a hex
    // escape would take it as a further digit.
    const auto script = Compile("TOBRA BITMAP TOBRA.BMP\n"
                                "STRINGTABLE\nBEGIN\n  1, \"Gr\xC3\xBC\xC3\x9F" "e\"\nEND\n"
                                "1 DIALOG 0, 0, 9, 9\nCAPTION \"\xC3\x84\"\nBEGIN\n  LTEXT \"\xC3\xB6\", 1, 2, 3, 4, 5\nEND\n");
    rc::ModuleDefinition def;
    def.name = "Fixture";
    const std::string source = rc::EmitModuleImage(script, def, "kFixtureImage", "fixture.rc");
    EXPECT_TRUE(IsAscii(source));
    EXPECT_NE(source.find("const win16::ModuleImage kFixtureImage = {"), std::string::npos);
    EXPECT_NE(source.find(R"("Gr\374\337e")"), std::string::npos);
    // A resource with a name carries the id 0, which a script cannot use as a number. The 126 is
    // the size of the bitmap file, the same value as the 0x7E looked for below.
    EXPECT_NE(source.find("{win16::ResourceType::Bitmap, 0, \"TOBRA\", kBitmapTOBRA, 126}"), std::string::npos);
    EXPECT_NE(source.find("0x42, 0x4D, 0x7E,"), std::string::npos);  // "BM" and the file size
    EXPECT_NE(source.find("{\"Fixture\", \"\", 0, 0, nullptr, 0}"), std::string::npos);
}

TEST_F(ToolTest, ToolWritesTheSourceOrReportsOneLineAndFails) {
    const std::string output = (dir_ / "out.cpp").string();
    EXPECT_EQ(RunTool(Write("good.rc", "#include \"graphic.h\"\nSTRINGTABLE\nBEGIN\n  IDS_INIFILE, \"control.ini\"\nEND\n"),
                      output),
              0);
    EXPECT_EQ(stderrText, "");
    const auto generated = rc::ReadFileText(output);
    ASSERT_TRUE(generated);
    EXPECT_NE(generated->find("kTobrModuleImage"), std::string::npos);
    EXPECT_NE(generated->find("\"SCRNSAVE :Glimmerhaus Tobrinel\""), std::string::npos);

    // The good run's output has to go first, or the last check would find it and could not tell
    // whether the failing run wrote anything.
    std::filesystem::remove(output);
    EXPECT_NE(RunTool(Write("tobr.rc", "#include \"win16.h\"\n\n1 DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP | WS_BOGUS\n"), output), 0);
    EXPECT_EQ(stderrText, "tobr.rc:4: unknown identifier 'WS_BOGUS'\n");
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
