#include "win16/core/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace win16 {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

class Attributes {
public:
    // Inherited handlers are gone after exec anyway; an ignored signal or a blocked one would stay.
    Attributes()
    {
        posix_spawnattr_init(&attributes_);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~Attributes() { posix_spawnattr_destroy(&attributes_); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    const posix_spawnattr_t* Get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Every descriptor above the standard three is closed in the child but the kept ones: one opened
// without close-on-exec (a display's connection, a lock, a pipe) must not reach another program by
// accident.
void KeepOnly(const std::vector<int>& kept, posix_spawn_file_actions_t* actions)
{
    const int last_kept = kept.empty() ? STDERR_FILENO : *std::max_element(kept.begin(), kept.end());
    for (int fd = STDERR_FILENO + 1; fd <= last_kept; ++fd) {
        if (std::find(kept.begin(), kept.end(), fd) != kept.end())
            posix_spawn_file_actions_adddup2(actions, fd, fd);  // onto itself: close-on-exec cleared
        else
            posix_spawn_file_actions_addclose(actions, fd);
    }
    posix_spawn_file_actions_addclosefrom_np(actions, last_kept + 1);
}

}  // namespace

pid_t Spawn(const SpawnOptions& options)
{
    if (options.argv.empty())
        throw std::invalid_argument("no program to start");
    for (int fd : options.kept_descriptors) {
        if (fd <= STDERR_FILENO)
            throw std::invalid_argument("the standard descriptors are given as files, not kept");
    }
    std::vector<std::string> words = options.argv;
    std::vector<std::string> environment = options.environment.value_or(std::vector<std::string>{});
    const std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(environment);

    FileActions actions;
    if (options.input)
        posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, options.input->c_str(), O_RDONLY, 0);
    if (options.output) {
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, options.output->c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
    }
    KeepOnly(options.kept_descriptors, actions.Get());
    const Attributes attributes;
    pid_t pid = -1;
    char* const* child_environment = options.environment ? envp.data() : environ;
    const int error = options.search_path
                          ? posix_spawnp(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), child_environment)
                          : posix_spawn(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), child_environment);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start " + options.argv[0]);
    return pid;
}

}  // namespace win16
