/*
 * Follows the compositor's outputs and lays them out as one screen whose top-left corner is (0,
 * 0). An output's events gather in its told; the done event leads to Outputs::Done, which works
 * out the rectangle, marks the output ready and calls changed_. All, ScreenOrigin and Layout read
 * those finished rectangles, not what is still being told. The owner passes registry changes to
 * Added and Removed, which return whether the global was an output of ours.
 */
#include "win16/host/wayland/outputs.h"

#include <algorithm>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace win16::host {

namespace {

bool Rotated(int32_t transform) { return (transform & 1) != 0; }  // 90 and 270, flipped or not

void OnGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
                int32_t transform)
{
    auto& told = static_cast<Output*>(data)->told;
    told.x = x;
    told.y = y;
    told.rotated = Rotated(transform);
}

void OnMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // Modes that are not the current one may be announced too, and would overwrite the size in
    // use.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0)
        return;
    auto& told = static_cast<Output*>(data)->told;
    told.mode_width = width;
    told.mode_height = height;
}

void OnDone(void* data, wl_output*)
{
    auto* output = static_cast<Output*>(data);
    // Until now told may be half new, such as a new position with the old size, so nothing is
    // worked out from it earlier.
    output->owner->Done(*output);
}

// At least 1, because RectOf divides by it.
void OnScale(void* data, wl_output*, int32_t factor) { static_cast<Output*>(data)->told.scale = std::max(factor, 1); }
void OnName(void*, wl_output*, const char*) {}
void OnDescription(void*, wl_output*, const char*) {}

constexpr wl_output_listener kOutputListener = {
    .geometry = OnGeometry,
    .mode = OnMode,
    .done = OnDone,
    .scale = OnScale,
    .name = OnName,
    .description = OnDescription,
};

void OnLogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y)
{
    auto& told = static_cast<Output*>(data)->told;
    told.logical_x = x;
    told.logical_y = y;
}

void OnLogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height)
{
    auto& told = static_cast<Output*>(data)->told;
    told.logical_width = width;
    told.logical_height = height;
    // Set by the size, not the position, as there is no rectangle without a size. It is not
    // cleared again, so from here on RectOf ignores the mode.
    told.has_logical = true;
}

// From version 3 on the output's own done ends a description; before, this one did too.
void OnLogicalDone(void* data, zxdg_output_v1*) { OnDone(data, nullptr); }
void OnLogicalName(void*, zxdg_output_v1*, const char*) {}
void OnLogicalDescription(void*, zxdg_output_v1*, const char*) {}

constexpr zxdg_output_v1_listener kLogicalListener = {
    .logical_position = OnLogicalPosition,
    .logical_size = OnLogicalSize,
    .done = OnLogicalDone,
    .name = OnLogicalName,
    .description = OnLogicalDescription,
};

RECT Rect(int x, int y, int width, int height)
{
    return RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width), static_cast<INT>(y + height)};
}

// Without xdg-output: the mode's pixels in the output's scale, turned with the output.
RECT RectOf(const Output::Told& told)
{
    // The logical size already has scale and rotation worked in, so it is taken as it stands.
    if (told.has_logical)
        return Rect(told.logical_x, told.logical_y, told.logical_width, told.logical_height);
    // A 3840 x 2160 mode at scale 2 gives 1920 x 1080, and 1080 x 1920 when rotated.
    int width = told.mode_width / told.scale;
    int height = told.mode_height / told.scale;
    if (told.rotated)
        std::swap(width, height);
    return Rect(told.x, told.y, width, height);
}

}  // namespace

Outputs::Outputs(const WaylandConnection& connection, std::function<void()> changed)
    : connection_(connection), changed_(std::move(changed))
{
    // Bound before the outputs are added, as Add asks it for each one's logical description;
    // without it they go by their mode. No output is ready yet when the constructor returns: that
    // takes their events being dispatched.
    manager_ = static_cast<zxdg_output_manager_v1*>(connection_.BindFirst(zxdg_output_manager_v1_interface));
    for (const WaylandConnection::Global& global : connection_.GlobalsOf(wl_output_interface))
        Add(global);
}

Outputs::~Outputs()
{
    for (const auto& output : outputs_) {
        if (output->logical != nullptr)
            zxdg_output_v1_destroy(output->logical);
        wl_output_destroy(output->output);
    }
    if (manager_ != nullptr)
        zxdg_output_manager_v1_destroy(manager_);
}

