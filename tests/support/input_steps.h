#pragma once
// Input as a user makes it, queued through the host's injection calls: keys, typed text, clicks.
#include <gtest/gtest.h>

#include <string>

#include "win16.h"
#include "win16/host/headless/key_names.h"
#include "win16/host/input.h"

struct InputSteps {
    static void Press(WORD vk, BYTE character = 0)
    {
        win16::host::InjectKey(vk, true, character);
        win16::host::InjectKey(vk, false, 0);
    }

    static void PressWith(WORD modifier, WORD vk, BYTE character = 0)
    {
        win16::host::InjectKey(modifier, true, 0);
        Press(vk, character);
        win16::host::InjectKey(modifier, false, 0);
    }

    // Each Windows-1252 character on the key that types it, with Shift held for capitals.
    static void Type(const std::string& text)
    {
        for (char c : text) {
            const BYTE character = static_cast<BYTE>(c);
            const auto stroke = win16::host::KeyForCharacter(character);
            ASSERT_TRUE(stroke.has_value()) << "no key types " << int(character);
            if (stroke->shift)
                win16::host::InjectKey(VK_SHIFT, true, 0);
            Press(stroke->virtual_key, character);
            if (stroke->shift)
                win16::host::InjectKey(VK_SHIFT, false, 0);
        }
    }

    static POINT CentreOf(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
    }
};
