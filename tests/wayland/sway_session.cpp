/*
 * Runs one private sway per test inside a prepared root tree, and client programs against it.
 * InTree turns a command into a chain of unshare, mounts and chroot; the constructor launches sway
 * through it, and Start launches clients, with Run and Screenshot built on Start. The test's
 * temporary folder ties them together: it is bound to /run/tobr and holds the configuration,
 * sockets, logs and screenshots, so each of these has one path outside the tree and another
 * inside.
 */
#include "sway_session.h"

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

// Must equal the ids given to chroot --userspec in InTree, since the folder is handed to this user
// with mode 0700.
constexpr uid_t kTester = 4242;  // the tree's user, made by scripts/wayland_root.sh
constexpr auto kSwayStarts = 20s;
constexpr auto kToolEnds = 20s;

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
    // The steps are joined with &&, so a failed mount keeps the command from starting. exec puts
    // the command in the shell's place, so its exit status is the one the caller sees.
    std::string script = "mount --bind /dev " + root + "/dev && mount --bind /dev/shm " + root +
                         "/dev/shm && mount -t proc proc " + root + "/proc && mount --bind " + folder + " " + root +
                         "/run/tobr && exec chroot --userspec=4242:4242 " + root +
                         " env -i HOME=/home/tester PATH=/usr/bin:/bin XDG_RUNTIME_DIR=/run/tobr WAYLAND_DISPLAY=wayland-1"
                         " WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \"$@\"";
    // The last sh becomes $0 of the script, so the command's own words start at $1 and reach "$@"
    // without being split again.
    std::vector<std::string> argv = {"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

}  // namespace

std::optional<std::string> SwayUnavailable()
{
    if (geteuid() != 0)
        return "the Wayland tests run sway in a chroot, which needs root";
    const std::string root = TreeRoot();
    if (access((root + "/usr/bin/sway").c_str(), X_OK) != 0 || !std::filesystem::is_directory(root + "/run/tobr"))
        return "no sway tree at " + root + " (scripts/wayland_root.sh makes it)";
    return std::nullopt;
}

SwaySession::SwaySession(const std::vector<std::string>& config, int outputs)
    : dir_(std::make_unique<TempDir>("wayland"))
{
    const std::string& folder = dir_->Path();
    {
        // The inner scope closes the file, so its lines are written out before sway starts.
        std::ofstream file(folder + "/sway.conf");
        // No background program and no X server: the test starts what it wants to see.
        file << "swaybg_command -\nxwayland disable\n";
        for (const std::string& line : config)
            file << line << "\n";
    }
    if (chown(folder.c_str(), kTester, kTester) != 0 || chmod(folder.c_str(), 0700) != 0)
        throw std::runtime_error("cannot hand " + folder + " to the tree's user");
    sway_ = std::make_unique<ChildProcess>(
        InTree(folder, {"env", "WLR_HEADLESS_OUTPUTS=" + std::to_string(outputs), "sway", "-c", "/run/tobr/sway.conf"}),
        std::vector<std::string>{}, folder + "/sway.log");
    // The wait ends when both the IPC and the Wayland socket exist, or early when sway has exited;
    // the check below asks Running again to tell the two apart.
    const bool listening = Eventually(
        [&] {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().filename().string().starts_with("sway-ipc."))
                    return std::filesystem::exists(Socket());
            return !sway_->Running();
        },
        kSwayStarts);
    if (!listening || !sway_->Running())
        throw std::runtime_error("sway did not start: " + ReadFile(folder + "/sway.log"));
}

SwaySession::~SwaySession()
{
    sway_.reset();
    dir_.reset();
}

std::unique_ptr<ChildProcess> SwaySession::Start(const std::vector<std::string>& command, const std::string& name) const
{
    std::string ipc;
    for (const auto& entry : std::filesystem::directory_iterator(dir_->Path()))
        if (entry.path().filename().string().starts_with("sway-ipc."))
            ipc = "/run/tobr/" + entry.path().filename().string();
    // env -i in InTree clears the environment, so SWAYSOCK has to be set by a second env inside
    // the tree.
    std::vector<std::string> with_ipc = {"env", "SWAYSOCK=" + ipc};
    with_ipc.insert(with_ipc.end(), command.begin(), command.end());
    return std::make_unique<ChildProcess>(InTree(dir_->Path(), with_ipc), std::vector<std::string>{},
                                          dir_->Path() + "/" + name + ".log");
}

std::optional<int> SwaySession::Run(const std::vector<std::string>& command) const
{
    return Start(command, command.front())->WaitForExit(kToolEnds);
}

win16::Surface SwaySession::Screenshot() const
{
    const std::string name = "shot-" + std::to_string(shots_++) + ".png";
    // A run that timed out gives nullopt, which also differs from 0, so it yields an empty surface
    // too.
    if (Run({"grim", "/run/tobr/" + name}) != 0)
        return {};
    try {
        win16::Surface shot = win16::host::ReadPng(dir_->Path() + "/" + name);
        std::filesystem::remove(dir_->Path() + "/" + name);
        return shot;
    } catch (const win16::host::PngError&) {
        return {};
    }
}

void SwaySession::Kill() { sway_.reset(); }

}  // namespace tobr::testing
