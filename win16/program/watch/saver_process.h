#pragma once
// The saver the watcher starts: one child process at a time, its exit noticed through SIGCHLD.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace win16::program {

// How a saver ended: the signal that killed it (SIGKILL, SIGSEGV...), or 0 when it exited.
struct SaverEnd {
    int signal = 0;
};

class SaverProcess {
public:
    SaverProcess() = default;
    ~SaverProcess();
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    // Starts argv, which inherits none of the watcher's blocked signals or descriptors; false (and a
    // line on standard error) when it cannot.
    bool Start(const std::vector<std::string>& argv);
    bool Running() const { return pid_ > 0; }
    // Reaps the child when it has exited: how it ended, nothing while it runs.
    std::optional<SaverEnd> Reap();
    // Asks the child to end (SIGTERM) and waits for it, killing it when it does not end in time.
    void End();

private:
    pid_t pid_ = -1;
};

}  // namespace win16::program
