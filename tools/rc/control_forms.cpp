/*
 * Holds the table that turns a control keyword such as LTEXT into its syntax, window class and
 * default style, with lookups that ignore case. The parser adds the base style itself, so the
 * table leaves it out.
 */
#include "rc/control_forms.h"

#include <array>
#include <cctype>

// The style constants come from the platform's own header, read the way a script reads it.
#define RC_INVOKED
#include "win16/user.h"
#undef RC_INVOKED

namespace rc {
namespace {

// Keywords must be in upper case here, since the lookup compares them with an upper-cased word.
// The syntax decides which operands the parser reads: IdRect forms have no text, and TextIdPoint
// may omit the size.
constexpr std::array<ControlForm, 11> kForms = {{
    {"LTEXT", ControlSyntax::TextIdRect, "STATIC", SS_LEFT | WS_GROUP},
    {"RTEXT", ControlSyntax::TextIdRect, "STATIC", SS_RIGHT | WS_GROUP},
    {"CTEXT", ControlSyntax::TextIdRect, "STATIC", SS_CENTER | WS_GROUP},
    {"PUSHBUTTON", ControlSyntax::TextIdRect, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", ControlSyntax::TextIdRect, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", ControlSyntax::TextIdRect, "BUTTON", BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", ControlSyntax::TextIdRect, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP},
    {"GROUPBOX", ControlSyntax::TextIdRect, "BUTTON", BS_GROUPBOX},
    {"EDITTEXT", ControlSyntax::IdRect, "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"SCROLLBAR", ControlSyntax::IdRect, "SCROLLBAR", SBS_HORZ},
    {"ICON", ControlSyntax::TextIdPoint, "STATIC", SS_ICON},
}};

constexpr std::array<std::string_view, 6> kPlatformClasses = {"BUTTON", "EDIT", "STATIC", "SCROLLBAR", "LISTBOX",
                                                              "COMBOBOX"};

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: toupper is undefined for the negative values that a plain
    // char can hold.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const ControlForm* FindControlForm(std::string_view keyword) {
    const std::string upper = Upper(keyword);
    for (const auto& form : kForms)
        if (form.keyword == upper)
            return &form;
    return nullptr;
}

uint32_t ControlBaseStyle() { return WS_CHILD | WS_VISIBLE; }
uint32_t DefaultDialogStyle() { return WS_POPUP | WS_BORDER | WS_SYSMENU; }
uint32_t DialogFontStyle() { return DS_SETFONT; }

std::string CanonicalClassName(std::string_view name) {
    // "Button" becomes "BUTTON", while a class outside the list, such as "MyGrid", keeps its own
    // case.
    const std::string upper = Upper(name);
    for (const auto& known : kPlatformClasses)
        if (known == upper)
            return upper;
    return std::string(name);
}

}  // namespace rc
