// What keys type on a German layout: its own letters as single keys, dead keys composing with the
// next key, the euro sign on AltGr+E, each as one Windows-1252 character.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <clocale>
#include <optional>
#include <vector>

#include "win16/host/x11/text_input.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

// Keys pressed together, in order, then released in reverse.
using Chord = std::vector<KeySym>;

struct Case {
    const char* what;
    std::vector<Chord> keys;
    std::vector<int> typed;  // what each key press that got through types
};

const Case kCases[] = {
    {"umlauts and sharp s", {{XK_adiaeresis}, {XK_odiaeresis}, {XK_udiaeresis}, {XK_ssharp}}, {0xE4, 0xF6, 0xFC, 0xDF}},
    {"capital umlaut", {{XK_Shift_L, XK_adiaeresis}}, {0, 0xC4}},
    {"plain letters and digits", {{XK_z}, {XK_y}, {XK_1}}, {'z', 'y', '1'}},
    {"dead acute, then e", {{XK_dead_acute}, {XK_e}}, {0xE9}},
    {"dead circumflex, then a", {{XK_dead_circumflex}, {XK_a}}, {0xE2}},
    {"euro sign on AltGr+E", {{XK_ISO_Level3_Shift, XK_e}}, {0, 0x80}},
    {"Delete types nothing, Backspace its control code", {{XK_Delete}, {XK_BackSpace}}, {0, 0x08}},
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        std::setlocale(LC_CTYPE, "");
        server_.emplace();
        ChildProcess layout({"setxkbmap", "-display", server_->Name(), "de"}, {}, "/dev/null");
        ASSERT_EQ(layout.WaitForExit(10s), 0) << "setxkbmap de failed (Debian package x11-xkb-utils)";
        ours_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(ours_, nullptr);
        window_ = XCreateSimpleWindow(ours_, DefaultRootWindow(ours_), 0, 0, 100, 100, 0, 0, 0);
        XSelectInput(ours_, window_, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(ours_, window_);
        XEvent event;
        do
            XWindowEvent(ours_, window_, StructureNotifyMask, &event);
        while (event.type != MapNotify);
        XSetInputFocus(ours_, window_, RevertToParent, CurrentTime);
        XSync(ours_, False);
    }
    void TearDown() override
    {
        if (ours_ != nullptr)
            XCloseDisplay(ours_);
    }

    void Press(const Chord& chord)
    {
        Display* typist = server_->Connection();
        for (const KeySym keysym : chord)
            XTestFakeKeyEvent(typist, XKeysymToKeycode(typist, keysym), True, CurrentTime);
        for (auto it = chord.rbegin(); it != chord.rend(); ++it)
            XTestFakeKeyEvent(typist, XKeysymToKeycode(typist, *it), False, CurrentTime);
        XSync(typist, False);
    }

    // The characters of the key presses the input method let through.
    std::vector<int> Typed(win16::host::TextInput& input)
    {
        XSync(ours_, False);
        std::vector<int> typed;
        while (XPending(ours_) > 0) {
            XEvent event;
            XNextEvent(ours_, &event);
            if (input.Filter(event) || event.type != KeyPress)
                continue;
            typed.push_back(input.CharacterOf(event.xkey));
        }
        return typed;
    }

    std::optional<XServer> server_;
    Display* ours_ = nullptr;
    Window window_ = 0;
};

// Each case from a fresh start, so its first key is the one the input method is opened for.
TEST_F(TextInputTest, AGermanLayoutTypesItsCharactersInWindows1252)
{
    for (const bool with_context : {true, false}) {
        for (const Case& c : kCases) {
            win16::host::TextInput input(ours_);
            if (with_context) {
                input.AddWindow(window_);
                input.SetFocus(window_, true);
            }
            // Without an input method the key's own character still comes through; dead keys
            // then type nothing.
            if (!with_context && c.keys.front().front() >= XK_dead_grave && c.keys.front().front() <= XK_dead_hook)
                continue;
            SCOPED_TRACE(std::string(c.what) + (with_context ? "" : ", without an input context"));
            for (const Chord& chord : c.keys)
                Press(chord);
            EXPECT_EQ(Typed(input), c.typed);
        }
    }
}

}  // namespace
}  // namespace tobr::testing
