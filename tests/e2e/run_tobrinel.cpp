/*
 * Starts a program as a child process, waits for it and returns its exit status and everything it
 * printed. Input and output pass through files in the caller's temporary directory, so runs that
 * share a directory must not overlap. The child gets the caller's environment with its home and
 * configuration moved into that directory and without DISPLAY. The directory and all that is left
 * in it go away with the TempDir object.
 */
#include "run_tobrinel.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TempDir::TempDir()
{
    // mkdtemp replaces the six X characters in place with a unique ending, so it needs a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tobr-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    // Replaces an existing file. Any subdirectory in the name must already exist.
    std::ofstream(File(name), std::ios::binary) << bytes;
}

ProgramRun RunTobrinel(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input)
{
    return RunProgram(TOBRINEL_BINARY, dir, arguments, input);
}

ProgramRun RunProgram(const std::string& program, const TempDir& dir, const std::vector<std::string>& arguments,
                      const std::string& input)
{
    const std::string in_path = dir.File(".stdin");
    const std::string out_path = dir.File(".stdout");
    const std::string err_path = dir.File(".stderr");
    dir.Write(".stdin", input);

    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv only points into the strings of words, so words must be complete before this loop and
    // unchanged until the spawn. The same holds for environment and envp.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + dir.File("config"), "HOME=" + dir.Path()};
    // Everything else is passed on, so a variable a test sets with setenv reaches the program.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // Without DISPLAY the program picks the headless host, which these runs are about.
        if (!entry.starts_with("XDG_CONFIG_HOME=") && !entry.starts_with("HOME=") && !entry.starts_with("DISPLAY="))
            environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With files in place of pipes, the child cannot block on a full pipe while this process does
    // nothing but wait for it.
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must be a path. Descriptors not marked
    // close-on-exec stay open in the child, which is how a pipe end can be handed over by number.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    // A child killed by a signal has no exit status, and the -1 stays.
    if (WIFEXITED(wait_status))
        run.status = WEXITSTATUS(wait_status);
    run.out = ReadFile(out_path);
    run.err = ReadFile(err_path);
    // Removed so that the directory holds only what the test and the program put there.
    std::filesystem::remove(in_path);
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return run;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A line end at the very end adds no empty line, but empty lines in between are kept:
    // "a\n\nb\n" gives "a", "" and "b". An empty text gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
