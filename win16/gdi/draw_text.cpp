// DrawText: lines broken at line feeds and, when asked, between words; '&' prefixes underlined.
#include <cstring>
#include <string>
#include <vector>

#include "win16/gdi/blit.h"
#include "win16/gdi/text_run.h"
#include "win16/user.h"

namespace win16::gdi {

namespace {

// One output line. Both members have the same length and are cut together by Slice, so an
// underline stays with its character.
struct Line {
    std::string text;
    std::vector<bool> underlined;  // per character of text
};

// One paragraph with its '&' prefixes resolved: "&&" is a plain '&', "&x" underlines x.
Line ResolvePrefixes(std::string_view paragraph, bool prefixes)
{
    Line line;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        char ch = paragraph[i];
        bool underline = false;
        // The '&' is dropped and the next character taken in its place: "E&xit" becomes "Exit"
        // with only the x marked, and "A&&B" becomes "A&B" with no mark.
        if (prefixes && ch == '&' && i + 1 < paragraph.size()) {
            ch = paragraph[++i];
            underline = ch != '&';
        } else if (prefixes && ch == '&') {
            continue;  // a trailing prefix with nothing to mark
        }
        line.text.push_back(ch);
        line.underlined.push_back(underline);
    }
    return line;
}

// Splits at "\n", "\r" or "\r\n"; the result has at least one entry, even for empty text. Text
// ending in a line break yields a last empty paragraph, which adds to the height. The views point
// into the caller's text.
std::vector<std::string_view> Paragraphs(std::string_view text, bool single_line)
{
    std::vector<std::string_view> paragraphs;
    if (single_line) {
        paragraphs.push_back(text);
        return paragraphs;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        paragraphs.push_back(text.substr(start, i - start));
        // Skips the second half of a "\r\n" pair, which would otherwise produce an extra empty
        // line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

Line Slice(const Line& line, size_t from, size_t to)
{
    return {line.text.substr(from, to - from),
            std::vector<bool>(line.underlined.begin() + from, line.underlined.begin() + to)};
}

// Greedy breaking at blanks; a word wider than the line stays whole on a line of its own.
void WrapInto(const Line& line, RealizedFont& font, int max_width, std::vector<Line>& out)
{
    const std::string& t = line.text;
    size_t start = 0;
    // Each round emits one line. If five characters fit, "ab cd efg" first accepts "ab", then "ab
    // cd", and stops at "efg"; it emits [0, 5) and restarts at 6, so the blank at the break is in
    // neither line.
    while (true) {
        size_t end = start;  // the line so far is t[start, end)
        size_t scan = start;
        while (scan < t.size()) {
            size_t word_end = t.find(' ', scan);
            if (word_end == std::string::npos)
                word_end = t.size();
            // The width is measured from the start of the line, blanks included. The end > start
            // test lets the first word through at any width, so every round moves forward and the
            // loop ends.
            if (end > start && TextWidth(font, std::string_view(t).substr(start, word_end - start)) > max_width)
                break;
            end = word_end;
            scan = t.find_first_not_of(' ', word_end);
            if (scan == std::string::npos)
                scan = t.size();
        }
        // Empty text reaches this with start and end both 0 and still gives one empty line.
        out.push_back(Slice(line, start, end));
        if (scan >= t.size())
            return;
        start = scan;
    }
}

}  // namespace

}  // namespace win16::gdi

using namespace win16::gdi;

INT DrawText(HDC hdc, LPCSTR lpsz, INT cb, LPRECT lprc, UINT fuFormat)
{
    const DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr || lpsz == nullptr || lprc == nullptr)
        return 0;
    const TextFace face = FaceOf(*dc);
    if (face.font == nullptr)
        return 0;
    RealizedFont& font = *face.font;
    // A negative cb means the text is zero-terminated; otherwise exactly cb characters are taken.
    const std::string_view text(lpsz, cb < 0 ? std::strlen(lpsz) : static_cast<size_t>(cb));
    const bool single_line = fuFormat & DT_SINGLELINE;
    // Measuring, wrapping and placing are done in device units; only the results handed back are
    // converted to logical ones.
    const Box area = DeviceBox(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom);

    std::vector<Line> lines;
    for (std::string_view paragraph : Paragraphs(text, single_line)) {
        // Prefixes are resolved before wrapping, so a removed '&' does not count towards the
        // width. DT_SINGLELINE overrides DT_WORDBREAK.
        const Line resolved = ResolvePrefixes(paragraph, !(fuFormat & DT_NOPREFIX));
        if ((fuFormat & DT_WORDBREAK) && !single_line)
            WrapInto(resolved, font, area.Width(), lines);
        else
            lines.push_back(resolved);
    }

    const int line_height = font.Metrics().Height();
    const int total_height = line_height * static_cast<int>(lines.size());
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, TextWidth(font, line.text));

    if (fuFormat & DT_CALCRECT) {
        const Mapping& map = dc->mapping;
        // Text that wrapped into several lines keeps the caller's right edge, since that edge set
        // the wrapping width. In the other cases the right edge moves to fit the widest line.
        if (!((fuFormat & DT_WORDBREAK) && lines.size() > 1))
            lprc->right = static_cast<INT>(lprc->left + map.LengthToLogicalX(widest));
        lprc->bottom = static_cast<INT>(lprc->top + map.LengthToLogicalY(total_height));
        // Measuring ends here, before a canvas is taken, so nothing is drawn.
        return static_cast<INT>(map.LengthToLogicalY(total_height));
    }

    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (!canvas)
        return 0;
    // Restricting the canvas cuts off whatever part of the text falls outside the rectangle.
    if (!(fuFormat & DT_NOCLIP))
        canvas->Restrict(area);
    int y = area.top;
    // Vertical placement applies to single-line text only, and DT_VCENTER wins over DT_BOTTOM.
    // With top 10, height 21 and line height 16, y is 10 + 5 / 2 = 12. A line taller than the
    // rectangle starts above its top.
    if (single_line && (fuFormat & DT_VCENTER))
        y = area.top + (area.Height() - line_height) / 2;
    else if (single_line && (fuFormat & DT_BOTTOM))
        y = area.bottom - line_height;
    for (const Line& line : lines) {
        // Each line is aligned by its own width, not by the widest one; DT_CENTER wins over
        // DT_RIGHT.
        const int width = TextWidth(font, line.text);
        int x = area.left;
        if (fuFormat & DT_CENTER)
            x = area.left + (area.Width() - width) / 2;
        else if (fuFormat & DT_RIGHT)
            x = area.right - width;
        DrawRun(*canvas, *dc, face, x, y, line.text, &line.underlined);
        y += line_height;
    }
    // The height of all lines, including any that were clipped away.
    return static_cast<INT>(dc->mapping.LengthToLogicalY(total_height));
}
