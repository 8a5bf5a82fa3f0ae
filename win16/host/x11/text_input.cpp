#include "win16/host/x11/text_input.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <optional>
#include <string_view>

#include "win16/core/windows1252.h"

namespace win16::host {

namespace {

// One character of UTF-8 text as Windows-1252; nothing for more than one or one the page lacks.
std::optional<BYTE> SingleCharacter(std::string_view utf8)
{
    const auto text = Windows1252FromUtf8(utf8);
    if (!text || text->size() != 1)
        return std::nullopt;
    return static_cast<BYTE>((*text)[0]);
}

// The character of a keysym, for lookups without an input method: Latin-1 keysyms are their code
// points, Unicode keysyms carry theirs, the euro sign has a legacy keysym of its own.
std::optional<char32_t> CodePointOfKeysym(KeySym keysym)
{
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<char32_t>(keysym);
    if ((keysym & 0xFF000000) == 0x01000000)
        return static_cast<char32_t>(keysym & 0x00FFFFFF);
    if (keysym == XK_EuroSign)
        return 0x20AC;
    return std::nullopt;
}

// Delete and the C0 controls other than the ones the platform types (Backspace, Tab, Enter,
// Escape, and the Ctrl+letter codes) type nothing.
BYTE Typed(BYTE character, KeySym keysym)
{
    if (character == 0x7F || keysym == XK_Delete || keysym == XK_KP_Delete)
        return 0;
    return character;
}

}  // namespace

TextInput::TextInput(Display* display) : display_(display) {}

TextInput::~TextInput()
{
    for (auto& [window, context] : contexts_)
        if (context.context != nullptr)
            XDestroyIC(context.context);
    if (method_ != nullptr)
        XCloseIM(method_);
}

void TextInput::OpenMethod()
{
    opened_ = true;
    if (!XSupportsLocale())
        return;
    XSetLocaleModifiers("");
    method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    if (method_ == nullptr) {
        // A configured input method server that is not running: the built-in one still composes.
        XSetLocaleModifiers("@im=none");
        method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    }
    if (method_ == nullptr)
        return;
    for (auto& [window, context] : contexts_)
        MakeContext(window, context);
}

void TextInput::MakeContext(Window window, Context& context)
{
    context.context = XCreateIC(method_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                                XNFocusWindow, window, nullptr);
    if (context.context == nullptr)
        return;
    // The method may need events of its own on the window.
    long wanted = 0;
    if (XGetICValues(context.context, XNFilterEvents, &wanted, nullptr) == nullptr && wanted != 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, window, &attributes) != 0)
            XSelectInput(display_, window, attributes.your_event_mask | wanted);
    }
    if (context.focused)
        XSetICFocus(context.context);
}

void TextInput::AddWindow(Window window)
{
    const auto [it, added] = contexts_.try_emplace(window);
    if (added && method_ != nullptr)
        MakeContext(window, it->second);
}

void TextInput::RemoveWindow(Window window)
{
    if (const auto it = contexts_.find(window); it != contexts_.end()) {
        if (it->second.context != nullptr)
            XDestroyIC(it->second.context);
        contexts_.erase(it);
    }
}

void TextInput::SetFocus(Window window, bool focused)
{
    const auto it = contexts_.find(window);
    if (it == contexts_.end())
        return;
    it->second.focused = focused;
    if (it->second.context != nullptr)
        (focused ? XSetICFocus : XUnsetICFocus)(it->second.context);
}

bool TextInput::Filter(XEvent& event)
{
    if (!opened_ && (event.type == KeyPress || event.type == KeyRelease))
        OpenMethod();
    return XFilterEvent(&event, None) == True;
}

BYTE TextInput::CharacterOf(XKeyEvent& event)
{
    char text[32] = {};
    KeySym keysym = NoSymbol;
    const auto it = contexts_.find(event.window);
    if (it == contexts_.end() || it->second.context == nullptr) {
        // XLookupString applies the modifiers but speaks the locale's charset, which may lack
        // the character: take the character from the keysym, the control codes from the text.
        const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
        if (const auto code_point = CodePointOfKeysym(keysym))
            return Typed(Windows1252FromCodePoint(*code_point).value_or(0), keysym);
        const auto byte = static_cast<BYTE>(text[0]);
        return length == 1 && byte < 0x20 ? Typed(byte, keysym) : 0;
    }
    Status status = 0;
    const int length = Xutf8LookupString(it->second.context, &event, text, sizeof text - 1, &keysym, &status);
    if ((status != XLookupChars && status != XLookupBoth) || length <= 0)
        return 0;
    return Typed(SingleCharacter(std::string_view(text, static_cast<size_t>(length))).value_or(0), keysym);
}

}  // namespace win16::host
