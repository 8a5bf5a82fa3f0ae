// The virtual screen: a script for input, the picture under the saver drawn or read from a PNG,
// snapshots and a recording for output.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "win16/host/display.h"
#include "win16/host/headless/default_picture.h"
#include "win16/host/headless/gif_encoder.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/headless/png_file.h"
#include "win16/program/default_picture_labels.h"
#include "win16/program/program_host.h"
#include "win16/user/present.h"

namespace win16::program {

namespace {

struct Prepared {
    std::unique_ptr<host::ScriptSource> script;
    // The wallpaper under the saver, painted into the screen a row at a time, and again where a window
    // leaves the screen bare with no saved bits: a list of fills or the picture the user gave.
    host::WallpaperPainter wallpaper;
};

// A picture asked for must have somewhere to go; finding out after a long run would lose it.
void CheckWritableDirectory(const std::string& file)
{
    std::filesystem::path directory = std::filesystem::path(file).parent_path();
    if (directory.empty())
        directory = ".";
    if (!std::filesystem::is_directory(directory) || ::access(directory.c_str(), W_OK) != 0)
        throw std::runtime_error("cannot write '" + file + "': no writable directory '" + directory.string() + "'");
}

// Everything that can fail on bad input, checked before the module starts.
Prepared Prepare(const ProgramOptions& options)
{
    if (options.snapshot_path)
        CheckWritableDirectory(*options.snapshot_path);
    using namespace win16::host;
    const ScreenSize screen{options.screen_width, options.screen_height};
    Prepared prepared;
    if (!options.script_path) {
        prepared.script = SecondsScript(options.seconds);
    } else {
        prepared.script = OpenScript(*options.script_path, screen);
    }
    if (options.desktop_path) {
        prepared.wallpaper.rows = [picture = ReadPng(*options.desktop_path), width = screen.width](int y, COLORREF* row) {
            TilePictureRow(picture, width, y, row);
        };
    } else {
        DefaultPicture picture = MakeDefaultPicture(screen.width, screen.height);
        prepared.wallpaper.over = [labels = std::move(picture.labels)](HDC hdc) { DrawPictureLabels(hdc, labels); };
        prepared.wallpaper.rows = [picture = std::move(picture)](int y, COLORREF* row) { picture.PaintRow(y, row); };
    }
    return prepared;
}

host::HeadlessOutputs OutputsOf(const ProgramOptions& options)
{
    host::HeadlessOutputs outputs;
    outputs.snapshot_path = options.snapshot_path;
    outputs.record_path = options.record_path;
    if (!options.script_path)
        outputs.used_up_message = "the module is still running after the wake-up key; ending it";
    return outputs;
}

class HeadlessProgramHost final : public ProgramHost {
public:
    HeadlessProgramHost(const ProgramOptions& options, Prepared prepared)
        : width_(options.screen_width), height_(options.screen_height), wallpaper_(std::move(prepared.wallpaper)),
          host_(std::move(prepared.script), OutputsOf(options))
    {
    }

    host::Host& Shown() override { return host_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void ShowFirstScreen() override
    {
        host::SetWallpaper(std::move(wallpaper_));
        // The screen as the module finds it is the recording's first picture.
        try {
            user::PresentFrame();
        } catch (const host::GifError& error) {
            throw StartError(error.what());
        }
    }

    void Finish() override { host_.Finish(); }

private:
    int width_;
    int height_;
    host::WallpaperPainter wallpaper_;
    host::HeadlessHost host_;
};

}  // namespace

std::unique_ptr<ProgramHost> MakeHeadlessHost(const ProgramOptions& options)
{
    Prepared prepared;
    try {
        prepared = Prepare(options);
    } catch (const std::exception& error) {
        throw StartError(error.what());
    }
    return std::make_unique<HeadlessProgramHost>(options, std::move(prepared));
}

}  // namespace win16::program
