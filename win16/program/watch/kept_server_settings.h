#pragma once
// The X server's own screen-saver settings, kept in the user's runtime folder ($XDG_RUNTIME_DIR)
// while the watcher has changed them. A watcher killed outright (SIGKILL) cannot put them back;
// the next watcher on that display finds them there and puts them back when it ends.
#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace win16::program {

struct ServerSaverSettings {
    int timeout_s = 0;
    int interval_s = 0;
    int prefer_blanking = 0;
    int allow_exposures = 0;

    bool operator==(const ServerSaverSettings&) const = default;
};

class KeptServerSettings {
public:
    // The file of the display the connection names, one per server (the screen number does not
    // count); none without a runtime folder, and then nothing is kept.
    explicit KeptServerSettings(Display* display);

    // What a watcher before this one kept, when its file is there and readable.
    std::optional<ServerSaverSettings> Read() const;
    // Replaces the file atomically; false when it cannot be written.
    bool Write(const ServerSaverSettings& settings) const;
    void Remove() const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace win16::program