bool Outputs::Added(const WaylandConnection::Global& global)
{
    if (global.interface != wl_output_interface.name)
        return false;
    Add(global);
    return true;
}

void Outputs::Add(const WaylandConnection::Global& global)
{
    auto output = std::make_unique<Output>();
    output->owner = this;
    output->global_name = global.name;
    output->output = static_cast<wl_output*>(connection_.Bind(global, wl_output_interface));
    // The listeners get the address of the heap object, which stays the same when the unique_ptr
    // moves into outputs_ and when that vector grows.
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    if (manager_ != nullptr) {
        output->logical = zxdg_output_manager_v1_get_xdg_output(manager_, output->output);
        zxdg_output_v1_add_listener(output->logical, &kLogicalListener, output.get());
    }
    outputs_.push_back(std::move(output));
}

bool Outputs::Removed(uint32_t name)
{
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [name](const auto& output) { return output->global_name == name; });
    if (it == outputs_.end())
        return false;
    // The order matters: the output leaves the list first, so changed_ sees the layout without it,
    // yet its proxy lives until changed_ returns, so whoever still holds the pointer can let go of
    // it there.
    const std::unique_ptr<Output> gone = std::move(*it);
    outputs_.erase(it);
    changed_();
    if (gone->logical != nullptr)
        zxdg_output_v1_destroy(gone->logical);
    // The release request tells the compositor we are done with the output; below that version the
    // proxy can only be dropped on our side.
    if (wl_output_get_version(gone->output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(gone->output);
    else
        wl_output_destroy(gone->output);
    return true;
}

void Outputs::Done(Output& output)
{
    const RECT rect = RectOf(output.told);
    // No usable size yet, such as a done before any mode: the output stays unready, or keeps its
    // earlier rectangle if it had one.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    output.rect = rect;
    output.ready = true;
    changed_();
}

std::vector<const Output*> Outputs::All() const
{
    // The pointers are good until Removed takes that output away, so callers should not keep them
    // past a change.
    std::vector<const Output*> all;
    for (const auto& output : outputs_)
        if (output->ready)
            all.push_back(output.get());
    return all;
}

POINT Outputs::LayoutOrigin() const
{
    const std::vector<const Output*> all = All();
    if (all.empty())
        return POINT{0, 0};
    // Starts from a real output rather than from 0, so a layout whose leftmost edge is at 100 gets
    // 100. With outputs at -1920 and 0 the origin is -1920.
    POINT origin{all.front()->rect.left, all.front()->rect.top};
    for (const Output* output : all) {
        origin.x = std::min(origin.x, output->rect.left);
        origin.y = std::min(origin.y, output->rect.top);
    }
    return origin;
}

POINT Outputs::ScreenOrigin(const Output& output) const
{
    const POINT origin = LayoutOrigin();
    // Not negative for a ready output: with a layout origin of -1920, outputs at -1920 and 0 land
    // at 0 and 1920.
    return POINT{static_cast<INT>(output.rect.left - origin.x), static_cast<INT>(output.rect.top - origin.y)};
}

bool operator==(const OutputLayout& a, const OutputLayout& b)
{
    auto same = [](const RECT& r, const RECT& s) {
        return r.left == s.left && r.top == s.top && r.right == s.right && r.bottom == s.bottom;
    };
    // Order counts: the same monitors listed in another order are a different layout. The
    // four-iterator form also copes with lists of different lengths, which are unequal.
    return a.width == b.width && a.height == b.height &&
           std::equal(a.monitors.begin(), a.monitors.end(), b.monitors.begin(), b.monitors.end(), same);
}

OutputLayout Outputs::Layout() const
{
    const POINT origin = LayoutOrigin();
    OutputLayout layout;
    for (const Output* output : All()) {
        const RECT& r = output->rect;
        const RECT on_screen{static_cast<INT>(r.left - origin.x), static_cast<INT>(r.top - origin.y),
                             static_cast<INT>(r.right - origin.x), static_cast<INT>(r.bottom - origin.y)};
        // The right and bottom edges are sizes here because the layout starts at 0: 1920 x 1080 at
        // (0, 0) beside 1280 x 1024 at (1920, 0) makes 3200 x 1080. The strip under the shorter
        // monitor belongs to the screen but to no monitor. With no output ready the loop does not
        // run and the monitor list stays empty.
        layout.width = std::max<int>(layout.width, on_screen.right);
        layout.height = std::max<int>(layout.height, on_screen.bottom);
        layout.monitors.push_back(on_screen);
    }
    return layout;
}

}  // namespace win16::host
