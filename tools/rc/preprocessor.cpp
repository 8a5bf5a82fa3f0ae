/*
 * Runs the system's cpp as a child process and returns what it prints. The order matters: spawn,
 * close the parent's write end, read to the end, then wait for the child and judge its exit
 * status. Pipe and SpawnActions free their resources in destructors, which also covers the throws.
 */
#include "rc/preprocessor.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rc/diagnostic.h"

extern char** environ;

namespace rc {
namespace {

// Owns both descriptors; -1 marks one that is closed or was never opened.
class Pipe {
public:
    Pipe() {
        if (::pipe(fds_) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return fds_[0] >= 0; }
    int read_end() const { return fds_[0]; }
    int write_end() const { return fds_[1]; }
    void CloseRead() { Close(fds_[0]); }
    void CloseWrite() { Close(fds_[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0)
            ::close(fd);
        // Forgetting the number lets the destructor run after CloseWrite without closing a
        // descriptor twice.
        fd = -1;
    }
    int fds_[2] = {-1, -1};
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

std::string Preprocess(const std::string& scriptPath, const std::vector<std::string>& includeDirs) {
    const SourcePos where{BaseName(scriptPath), 0};
    // -undef keeps the host's own macros (such as "linux") from rewriting resource names.
    std::vector<std::string> args = {"cpp", "-undef", "-x", "c", "-DRC_INVOKED"};
    for (const auto& dir : includeDirs)
        args.push_back("-I" + dir);
    args.push_back(scriptPath);
    // Points into the strings of args, so args must stay unchanged until the spawn. The list ends
    // with a null pointer, as posix_spawnp requires.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    Pipe output;
    if (!output.ok())
        throw CompileError(where, std::string("cannot create a pipe: ") + std::strerror(errno));
    SpawnActions actions;
    // Sends only the child's standard output into the pipe; its error output stays where the
    // parent's goes.
    posix_spawn_file_actions_adddup2(actions.get(), output.write_end(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(actions.get(), output.read_end());

    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, "cpp", actions.get(), nullptr, argv.data(), environ);
    // While the parent holds a write end, read would not report the end of the data and the loop
    // below would hang.
    output.CloseWrite();
    if (spawnError != 0)
        throw CompileError(where, std::string("cannot run the preprocessor cpp: ") + std::strerror(spawnError));

    std::string text;
    char buffer[8192];
    for (;;) {
        // Reading comes before waitpid because a child with more output than the pipe holds blocks
        // until someone reads it.
        const ssize_t got = ::read(output.read_end(), buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw CompileError(where, "the preprocessor failed");
    return text;
}

}  // namespace rc
