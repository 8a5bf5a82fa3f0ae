/*
 * Writes the properties by which a window manager knows and treats a window: identity, protocols,
 * hints, icon, title, owner and size. The constructor interns the atoms once, and the methods
 * share them without remembering anything about a window. IsDeleteRequest works the other way
 * round and recognises the message that managers send because Describe announced the protocol.
 */
#include "win16/host/x11/wm_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>

#include "win16/core/windows1252.h"

namespace win16::host {

namespace {

constexpr char kInstanceName[] = "tobrinel";
constexpr char kClassName[] = "Tobrinel";

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; only the decorations count.
constexpr long kMotifDecorationsFlag = 1L << 1;

// False creates an atom the server does not have yet, so the result can be used even when no
// manager knows the name.
Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Format-32 properties travel as longs, whatever their width on this machine.
void ChangeLongs(Display* display, Window window, Atom property, Atom type, const long* data, size_t count)
{
    // The count is in elements, not bytes. Xlib reads a long for each one and sends 32 bits of it,
    // so an array of 32-bit integers would be misread where long has 64 bits.
    XChangeProperty(display, window, property, type, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data),
                    static_cast<int>(count));
}

void SetClientMachine(Display* display, Window window)
{
    // The extra byte is never offered to gethostname, so the name stays terminated even when it
    // fills the rest.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return;
    char* names[] = {host};
    XTextProperty property;
    if (XStringListToTextProperty(names, 1, &property) == 0)
        return;
    XSetWMClientMachine(display, window, &property);
    XFree(property.value);
}

}  // namespace

WmProperties::WmProperties(Display* display)
    : display_(display),
      utf8_string_(Intern(display, "UTF8_STRING")),
      net_wm_name_(Intern(display, "_NET_WM_NAME")),
      net_wm_icon_name_(Intern(display, "_NET_WM_ICON_NAME")),
      net_wm_icon_(Intern(display, "_NET_WM_ICON")),
      net_wm_pid_(Intern(display, "_NET_WM_PID")),
      net_wm_window_type_(Intern(display, "_NET_WM_WINDOW_TYPE")),
      net_wm_window_type_dialog_(Intern(display, "_NET_WM_WINDOW_TYPE_DIALOG")),
      net_wm_state_(Intern(display, "_NET_WM_STATE")),
      net_wm_state_modal_(Intern(display, "_NET_WM_STATE_MODAL")),
      motif_wm_hints_(Intern(display, "_MOTIF_WM_HINTS")),
      wm_protocols_(Intern(display, "WM_PROTOCOLS")),
      wm_delete_window_(Intern(display, "WM_DELETE_WINDOW"))
{
}

void WmProperties::Describe(Window window, const WindowIcon& icon) const
{
    // XClassHint wants pointers to writable characters, hence the local copies; they only have to
    // last for the call.
    std::string instance = kInstanceName;
    std::string class_name = kClassName;
    XClassHint class_hint{instance.data(), class_name.data()};
    XSetClassHint(display_, window, &class_hint);

    // A process id means something only together with its machine, so the host name is set along
    // with it.
    const long pid = getpid();
    ChangeLongs(display_, window, net_wm_pid_, XA_CARDINAL, &pid, 1);
    SetClientMachine(display_, window);

    // With this protocol announced, a manager asks for the close by message; without it, closing
    // the window may cut the whole connection.
    Atom protocols[] = {wm_delete_window_};
    XSetWMProtocols(display_, window, protocols, 1);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display_, window, &hints);

    // The flag marks the third field as valid, and its 0 asks for no decorations.
    const std::array<long, 5> motif = {kMotifDecorationsFlag, 0, 0, 0, 0};
    ChangeLongs(display_, window, motif_wm_hints_, motif_wm_hints_, motif.data(), motif.size());

    const long type = static_cast<long>(net_wm_window_type_dialog_);
    ChangeLongs(display_, window, net_wm_window_type_, XA_ATOM, &type, 1);

    // The icon comes last, so one that is empty or of the wrong size costs only the icon property.
    if (icon.width <= 0 || icon.height <= 0 || icon.argb.size() != static_cast<size_t>(icon.width) * icon.height)
        return;
    std::vector<long> data;
    data.reserve(icon.argb.size() + 2);
    data.push_back(icon.width);
    data.push_back(icon.height);
    // Each 32-bit pixel is widened to a long here, as ChangeLongs needs. A 16 by 16 icon makes 2 +
    // 256 = 258 elements.
    data.insert(data.end(), icon.argb.begin(), icon.argb.end());
    ChangeLongs(display_, window, net_wm_icon_, XA_CARDINAL, data.data(), data.size());
}

void WmProperties::SetTitle(Window window, std::string_view windows1252) const
{
    std::string utf8 = Utf8FromWindows1252(windows1252);
    for (const Atom property : {net_wm_name_, net_wm_icon_name_})
        XChangeProperty(display_, window, property, utf8_string_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    // Older managers read WM_NAME, which holds Latin-1 or compound text.
    char* list[] = {utf8.data()};
    XTextProperty legacy;
    // Only negative results are errors. A positive one counts characters that could not be
    // converted, and the property is still filled in and used.
    if (Xutf8TextListToTextProperty(display_, list, 1, XStdICCTextStyle, &legacy) < Success)
        return;
    XSetWMName(display_, window, &legacy);
    XSetWMIconName(display_, window, &legacy);
    XFree(legacy.value);
}

// Belongs before the window is mapped: afterwards the manager keeps _NET_WM_STATE itself and
// expects requests for changes as messages. Either branch replaces the whole state, so other
// states in the property are lost.
void WmProperties::SetOwner(Window window, Window owner, bool modal) const
{
    XSetTransientForHint(display_, window, owner);
    if (modal) {
        const long state = static_cast<long>(net_wm_state_modal_);
        ChangeLongs(display_, window, net_wm_state_, XA_ATOM, &state, 1);
    } else {
        XDeleteProperty(display_, window, net_wm_state_);
    }
}

void WmProperties::SetGeometry(Window window, int x, int y, int width, int height) const
{
    XSizeHints hints{};
    // The position is marked as the user's choice as well as the program's, which managers
    // commonly respect instead of placing the window themselves.
    hints.flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    // Equal minimum and maximum tell the manager that the user may not resize the window. They
    // have to be set again for each new size, or the manager may hold the window to the old one.
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display_, window, &hints);
}

bool WmProperties::IsDeleteRequest(const XEvent& event) const
{
    // The type is tested first because the xclient fields mean something only in a ClientMessage,
    // and the format before data.l is read as longs.
    return event.type == ClientMessage && event.xclient.message_type == wm_protocols_ &&
           event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == wm_delete_window_;
}

}  // namespace win16::host
