/*
 * Runs one private compositor per test, sway or cage, inside a prepared root tree, and client
 * programs against it. The factories Sway and Cage differ in the command, the socket name and
 * whether an IPC socket is expected; the private constructor does the rest: it has the command
 * made, hands over the folder, launches and waits. Start runs a client through the same InTree
 * chain, and Run and Screenshot build on it. Everything meets in the temporary folder, which the
 * tree sees as /run/tobr.
 */
#include "tree_compositor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "win16/host/headless/png_file.h"
#include "x11/polling.h"

namespace tobr::testing {

namespace {

using namespace std::chrono_literals;

constexpr uid_t kTester = 4242;  // the tree's user, made by scripts/wayland_root.sh
constexpr auto kCompositorStarts = 20s;
constexpr auto kToolEnds = 20s;

// A variable that is set but empty counts as unset.
std::string TreeRoot()
{
    const char* root = std::getenv("TOBR_WAYLAND_ROOT");
    return root != nullptr && *root != '\0' ? root : "/var/cache/tobrinel/trixie";
}

// The command in the tree as its user, with folder as its runtime folder: a mount namespace of its
// own holds the tree's /dev, /proc and runtime folder, so nothing outlives it.
std::vector<std::string> InTree(const std::string& folder, const std::vector<std::string>& command)
{
    const std::string root = TreeRoot();
    // The folder is bound over /run/tobr, so a file written there by a tree program shows up in
    // the test's folder at once. WAYLAND_DISPLAY is left out because its value depends on the
    // compositor; Start adds it for clients.
    std::string script = "mount --bind /dev " + root + "/dev && mount --bind /dev/shm " + root +
                         "/dev/shm && mount -t proc proc " + root + "/proc && mount --bind " + folder + " " + root +
                         "/run/tobr && exec chroot --userspec=4242:4242 " + root +
                         " env -i HOME=/home/tester PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR=/run/tobr"
                         " WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \"$@\"";
    std::vector<std::string> argv = {"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

}  // namespace

std::optional<std::string> TreeUnavailable()
{
    if (geteuid() != 0)
        return "the Wayland tests run sway in a chroot, which needs root";
    const std::string root = TreeRoot();
    // Stops at the first program that is absent, so the message names just that one.
    for (const char* program : {"sway", "cage", "grim", "wtype", "wlrctl", "swaylock", "swaybg"})
        if (access((root + "/usr/bin/" + program).c_str(), X_OK) != 0)
            return "no Wayland test tree with " + std::string(program) + " at " + root +
                   " (scripts/wayland_root.sh makes it)";
    if (!std::filesystem::is_directory(root + "/run/tobr"))
        return "no runtime folder in the tree at " + root + " (scripts/wayland_root.sh makes it)";
    return std::nullopt;
}

std::unique_ptr<TreeCompositor> TreeCompositor::Sway(const std::vector<std::string>& config, int outputs)
{
    // Runs inside the constructor, once the folder exists. Capturing config and outputs by
    // reference is fine because the constructor does not keep the function. The file closes on
    // return, before sway is launched.
    auto command = [&](const std::string& folder) {
        std::ofstream file(folder + "/sway.conf");
        // No background program and no X server: the test starts what it wants to see.
        file << "swaybg_command -\nxwayland disable\n";
        for (const std::string& line : config)
            file << line << "\n";
        return std::vector<std::string>{"env", "WLR_HEADLESS_OUTPUTS=" + std::to_string(outputs), "sway", "-c",
                                        "/run/tobr/sway.conf"};
    };
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<TreeCompositor>(new TreeCompositor(command, "wayland-1", true));
}

std::unique_ptr<TreeCompositor> TreeCompositor::Cage()
{
    // cage ends with its program; this one outlives any test.
    auto command = [](const std::string&) { return std::vector<std::string>{"cage", "--", "sleep", "600"}; };
    return std::unique_ptr<TreeCompositor>(new TreeCompositor(command, "wayland-0", false));
}

TreeCompositor::TreeCompositor(const std::function<std::vector<std::string>(const std::string& folder)>& command,
                               const std::string& socket, bool ipc)
    : dir_(std::make_unique<TempDir>("wayland")), socket_(socket)
{
    const std::string& folder = dir_->Path();
    // Comes before the launch because making the command may also write files that the compositor
    // reads at its start, as Sway does.
    const std::vector<std::string> argv = command(folder);
    if (chown(folder.c_str(), kTester, kTester) != 0 || chmod(folder.c_str(), 0700) != 0)
        throw std::runtime_error("cannot hand " + folder + " to the tree's user");
    compositor_ =
        std::make_unique<ChildProcess>(InTree(folder, argv), std::vector<std::string>{}, folder + "/compositor.log");
    // sway takes its IPC socket a moment after the Wayland one, and swaymsg needs it.
    const bool ready = Eventually(
        [&] {
            // An exited compositor ends the wait at once instead of using up the 20 seconds. With
            // ipc false the Wayland socket alone is enough; waiting for an IPC socket from cage
            // would run into the timeout.
            return !compositor_->Running() || (std::filesystem::exists(Socket()) && (!ipc || !IpcSocket().empty()));
        },
        kCompositorStarts);
    if (!ready || !compositor_->Running())
        throw std::runtime_error(argv[0] + " did not start: " + ReadFile(folder + "/compositor.log"));
}

TreeCompositor::~TreeCompositor()
{
    // The compositor goes first, while the folder with its sockets and log is still there.
    compositor_.reset();
    dir_.reset();
}

// Gives the bare file name, not a path, because the folder is called differently inside the tree.
// The name is matched by its prefix, and it is looked up afresh on each call.
std::string TreeCompositor::IpcSocket() const
{
    for (const auto& entry : std::filesystem::directory_iterator(dir_->Path()))
        if (entry.path().filename().string().starts_with("sway-ipc."))
            return entry.path().filename().string();
    return "";
}

std::unique_ptr<ChildProcess> TreeCompositor::Start(const std::vector<std::string>& command,
                                                    const std::string& name) const
{
    // Set by an env inside the tree, as the env -i in InTree would drop anything set outside.
    std::vector<std::string> with_ipc = {"env", "SWAYSOCK=/run/tobr/" + IpcSocket(), "WAYLAND_DISPLAY=" + socket_};
    with_ipc.insert(with_ipc.end(), command.begin(), command.end());
    return std::make_unique<ChildProcess>(InTree(dir_->Path(), with_ipc), std::vector<std::string>{},
                                          dir_->Path() + "/" + name + ".log");
}

std::optional<int> TreeCompositor::Run(const std::vector<std::string>& command) const
{
    // The log is named after the program, so command must not be empty. The ChildProcess is a
    // temporary that lasts until the wait has returned.
    return Start(command, command.front())->WaitForExit(kToolEnds);
}

win16::Surface TreeCompositor::Screenshot(const std::string& output) const
{
    // The counter rises even when a shot fails, so a name is not used twice: shot-0.png, then
    // shot-1.png.
    const std::string name = "shot-" + std::to_string(shots_++) + ".png";
    std::vector<std::string> grim = {"grim"};
    if (!output.empty())
        grim.insert(grim.end(), {"-o", output});
    grim.push_back("/run/tobr/" + name);
    // Covers a failure status and a timeout alike, since nullopt also differs from 0.
    if (Run(grim) != 0)
        return {};
    try {
        win16::Surface shot = win16::host::ReadPng(dir_->Path() + "/" + name);
        std::filesystem::remove(dir_->Path() + "/" + name);
        return shot;
    } catch (const win16::host::PngError&) {
        return {};
    }
}

// The folder stays, so files in it can still be read afterwards; the destructor's own reset then
// finds nothing left to end.
void TreeCompositor::Kill() { compositor_.reset(); }

}  // namespace tobr::testing
