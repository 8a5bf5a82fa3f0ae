#pragma once
// What a key types, through the X input method: the layout's own letters (ä ö ü ß on a German
// layout), dead keys and compose sequences, as one Windows-1252 character. Without an input method
// for the locale, the key's own Latin-1 character.
//
// The method is opened when the first key comes: for the built-in one that means reading the
// locale's table of compose sequences, thousands of lines, which a saver that ends at the first
// key (or never sees one) need not wait for or keep.
#include <X11/Xlib.h>

#include <map>

#include "win16/types.h"

namespace win16::host {

class TextInput {
public:
    // The program has set LC_CTYPE from the environment before.
    explicit TextInput(Display* display);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Every window that takes keys has an input context of its own.
    void AddWindow(Window window);
    void RemoveWindow(Window window);
    void SetFocus(Window window, bool focused);

    // Hands the event to the input method first; true when it took it as part of a sequence (a
    // dead key, the first keys of a compose sequence), so it types nothing by itself.
    bool Filter(XEvent& event);
    // The character a key press types; 0 for none, or one the code page lacks.
    BYTE CharacterOf(XKeyEvent& event);

private:
    struct Context {
        XIC context = nullptr;  // none before the method is opened
        bool focused = false;
    };

    void OpenMethod();
    void MakeContext(Window window, Context& context);

    Display* display_;
    bool opened_ = false;  // tried to open the method
    XIM method_ = nullptr;
    std::map<Window, Context> contexts_;
};

}  // namespace win16::host
