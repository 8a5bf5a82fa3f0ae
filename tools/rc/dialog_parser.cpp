// DIALOG statements: the header, STYLE, CAPTION and FONT, and the control statements.
#include <string>

#include "rc/control_forms.h"
#include "rc/expression.h"
#include "rc/script_parser.h"

namespace rc {

namespace {

// "x, y" and "cx, cy" of a dialog or a control; owner names which in error messages.
void ParsePoint(TokenStream& tokens, const std::string& owner, int16_t& x, int16_t& y) {
    // The owner's name goes into the messages, so a missing comma reads "after the dialog's x" or
    // "after the control's x".
    x = ParseWord(tokens, owner + " x");
    tokens.ExpectPunct(',', "after the " + owner + "'s x");
    y = ParseWord(tokens, owner + " y");
}

void ParseSize(TokenStream& tokens, const std::string& owner, int16_t& cx, int16_t& cy) {
    cx = ParseWord(tokens, owner + " width");
    tokens.ExpectPunct(',', "after the " + owner + "'s width");
    cy = ParseWord(tokens, owner + " height");
}

}  // namespace

void ScriptParser::ParseDialog(ResourceKey key, const SourcePos& pos) {
    // Looked up before the body is read, so the error points at the second dialog's own position.
    for (const auto& existing : script_.dialogs)
        if (existing.key == key)
            tokens_.Fail(pos, "duplicate dialog " + Describe(key));
    DialogResource dialog;
    dialog.key = std::move(key);
    // Set before the options are read, because a STYLE statement replaces it.
    dialog.style = DefaultDialogStyle();
    SkipMemoryOptions();
    ParsePoint(tokens_, "dialog", dialog.x, dialog.y);
    tokens_.ExpectPunct(',', "after the dialog's y");
    ParseSize(tokens_, "dialog", dialog.cx, dialog.cy);
    ParseDialogOptions(dialog);
    // ParseDialogOptions stops in front of the opening BEGIN or '{' without consuming it, so it is
    // taken here.
    ExpectBlockOpen("the dialog's controls");
    while (!AcceptBlockClose()) {
        // Without this check a script that ends early would reach ParseControl and be reported as
        // a bad control statement instead of a missing END.
        if (tokens_.Peek().kind == TokenKind::End)
            tokens_.Fail(tokens_.Pos(), "dialog " + Describe(dialog.key) + " has no END");
        dialog.controls.push_back(ParseControl());
    }
    // Added only when complete; dialogs parsed earlier are what the duplicate check looks through.
    script_.dialogs.push_back(std::move(dialog));
}

void ScriptParser::ParseDialogOptions(DialogResource& dialog) {
    // The statements may come in any order and may repeat, the later one replacing the earlier
    // value.
    for (;;) {
        if (tokens_.AcceptKeyword("STYLE")) {
            // Starts from 0, so the default style is dropped. If FONT came first, its style bit is
            // put back, as the new style would otherwise lose it; if FONT comes later, it adds the
            // bit itself.
            dialog.style = ParseStyle(tokens_, 0) | (dialog.pointSize ? DialogFontStyle() : 0);
        } else if (tokens_.AcceptKeyword("CAPTION")) {
            dialog.caption = Text(tokens_.ExpectString("after CAPTION"));
        } else if (tokens_.AcceptKeyword("FONT")) {
            // Taken before the number is consumed, so the error points at the size and not at what
            // follows it.
            const SourcePos pos = tokens_.Pos();
            dialog.pointSize = ParseWord(tokens_, "point size");
            if (dialog.pointSize <= 0)
                tokens_.Fail(pos, "the point size must be positive");
            tokens_.ExpectPunct(',', "after the point size");
            dialog.faceName = Text(tokens_.ExpectString("naming the font"));
            dialog.style |= DialogFontStyle();
        } else if (tokens_.IsKeyword("BEGIN") || tokens_.IsPunct('{')) {
            return;
        } else {
            const Token& token = tokens_.Peek();
            // A word in this place is most likely a misspelt or unsupported statement, so it is
            // named; other tokens are reported as a missing BEGIN.
            if (token.kind == TokenKind::Identifier)
                tokens_.Fail(token.pos, "unknown dialog statement '" + token.text + "'");
            tokens_.Fail(token.pos, "expected BEGIN of the dialog's controls, found " + Describe(token));
        }
    }
}

DialogControl ScriptParser::ParseGenericControl() {
    // CONTROL "text", id, class, style, x, y, cx, cy
    DialogControl control;
    control.text = Text(tokens_.ExpectString("as the control's text"));
    tokens_.ExpectPunct(',', "after the control's text");
    control.id = ParseWord(tokens_, "control id");
    tokens_.ExpectPunct(',', "after the control id");
    // The class may be quoted or a bare word, so BUTTON and "Button" both end up as "BUTTON". A
    // number is refused.
    const Token classToken = tokens_.Next();
    if (classToken.kind != TokenKind::String && classToken.kind != TokenKind::Identifier)
        tokens_.Fail(classToken.pos, "expected a window class, found " + Describe(classToken));
    if (classToken.text.empty())
        tokens_.Fail(classToken.pos, "the window class is empty");
    control.className = CanonicalClassName(Text(classToken));
    tokens_.ExpectPunct(',', "after the window class");
    // The base style is the starting value, so a NOT in the script can take visibility away again.
    control.style = ParseStyle(tokens_, ControlBaseStyle());
    tokens_.ExpectPunct(',', "after the control's style");
    ParsePoint(tokens_, "control", control.x, control.y);
    tokens_.ExpectPunct(',', "after the control's y");
    ParseSize(tokens_, "control", control.cx, control.cy);
    return control;
}

DialogControl ScriptParser::ParseControl() {
    const Token keyword = tokens_.Next();
    if (keyword.kind != TokenKind::Identifier)
        tokens_.Fail(keyword.pos, "expected a control statement, found " + Describe(keyword));
    // Handled ahead of the table, which has no entry for CONTROL because it spells out its class
    // and style itself.
    if (EqualsNoCase(keyword.text, "CONTROL"))
        return ParseGenericControl();
    const ControlForm* form = FindControlForm(keyword.text);
    if (!form)
        tokens_.Fail(keyword.pos, "unknown control statement '" + keyword.text + "'");

    DialogControl control;
    control.className = std::string(form->className);
    // IdRect forms such as EDITTEXT go straight to the id and leave the text as it was
    // initialised.
    if (form->syntax != ControlSyntax::IdRect) {
        const Token text = tokens_.Next();
        if (text.kind == TokenKind::String)
            control.text = Text(text);
        else if (form->syntax == ControlSyntax::TextIdPoint && text.kind == TokenKind::Identifier)
            control.text = text.text;  // an icon named without quotes
        else
            tokens_.Fail(text.pos, "expected a string as the control's text, found " + Describe(text));
        tokens_.ExpectPunct(',', "after the control's text");
    }
    control.id = ParseWord(tokens_, "control id");
    tokens_.ExpectPunct(',', "after the control id");
    ParsePoint(tokens_, "control", control.x, control.y);
    // ICON may end after its y, in which case cx and cy keep their initial values.
    const bool sizeOptional = form->syntax == ControlSyntax::TextIdPoint;
    // The comma is consumed in just one place: by AcceptPunct when the size is optional, by
    // ExpectPunct when it is required. For an ICON, a comma after y therefore starts the size, and
    // a style can follow only after cx and cy.
    if (!sizeOptional || tokens_.AcceptPunct(',')) {
        if (!sizeOptional)
            tokens_.ExpectPunct(',', "after the control's y");
        ParseSize(tokens_, "control", control.cx, control.cy);
    }
    // The form's defaults hold even when a style is written: it is parsed on top of them. LTEXT
    // with WS_BORDER thus keeps WS_GROUP, WS_CHILD and WS_VISIBLE unless NOT removes them.
    control.style = ControlBaseStyle() | form->defaultStyle;
    if (tokens_.AcceptPunct(','))
        control.style = ParseStyle(tokens_, control.style);
    return control;
}

}  // namespace rc
