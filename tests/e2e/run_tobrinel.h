#pragma once
// Runs the tobrinel binary in a private temporary directory, which is also its working directory:
// standard input from a text, standard output and error captured, XDG_CONFIG_HOME pointed into the
// directory so no run touches the user's own configuration.
#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;      // the exit status, or -1 when the program did not exit normally
    int wait_status = 0;  // as waitpid gave it
    std::string out;
    std::string err;
};

// A soft resource limit the program starts with. A file-size limit comes with SIGXFSZ ignored, so
// that a write past it fails as a full disk does instead of killing the program.
struct StartLimit {
    int resource;
    rlim_t soft;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

ProgramRun RunTobrinel(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input = "");
// The same with another program, such as an installed copy of tobrinel.
ProgramRun RunProgram(const std::string& program, const TempDir& dir, const std::vector<std::string>& arguments,
                      const std::string& input = "");

// The same started in the background; Finish waits for its end. A run not finished is killed.
// Runs beside each other each need a directory of their own.
class StartedRun {
public:
    StartedRun(const std::string& program, const TempDir& dir, const std::vector<std::string>& arguments,
               const std::string& input = "", const std::vector<StartLimit>& limits = {});
    ~StartedRun();
    StartedRun(const StartedRun&) = delete;
    StartedRun& operator=(const StartedRun&) = delete;

    pid_t Pid() const { return pid_; }
    ProgramRun Finish();

private:
    const TempDir& dir_;
    pid_t pid_ = -1;
};

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
