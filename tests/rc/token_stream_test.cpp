// Line markers of the preprocessor name the script's own lines; anything else after a '#' is no
// marker and leaves the count alone.
#include <gtest/gtest.h>

#include "rc/token_stream.h"

namespace {

struct MarkerCase {
    const char* text;
    const char* file;
    int line;  // of the token FOO
};

TEST(TokenStreamTest, LineMarkersMoveTheCountAndOthersDoNot) {
    const MarkerCase cases[] = {
        {"# 12 \"dir/x.rc\"\nFOO", "x.rc", 12},
        {"#pragma once\nFOO", "a.rc", 2},
        // Past a billion lines: no preprocessor writes that, so it is no marker.
        {"# 99999999999 \"x.rc\"\nFOO", "a.rc", 2},
        {"# 1000000001 \"x.rc\"\nFOO", "a.rc", 2},
        {"# 1000000000 \"x.rc\"\nFOO", "x.rc", 1000000000},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        rc::TokenStream tokens(cases[i].text, "a.rc");
        const rc::Token token = tokens.Next();
        EXPECT_EQ(token.text, "FOO") << "row " << i;
        EXPECT_EQ(token.pos.file, cases[i].file) << "row " << i;
        EXPECT_EQ(token.pos.line, cases[i].line) << "row " << i;
    }
}

}  // namespace
