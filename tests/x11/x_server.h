#pragma once
// A private Xvfb for one test, and the tobrinel program run against it. Both are killed when the
// fixture is done with them, whatever state they are in.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tobr::testing {

// A child process, argv[0] looked up in PATH, its output (standard output and error) in a file and
// no descriptor of ours but the kept ones; killed and reaped when dropped.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extra_environment,
                 const std::string& output_path, const std::vector<int>& kept_descriptors = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once the child has exited within the time, nothing if it is still running
    // (or was ended by a signal).
    std::optional<int> WaitForExit(std::chrono::milliseconds within);
    bool Running();
    pid_t Pid() const { return pid_; }
    void Signal(int signal) const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

// A file's bytes (what the program wrote, its output); empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Whether PATH has the program: a machine without a peer the test needs skips it instead of failing.
bool InstalledInPath(const std::string& program);
// Whether Xvfb can be started: a machine without it skips the X11 tests instead of failing them.
bool XvfbInstalled();

// Xvfb on the first free display it finds, 640x480 at 24 bits (or the depth asked for), optionally
// with openbox managing its windows.
class XServer {
public:
    enum class Manager { Nothing, Openbox };
    explicit XServer(Manager manager = Manager::Nothing, int depth = 24);
    ~XServer();

    const std::string& Name() const { return name_; }  // ":N"
    Display* Connection() const { return display_; }
    // Ends the server (and the manager) now, as a crash or a logout would; the connection is gone.
    void Kill();

private:
    void StartOpenbox();

    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> manager_;
    std::string name_;
    Display* display_ = nullptr;
};

}  // namespace tobr::testing
