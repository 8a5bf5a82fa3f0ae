/*
 * Keeps the saver settings of an X server as one line of text in the user's runtime directory, in
 * a file named after the display. The constructor settles the path; without an absolute
 * XDG_RUNTIME_DIR it stays empty, and the other methods then touch no file.
 */
#include "win16/program/watch/kept_server_settings.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "win16/core/replace_file.h"

namespace win16::program {

namespace {

// ":0.1", "host:0" and "unix/:0" as a file name: the screen number dropped, since the settings are
// the server's, and no slash.
std::string FileNameOf(std::string display)
{
    // The dot is sought from the last colon on, so a host name keeps its own: "my.host:0.1"
    // becomes "my.host:0".
    const size_t colon = display.rfind(':');
    if (const size_t dot = display.find('.', colon == std::string::npos ? 0 : colon); dot != std::string::npos)
        display.erase(dot);
    for (char& ch : display)
        if (ch == '/')
            ch = '_';
    return "tobrinel-saver-settings-" + display;
}

}  // namespace

KeptServerSettings::KeptServerSettings(Display* display)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        path_ = std::string(runtime) + "/" + FileNameOf(DisplayString(display));
}

std::optional<ServerSaverSettings> KeptServerSettings::Read() const
{
    if (path_.empty())
        return std::nullopt;
    std::ifstream in(path_);
    ServerSaverSettings kept;
    // All four values must parse; a short or damaged file counts as none.
    if (!(in >> kept.timeout_s >> kept.interval_s >> kept.prefer_blanking >> kept.allow_exposures))
        return std::nullopt;
    return kept;
}

bool KeptServerSettings::Write(const ServerSaverSettings& settings) const
{
    // Having nowhere to keep the settings is no failure; false means that replacing the file
    // failed.
    if (path_.empty())
        return true;
    std::ostringstream text;
    text << settings.timeout_s << ' ' << settings.interval_s << ' ' << settings.prefer_blanking << ' '
         << settings.allow_exposures << '\n';
    return static_cast<bool>(ReplaceFile(path_, text.str()));
}

void KeptServerSettings::Remove() const
{
    if (!path_.empty())
        unlink(path_.c_str());
}

}  // namespace win16::program
