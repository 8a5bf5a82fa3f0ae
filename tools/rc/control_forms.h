#pragma once
// The control statements of a dialog and the classes and default styles they stand for.
#include <cstdint>
#include <string>
#include <string_view>

namespace rc {

enum class ControlSyntax {
    TextIdRect,    // LTEXT "text", id, x, y, cx, cy [, style]
    IdRect,        // EDITTEXT id, x, y, cx, cy [, style]
    TextIdPoint,   // ICON "name", id, x, y [, cx, cy [, style]]
};

struct ControlForm {
    std::string_view keyword;
    ControlSyntax syntax;
    std::string_view className;
    uint32_t defaultStyle;  // before WS_CHILD | WS_VISIBLE
};

// The short form named by keyword (any case), or nullptr.
const ControlForm* FindControlForm(std::string_view keyword);

// Every control is a visible child window unless its style says NOT.
uint32_t ControlBaseStyle();
// The style of a dialog without a STYLE statement.
uint32_t DefaultDialogStyle();
// Added to the dialog's style when it names a font.
uint32_t DialogFontStyle();

// The platform's own classes in their canonical upper-case spelling; other classes as written.
std::string CanonicalClassName(std::string_view name);

}  // namespace rc
