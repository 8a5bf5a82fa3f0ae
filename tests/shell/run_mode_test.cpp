/*
 * Checks how a command line selects the run mode: the whole string must match, so "/s " with a
 * trailing space falls back to RUN_CONFIGURE_UNOWNED just as an empty one does.
 */
#include <gtest/gtest.h>

#include "shell/run_mode.h"

namespace {

struct RunModeCase {
    const char* command_line;
    INT mode;
};

TEST(RunMode, WholeWordsCaseInsensitively)
{
    // Only a plain c, with or without its prefix, gives the owned mode; "/c:1234" does not.
    const RunModeCase cases[] = {
        {"/s", RUN_SAVER},
        {"-s", RUN_SAVER},
        {"s", RUN_SAVER},
        {"/S", RUN_SAVER},
        {"-S", RUN_SAVER},
        {"S", RUN_SAVER},
        {"/c", RUN_CONFIGURE_OWNED},
        {"-c", RUN_CONFIGURE_OWNED},
        {"c", RUN_CONFIGURE_OWNED},
        {"/C", RUN_CONFIGURE_OWNED},
        {"", RUN_CONFIGURE_UNOWNED},
        {"/c:1234", RUN_CONFIGURE_UNOWNED},
        {"/s ", RUN_CONFIGURE_UNOWNED},
        {"/s x", RUN_CONFIGURE_UNOWNED},
        {" /s", RUN_CONFIGURE_UNOWNED},
        {"/p", RUN_CONFIGURE_UNOWNED},
        {"/ss", RUN_CONFIGURE_UNOWNED},
    };
    for (const RunModeCase& c : cases)
        EXPECT_EQ(GetRunMode(c.command_line), c.mode) << "command line \"" << c.command_line << "\"";
}

}  // namespace
