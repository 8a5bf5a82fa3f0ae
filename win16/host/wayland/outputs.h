#pragma once
// The compositor's outputs and where each lies in its layout (logical pixels, from xdg-output
// where the compositor has it), followed as they come, go and change. The screen spans them all,
// its origin at the layout's top-left corner.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "win16/host/wayland/connection/wayland_connection.h"
#include "win16/types.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace win16::host {

class Outputs;

struct Output {
    Outputs* owner = nullptr;
    uint32_t global_name = 0;
    wl_output* output = nullptr;
    zxdg_output_v1* logical = nullptr;
    RECT rect{};         // in the compositor's layout, logical pixels
    bool ready = false;  // the compositor has described it

    // What the compositor is telling, taken at its done.
    struct Told {
        int x = 0, y = 0, mode_width = 0, mode_height = 0, scale = 1;
        int logical_x = 0, logical_y = 0, logical_width = 0, logical_height = 0;
        bool rotated = false, has_logical = false;
    } told;
};

// The outputs as the platform sees them: the screen's size and each output's rectangle on it.
struct OutputLayout {
    int width = 0;
    int height = 0;
    std::vector<RECT> monitors;  // in the order of Outputs::All(), screen coordinates
};
bool operator==(const OutputLayout& a, const OutputLayout& b);

class Outputs {
public:
    // changed runs after an output has been described anew or has gone.
    Outputs(const WaylandConnection& connection, std::function<void()> changed);
    ~Outputs();
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;

    // The registry's announcements; false for a global that is no output.
    bool Added(const WaylandConnection::Global& global);
    bool Removed(uint32_t name);

    // The described outputs.
    std::vector<const Output*> All() const;
    OutputLayout Layout() const;
    // Where an output's top-left corner lies on the screen.
    POINT ScreenOrigin(const Output& output) const;

    void Done(Output& output);

private:
    void Add(const WaylandConnection::Global& global);
    POINT LayoutOrigin() const;

    const WaylandConnection& connection_;
    zxdg_output_manager_v1* manager_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::function<void()> changed_;
};

}  // namespace win16::host
