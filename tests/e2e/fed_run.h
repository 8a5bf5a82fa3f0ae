#pragma once
// The program on a script fed through a FIFO, so it runs until the test lets it end; in a
// directory of its own, which is also its working directory.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "run_tobrinel.h"

class FedRun {
public:
    // The script and the ready notice are given ahead of the arguments.
    FedRun(const std::vector<std::string>& arguments, const std::vector<StartLimit>& limits = {});
    ~FedRun();
    FedRun(const FedRun&) = delete;
    FedRun& operator=(const FedRun&) = delete;

    // Whether its first window came on the screen.
    bool Shown() const;
    void Feed(const std::string& lines) const;
    // Feeds the rest, ends the script and waits for the end of the run.
    ProgramRun Finish(const std::string& rest);

    pid_t Pid() const { return run_->Pid(); }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    int feed_ = -1;
    int notice_ = -1;
    std::unique_ptr<StartedRun> run_;
};
