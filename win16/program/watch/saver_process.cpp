#include "win16/program/watch/saver_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace win16::program {

namespace {

constexpr int kEndWithinMs = 3000;
constexpr int kEndCheckMs = 20;

}  // namespace

SaverProcess::~SaverProcess() { End(); }

bool SaverProcess::Start(const std::vector<std::string>& argv)
{
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, pointers[0], nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "tobrinel: cannot start the saver %s: %s\n", argv[0].c_str(), std::strerror(error));
        return false;
    }
    pid_ = pid;
    return true;
}

bool SaverProcess::Reap()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped != pid_ && !(reaped < 0 && errno == ECHILD))
        return false;
    pid_ = -1;
    return true;
}

void SaverProcess::End()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    for (int waited_ms = 0; waited_ms < kEndWithinMs; waited_ms += kEndCheckMs) {
        if (Reap())
            return;
        const timespec pause{0, kEndCheckMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace win16::program
