// Module definition files: the module's own tobr.def, the accepted variants, and refused ones.
#include <gtest/gtest.h>

#include "rc/diagnostic.h"
#include "rc/include_path.h"
#include "rc/module_definition.h"

namespace {

// Feeds module definition text to rc::ParseModuleDefinition and checks both outcomes: the fields
// of an accepted definition and the exact message for a refused one. ErrorOf turns a thrown
// rc::CompileError into its Describe() text and gives "" when nothing is thrown, so a bad
// definition that gets accepted fails the comparison. It passes a name with folders in front while
// the expected messages start at "bad.def", so diagnostics must carry the bare file name.
std::string ErrorOf(const std::string& text) {
    try {
        rc::ParseModuleDefinition(text, "/some/folder/bad.def");
    } catch (const rc::CompileError& error) {
        return error.Describe();
    }
    return "";
}

TEST(ModuleDefinitionTest, TheModulesDefinitionReadsAsWritten) {
    const auto text = rc::ReadFileText(TOBR_SOURCE_DIR "/resources/tobr.def");
    // Has to be fatal, because the next statement dereferences the result.
    ASSERT_TRUE(text);
    const rc::ModuleDefinition def = rc::ParseModuleDefinition(*text, "tobr.def");
    EXPECT_EQ(def.name, "Tobr");
    EXPECT_EQ(def.description, "SCRNSAVE :Glimmerhaus Tobrinel");
    EXPECT_EQ(def.exeType, "WINDOWS 3.0");
    EXPECT_TRUE(def.protectedModeOnly);
    EXPECT_EQ(def.codeOptions, (std::vector<std::string>{"PRELOAD", "MOVEABLE", "DISCARDABLE"}));
    EXPECT_EQ(def.dataOptions, (std::vector<std::string>{"PRELOAD", "MOVEABLE", "MULTIPLE"}));
    EXPECT_EQ(def.heapSize, 4096);
    EXPECT_EQ(def.stackSize, 5120);
    const std::vector<std::pair<std::string, uint16_t>> exports = {
        {"SCREENSAVERPROC", 1}, {"SCREENSAVERCONFIGUREDIALOG", 2}, {"ARROWCONTROLPROC", 3},
        {"DLGCHANGEPASSWORD", 4}, {"DLGGETPASSWORD", 5}, {"DLGINVALIDPASSWORD", 6},
        {"HELPMESSAGEFILTERHOOKFUNCTION", 7},
    };
    // A shorter export list must end the test here, since the loop below indexes def.exports by
    // the expected count.
    ASSERT_EQ(def.exports.size(), exports.size());
    for (size_t i = 0; i < exports.size(); ++i) {
        EXPECT_EQ(def.exports[i].name, exports[i].first) << "row " << i;
        EXPECT_EQ(def.exports[i].ordinal, exports[i].second) << "row " << i;
    }
}

TEST(ModuleDefinitionTest, VariantsOfTheSyntaxAreAccepted) {
    // The variants are lower-case keywords, comments after a semicolon, a doubled quote inside a
    // quoted text, and a space between @ and the ordinal. The two UTF-8 bytes C3 A9 must come out
    // as the single Windows-1252 byte 351 octal.
    const rc::ModuleDefinition def = rc::ParseModuleDefinition(
        "; comment line\n"
        "name  Other WINDOWAPI   ; trailing comment\n"
        "description \"Caf\xC3\xA9 \"\"Saver\"\"\"\n"
        "exetype windows\n"
        "heapsize 1024\n"
        "stacksize 0xFFFF\n"
        "exports\n"
        "    First @10 RESIDENTNAME\n"
        "    Second=Inner @ 11 NODATA\n",
        "variant.def");
    EXPECT_EQ(def.name, "Other");
    EXPECT_EQ(def.description, "Caf\351 \"Saver\"");
    // Stored in upper case, with nothing appended when no version is given.
    EXPECT_EQ(def.exeType, "WINDOWS");
    EXPECT_FALSE(def.protectedModeOnly);
    EXPECT_EQ(def.heapSize, 1024);
    EXPECT_EQ(def.stackSize, 0xFFFF);
    ASSERT_EQ(def.exports.size(), 2u);
    // The part before the equals sign is the exported name; Inner does not replace it.
    EXPECT_EQ(def.exports[1].name, "Second");
    EXPECT_EQ(def.exports[1].ordinal, 11);
}

TEST(ModuleDefinitionTest, BadDefinitionsAreRefusedWithTheirLine) {
    // Most messages carry the line of the offending statement. The last row complains about the
    // text as a whole, so it has a file name but no line. Export names clash regardless of case,
    // as A and a do, even with different ordinals.
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"NAME Tobr\nIMPORTS\n", "bad.def:2: unknown statement 'IMPORTS'"},
        {"NAME Tobr\nEXPORTS\n  Proc\n", "bad.def:3: export Proc has no ordinal"},
        {"NAME Tobr\nEXPORTS\n  A @1\n  B @1\n", "bad.def:4: ordinal 1 is given to both A and B"},
        {"NAME Tobr\nEXPORTS\n  A @1\n  a @2\n", "bad.def:4: export a is listed twice"},
        {"NAME Tobr\nEXPORTS\n  A @0\n", "bad.def:3: ordinal 0 of A is not allowed"},
        {"NAME Tobr\nHEAPSIZE 70000\n", "bad.def:2: expected a heap size from 0 to 65535, found '70000'"},
        {"NAME Tobr\nSTACKSIZE\n", "bad.def:2: expected the stack size"},
        {"NAME Tobr\nEXETYPE OS2\n", "bad.def:2: unsupported EXETYPE 'OS2', expected WINDOWS"},
        {"NAME Tobr\nEXETYPE WINDOWS three\n", "bad.def:2: malformed Windows version 'three'"},
        {"NAME Tobr\nDESCRIPTION 'open\n", "bad.def:2: unterminated string"},
        {"NAME Tobr\nDESCRIPTION plain\n", "bad.def:2: the description must be quoted"},
        {"NAME Tobr\nDESCRIPTION '\xE2\x98\xBA'\n",
         "bad.def:2: description cannot be represented: character U+263A is not in Windows-1252"},
        {"NAME Tobr\nCODE PRELOAD SHINY\n", "bad.def:2: unknown CODE option 'SHINY'"},
        {"NAME Tobr\nDATA MULTIPLE\nDATA SINGLE\n", "bad.def:3: DATA is given twice"},
        {"NAME Tobr\nPROTMODE REALLY\n", "bad.def:2: unexpected 'REALLY' after PROTMODE"},
        {"NAME Tobr\nSTUB 'WINSTUB.EXE'\n", "bad.def:2: unknown statement 'STUB'"},
        {"DESCRIPTION 'x'\n", "bad.def: no NAME statement"},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(ErrorOf(rows[i].text), rows[i].message) << "row " << i;
}

}  // namespace
