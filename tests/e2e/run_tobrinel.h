#pragma once
// Runs the tobrinel binary in a private temporary directory: standard input from a text, standard
// output and error captured, XDG_CONFIG_HOME pointed into the directory so no run touches the
// user's own configuration.
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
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

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
