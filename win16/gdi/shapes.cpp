// Filled shapes: the interior in the selected brush, the outline in the selected pen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "win16/gdi/blit.h"
#include "win16/gdi/pen_stroke.h"

namespace win16::gdi {

namespace {

// Alternate (even-odd) fill: a pixel is inside when its centre is crossed by an odd number of
// edges to its left on its row. Edges are half-open in y, so shared vertices count once.
void FillAlternate(Canvas& canvas, const std::vector<Point>& points, COLORREF colour)
{
    // Vertices name pixels, as the outline drawn over the fill does, so rows and columns are sampled at
    // whole coordinates; anything else leaves the fill half a pixel off its own outline. As with a
    // rectangle drawn without a pen, the right and bottom edges stay out.
    auto [min_it, max_it] =
        std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
    std::vector<double> crossings;
    for (int y = min_it->y; y < max_it->y; ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i];
            const Point b = points[(i + 1) % points.size()];
            if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y))
                continue;
            crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int left = static_cast<int>(std::ceil(crossings[i]));
            const int right = static_cast<int>(std::ceil(crossings[i + 1]));
            if (left < right)
                canvas.Fill({left, y, right, y + 1}, colour);
        }
    }
}

// Whether the centre of pixel (x, y) lies in the ellipse with the given centre and radii.
bool InEllipse(int x, int y, double cx, double cy, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return false;
    const double nx = (x + 0.5 - cx) / rx;
    const double ny = (y + 0.5 - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
}

// What a shape is drawn with: the DC's canvas, its pen's stroke, and its brush's colour (none for a
// hollow brush).
struct ShapeTools {
    DeviceContext* dc;
    Canvas canvas;
    Stroke stroke;
    std::optional<COLORREF> fill;
};

std::optional<ShapeTools> ToolsOf(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    if (dc == nullptr || !canvas)
        return std::nullopt;
    return ShapeTools{dc, *canvas, StrokeOf(*dc, *canvas), BrushColourOf(*dc, *canvas)};
}

}  // namespace

}  // namespace win16::gdi

using namespace win16::gdi;

BOOL Polygon(HDC hdc, const POINT* lppt, INT cPoints)
{
    std::optional<ShapeTools> tools = ToolsOf(hdc);
    if (!tools || lppt == nullptr || cPoints < 2)
        return FALSE;
    std::vector<Point> points;
    points.reserve(cPoints);
    for (INT i = 0; i < cPoints; ++i)
        points.push_back(tools->dc->mapping.ToDevice({lppt[i].x, lppt[i].y}));
    if (tools->fill)
        FillAlternate(tools->canvas, points, *tools->fill);
    for (size_t i = 0; i < points.size(); ++i)
        DrawSegment(tools->canvas, tools->stroke, points[i], points[(i + 1) % points.size()], false);
    return TRUE;
}

BOOL Rectangle(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect)
{
    std::optional<ShapeTools> tools = ToolsOf(hdc);
    if (!tools)
        return FALSE;
    const Box box = DeviceBox(hdc, nLeftRect, nTopRect, nRightRect, nBottomRect);
    Canvas& canvas = tools->canvas;
    const Stroke& stroke = tools->stroke;
    if (tools->fill) {
        // Without a pen the platform's rectangle is one pixel narrower and shorter.
        const Box inside = stroke.visible ? box : Box{box.left, box.top, box.right - 1, box.bottom - 1};
        canvas.Fill(inside, *tools->fill);
    }
    if (stroke.visible) {
        const int wx = std::min(stroke.width_x, box.Width());
        const int wy = std::min(stroke.width_y, box.Height());
        canvas.Fill({box.left, box.top, box.right, box.top + wy}, stroke.colour);
        canvas.Fill({box.left, box.bottom - wy, box.right, box.bottom}, stroke.colour);
        canvas.Fill({box.left, box.top, box.left + wx, box.bottom}, stroke.colour);
        canvas.Fill({box.right - wx, box.top, box.right, box.bottom}, stroke.colour);
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect)
{
    std::optional<ShapeTools> tools = ToolsOf(hdc);
    if (!tools)
        return FALSE;
    const Box box = DeviceBox(hdc, nLeftRect, nTopRect, nRightRect, nBottomRect);
    const Stroke& stroke = tools->stroke;
    const std::optional<COLORREF>& fill = tools->fill;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = box.Width() / 2.0;
    const double ry = box.Height() / 2.0;
    const double inner_rx = stroke.visible ? rx - stroke.width_x : rx;
    const double inner_ry = stroke.visible ? ry - stroke.width_y : ry;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (!InEllipse(x, y, cx, cy, rx, ry))
                continue;
            if (InEllipse(x, y, cx, cy, inner_rx, inner_ry)) {
                if (fill)
                    tools->canvas.Plot(x, y, *fill);
            } else if (stroke.visible) {
                tools->canvas.Plot(x, y, stroke.colour);
            }
        }
    return TRUE;
}
