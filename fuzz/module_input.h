#pragma once
// Random input sequences against the module as the program runs it: two bytes of fuzz input are
// one step a user could take (a key, a chord, typing, the password, the mouse, a click on one of
// the innermost dialog's controls, a pause), queued on the test host for when the module's
// message loop next waits. The run ends with the module or after the last step.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fuzz_platform.h"
#include "graphic.h"
#include "module_image.h"
#include "password/scrambler.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "support/test_host.h"
#include "win16/host/headless/key_names.h"
#include "win16/kernel/module.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "win16/host/input.h"

namespace tobr::fuzz {

inline const char kPassword[] = "Geheim";

inline std::string EncodedPassword(const char* typed)
{
    char szEncoded[PASSWORD_BUFFER_SIZE];
    lstrcpy(szEncoded, typed);
    EncodePassword(szEncoded);
    return szEncoded;
}

struct Chord {
    std::vector<WORD> modifiers;
    WORD vk;
    BYTE character;
};

inline const std::vector<Chord>& Chords()
{
    static const std::vector<Chord> chords = {
        {{}, VK_RETURN, '\r'},       {{}, VK_ESCAPE, 0x1B},        {{}, VK_TAB, '\t'},
        {{VK_SHIFT}, VK_TAB, '\t'},  {{}, VK_SPACE, ' '},          {{}, VK_BACK, 0x08},
        {{}, VK_LEFT, 0},            {{}, VK_RIGHT, 0},            {{}, VK_UP, 0},
        {{}, VK_DOWN, 0},            {{}, VK_HOME, 0},             {{}, VK_END, 0},
        {{}, VK_DELETE, 0},          {{}, VK_F1, 0},               {{VK_MENU}, VK_F4, 0},
        {{VK_CONTROL}, VK_ESCAPE, 0x1B}, {{VK_MENU}, VK_TAB, '\t'}, {{VK_MENU}, VK_ESCAPE, 0x1B},
        {{VK_MENU}, VK_SPACE, ' '},  {{VK_MENU}, 'K', 'k'},        {{VK_MENU}, 'W', 'w'},
        {{VK_MENU}, 'I', 'i'},       {{VK_MENU}, 'H', 'h'},        {{VK_MENU}, 'N', 'n'},
        {{VK_MENU}, 'A', 'a'},       {{VK_SHIFT}, VK_END, 0},      {{VK_CONTROL}, 'C', 0x03},
        {{}, VK_MENU, 0},            {{}, VK_F10, 0},              {{}, VK_PRIOR, 0},
        {{}, VK_NEXT, 0},            {{}, VK_INSERT, 0},
    };
    return chords;
}

inline void Press(const Chord& chord)
{
    for (const WORD m : chord.modifiers)
        win16::host::InjectKey(m, true, 0);
    win16::host::InjectKey(chord.vk, true, chord.character);
    win16::host::InjectKey(chord.vk, false, 0);
    for (auto it = chord.modifiers.rbegin(); it != chord.modifiers.rend(); ++it)
        win16::host::InjectKey(*it, false, 0);
}

inline void TypeText(const std::string& text)
{
    for (const char c : text) {
        const auto stroke = win16::host::KeyForCharacter(static_cast<BYTE>(c));
        if (!stroke)
            continue;
        Chord chord{{}, stroke->virtual_key, static_cast<BYTE>(c)};
        if (stroke->shift)
            chord.modifiers.push_back(VK_SHIFT);
        if (stroke->ctrl)
            chord.modifiers.push_back(VK_CONTROL);
        Press(chord);
    }
}

inline void ClickAt(POINT pt, win16::host::MouseButton button = win16::host::MouseButton::Left)
{
    win16::host::InjectMouseMove(pt.x, pt.y);
    win16::host::InjectMouseButton(button, true);
    win16::host::InjectMouseButton(button, false);
}

// One step from two bytes.
inline void Step(uint8_t op, uint8_t arg)
{
    switch (op % 12) {
    case 0:
    case 1:
    case 2:
        Press(Chords()[arg % Chords().size()]);
        break;
    case 3:
        TypeText(std::string(1, static_cast<char>(arg)));
        break;
    case 4: {
        // The password, in any letter case, sometimes a letter short.
        std::string text = kPassword;
        for (size_t i = 0; i < text.size(); ++i)
            if ((arg >> (i % 7)) & 1)
                text[i] = static_cast<char>(text[i] ^ 0x20);
        if (arg >= 0xF0)
            text.pop_back();
        TypeText(text);
        break;
    }
    case 5:
        win16::host::InjectMouseMove(arg * 5 % 640, arg * 3 % 480);
        break;
    case 6: {
        POINT pt;
        GetCursorPos(&pt);
        win16::host::InjectMouseMove(pt.x + (arg & 3) - 1, pt.y + ((arg >> 2) & 3) - 1);
        break;
    }
    case 7:
    case 8: {
        const HWND dialog = win16::user::testing::InnermostDialog();
        if (dialog == 0)
            break;
        const auto controls = win16::user::testing::ControlsOf(dialog);
        if (controls.empty())
            break;
        RECT r;
        GetWindowRect(controls[arg % controls.size()].hwnd, &r);
        ClickAt(POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)});
        break;
    }
    case 9:
        ClickAt(POINT{static_cast<INT>(arg * 7 % 640), static_cast<INT>(arg * 11 % 480)},
                (arg & 1) ? win16::host::MouseButton::Right : win16::host::MouseButton::Left);
        break;
    case 10:
        TypeText(std::string(1, static_cast<char>('a' + arg % 26)) + std::string(1, static_cast<char>(arg)));
        break;
    default:
        break;  // a pause: the animation and the timers go on
    }
}

// The module started afresh over the given control.ini, run with the command line.
class ModuleRun {
public:
    static constexpr size_t kMaxSteps = 256;

    explicit ModuleRun(const std::string& ini)
    {
        StartFreshPlatform();
        const auto& directory = Directory();
        WriteFile(directory.Ini(), ini.data(), ini.size());
        const std::string help = directory.Windows() + "/TOBRINEL.HLP";
        if (!std::filesystem::exists(help))
            std::filesystem::copy_file(std::string(TOBR_SOURCE_DIR) + "/resources/TOBRINEL.HLP", help);
        ResetSaverState();
        started_ = win16::kernel::StartInstance(kTobrModuleImage);
    }
    ~ModuleRun() { win16::kernel::EndInstance(started_.instance); }
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

    // Queues the steps; before each, look sees the screen as the user would.
    void Queue(const uint8_t* data, size_t size, std::function<void()> look)
    {
        uint32_t at_ms = 0;
        for (size_t i = 0; i + 1 < size && i / 2 < kMaxSteps; i += 2) {
            const uint8_t op = data[i];
            const uint8_t arg = data[i + 1];
            // Pauses vary; the rest follow each other as a quick typist's would.
            at_ms += op % 12 == 11 ? 55u * (1 + arg % 40) : 60u;
            host_.At(at_ms, [op, arg, look] {
                look();
                Step(op, arg);
            });
        }
        host_.At(at_ms + 1000, [] { win16::host::EndRun({TestHost::kRunEndedStatus, "steps used up"}); });
    }

    // True when the module ended by itself, false when the steps ran out first.
    bool Run(const char* command_line)
    {
        std::string line = command_line;
        WinMain(started_.instance, started_.previous, line.data(), SW_SHOWNORMAL);
        return !win16::host::EndOfRun().has_value();
    }

private:
    using TestHost = tobr::testing::TestHost;
    TestHost host_;
    win16::kernel::StartedInstance started_;
};

}  // namespace tobr::fuzz
