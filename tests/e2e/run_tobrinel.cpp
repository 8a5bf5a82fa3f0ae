/*
 * Starts a program with its standard streams tied to files in a TempDir, then collects its status
 * and output. The StartedRun constructor writes the input file, builds arguments and environment,
 * and forks; Finish waits, reads the captured files and removes them. RunTobrinel and RunProgram
 * do both steps in one call. Because output goes to files rather than pipes, a child that prints a
 * lot cannot block while the parent merely waits.
 */
#include "run_tobrinel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, so Finish still returns when the child
// failed before making its output files.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TempDir::TempDir()
{
    // mkdtemp overwrites the six X in place, so it needs a writable string that ends in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "tobr-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a child reads it. Folders in the name must exist already.
    std::ofstream(File(name), std::ios::binary) << bytes;
}

ProgramRun RunTobrinel(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input)
{
    return RunProgram(TOBRINEL_BINARY, dir, arguments, input);
}

ProgramRun RunProgram(const std::string& program, const TempDir& dir, const std::vector<std::string>& arguments,
                      const std::string& input)
{
    return StartedRun(program, dir, arguments, input).Finish();
}

// Keeps a reference to dir, which must therefore outlive the run.
StartedRun::StartedRun(const std::string& program, const TempDir& dir, const std::vector<std::string>& arguments,
                       const std::string& input, const std::vector<StartLimit>& limits)
    : dir_(dir)
{
    const std::string in_path = dir.File(".stdin");
    const std::string out_path = dir.File(".stdout");
    const std::string err_path = dir.File(".stderr");
    dir.Write(".stdin", input);

    // The vector owns the text that argv points into, so it is filled completely first: growing it
    // later could move the strings and leave the pointers dangling.
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Inherited entries with these names are skipped below, so the child sees each once. The '='
    // in the prefix keeps a variable such as HOMEPAGE from being taken for HOME.
    std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + dir.File("config"), "HOME=" + dir.Path()};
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

    // Between fork and exec only what is safe in a child of a threaded program.
    pid_ = fork();
    if (pid_ == 0) {
        for (const StartLimit& limit : limits) {
            rlimit now{};
            getrlimit(limit.resource, &now);
            // The hard limit stays as it was, so a soft limit above it makes setrlimit fail and
            // the child end with 127.
            now.rlim_cur = limit.soft;
            if (setrlimit(limit.resource, &now) != 0)
                _exit(127);
            // An ignored signal stays ignored across execve, whereas a handler would be reset.
            if (limit.resource == RLIMIT_FSIZE)
                signal(SIGXFSZ, SIG_IGN);
        }
        const int in = open(in_path.c_str(), O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(dir.Path().c_str()) != 0)
            _exit(127);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers
        // copied from the test process, which would otherwise be flushed twice.
        _exit(127);
    }
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + program);
}

StartedRun::~StartedRun()
{
    // Besides skipping a finished run, this keeps -1 from reaching kill, where it means every
    // process the user may signal.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

// Call it once: it gives up the pid and deletes the captured files after reading them.
ProgramRun StartedRun::Finish()
{
    ProgramRun run;
    waitpid(pid_, &run.wait_status, 0);
    pid_ = -1;
    // A child ended by a signal keeps status -1, and wait_status tells which signal it was.
    if (WIFEXITED(run.wait_status))
        run.status = WEXITSTATUS(run.wait_status);
    run.out = ReadFile(dir_.File(".stdout"));
    run.err = ReadFile(dir_.File(".stderr"));
    std::filesystem::remove(dir_.File(".stdin"));
    std::filesystem::remove(dir_.File(".stdout"));
    std::filesystem::remove(dir_.File(".stderr"));
    return run;
}

// A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b". Text after the last newline counts as a line, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
