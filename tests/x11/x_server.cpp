/*
 * Runs a private Xvfb for a test, with openbox on request, and looks after the processes behind
 * it. XServer starts the server through ChildProcess, reads its display number from a pipe,
 * connects, and only then starts the manager, which needs that name. ChildProcess records in one
 * flag whether its child has been reaped, and its signals, waits and clean-up depend on that flag.
 * Timed waits go through Eventually, except the pipe, which is polled against its own deadline.
 */
#include "x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "polling.h"

#include "win16/core/spawn.h"

extern char** environ;

namespace tobr::testing {

namespace {

constexpr auto kServerStart = std::chrono::seconds(20);
constexpr auto kManagerStart = std::chrono::seconds(20);

// Whether the manager has taken the window into its care: it reparents every window it manages
// into a frame of its own.
bool Reparented(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return false;
    // Xlib allocates the list of children and the caller frees it; for a window without children
    // it is null.
    if (children != nullptr)
        XFree(children);
    // The probe is made directly under the root, so any other parent means that a manager has put
    // it into a frame.
    return parent != root;
}

// The program's windows come and go while a test looks at them; a window gone between listing and
// reading is no failure of the test's own. Anything else is.
XErrorHandler g_default_handler = nullptr;
int IgnoreVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    return g_default_handler != nullptr ? g_default_handler(display, error) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extra_environment,
                           const std::string& output_path, const std::vector<int>& kept_descriptors)
{
    std::vector<std::string> environment = extra_environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // The name keeps its '=', so an extra "HOME=/x" replaces "HOME=/root" but not
        // "HOMEDIR=/y". For an entry without '=', npos + 1 wraps to 0 and the name is empty; every
        // extra starts with that, so the entry is dropped as soon as there is one extra.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& extra : extra_environment)
            replaced = replaced || extra.starts_with(name);
        if (!replaced)
            environment.push_back(entry);
    }
    pid_ = win16::Spawn({.argv = argv,
                         .search_path = true,
                         .environment = std::move(environment),
                         .input = "/dev/null",
                         .output = output_path,
                         .kept_descriptors = kept_descriptors});
}

ChildProcess::~ChildProcess()
{
    // Once the child is reaped its id may belong to another process, so nothing may be sent to it
    // any more.
    if (reaped_)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
}

void ChildProcess::Signal(int signal) const
{
    if (!reaped_)
        kill(pid_, signal);
}

bool ChildProcess::Running()
{
    if (reaped_)
        return false;
    // Without blocking, waitpid gives 0 while the child runs and its id once, when it has ended.
    // That one call reaps it and fills status_, so the flag must be set here for later calls.
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
        reaped_ = true;
    return !reaped_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds within)
{
    Eventually([this] { return !Running(); }, within);
    // A child ended by a signal gives nothing, just like one still running; Running() tells the
    // two apart.
    if (!reaped_ || !WIFEXITED(status_))
        return std::nullopt;
    return WEXITSTATUS(status_);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool InstalledInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string folder(folders.substr(0, colon));
        // Empty entries of PATH are skipped, not taken as the current folder.
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
}

bool XvfbInstalled() { return InstalledInPath("Xvfb"); }

XServer::XServer(Manager manager, int depth)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    // Xvfb keeps the write end and writes its display number there once it listens.
    try {
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                 "640x480x" + std::to_string(depth), "-nolisten", "tcp", "-noreset"},
                        std::vector<std::string>{}, "/dev/null", std::vector<int>{fds[1]});
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    // With our copy of the write end closed, an Xvfb that dies early ends the pipe: read gives 0
    // and the loop stops at once instead of waiting out kServerStart.
    close(fds[1]);
    std::string number;
    const auto until = std::chrono::steady_clock::now() + kServerStart;
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd readable{fds[0], POLLIN, 0};
        char c = 0;
        // The time left is worked out anew for each byte, so the deadline covers the whole number,
        // not each digit.
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0 || read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n')
        throw std::runtime_error("Xvfb did not report its display");
    // The newline proves that the number is complete: "12\n" becomes ":12", while a lone "1" cut
    // off by the deadline is refused above.
    number.pop_back();
    name_ = ":" + number;
    // The handler is one for the whole process, so it is set for the first server only. Setting it
    // again would return IgnoreVanishedWindows as the previous handler, and it would then call
    // itself without end.
    if (g_default_handler == nullptr)
        g_default_handler = XSetErrorHandler(IgnoreVanishedWindows);
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr)
        throw std::runtime_error("cannot connect to Xvfb on " + name_);
    if (manager == Manager::Openbox)
        StartOpenbox();
}

void XServer::StartOpenbox()
{
    manager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"}, std::vector<std::string>{"DISPLAY=" + name_},
                     "/dev/null");
    // It announces itself before it redirects the root's maps, so only a window it actually
    // manages shows that it is ready; a probe mapped too early is mapped again.
    const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    // Starting at the present time makes the first round map the probe at once; later rounds wait
    // 200 ms between attempts.
    auto remap = std::chrono::steady_clock::now();
    bool gone = false;
    const bool managed = Eventually(
        [&] {
            // A manager that has exited also ends the wait, so Eventually's true alone does not
            // mean success and gone is checked after it.
            gone = !manager_->Running();
            if (gone || Reparented(display_, probe))
                return true;
            if (std::chrono::steady_clock::now() >= remap) {
                XUnmapWindow(display_, probe);
                XMapWindow(display_, probe);
                XSync(display_, False);
                remap = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            }
            return false;
        },
        kManagerStart);
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    if (!managed || gone)
        throw std::runtime_error("openbox did not take the screen of " + name_);
}

void XServer::Kill()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
    // Cleared so that the destructor does not close the connection a second time.
    display_ = nullptr;
    manager_.reset();
    server_.reset();
}

XServer::~XServer()
{
    // The server itself goes after this body, when its member is destroyed, so the connection is
    // closed while Xvfb still runs.
    manager_.reset();
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

}  // namespace tobr::testing
