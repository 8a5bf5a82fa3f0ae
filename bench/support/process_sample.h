#pragma once
// The saver benchmarks measure a program from outside: started with its output dropped (and a
// descriptor of ours as its 3 when asked), read from /proc while it runs, killed at the end.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tobr::bench {

inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int out_fd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (out_fd >= 0)
        ::dup2(out_fd, 3);
    for (const std::string& e : environment)
        ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

inline void Stop(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

struct Sample {
    double cpu_ns = 0;
    double voluntary_switches = 0;
    double written_bytes = 0;
    double peak_rss_kb = 0;
};

inline double Field(const std::string& path, const std::string& key)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtod(line.c_str() + key.size(), nullptr);
    return 0;
}

// CPU time and sleeps that ended over all threads (schedstat, status), bytes written, VmHWM.
inline Sample Read(pid_t pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    Sample s;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task")) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        in >> ns;
        s.cpu_ns += ns;
        s.voluntary_switches += Field((task.path() / "status").string(), "voluntary_ctxt_switches:");
    }
    s.written_bytes = Field(proc + "/io", "wchar:");
    s.peak_rss_kb = Field(proc + "/status", "VmHWM:");
    return s;
}

// The program's samples at both ends of a window of time that starts now.
struct Measured {
    Sample before;
    Sample after;
    double seconds = 0;

    double PerSecond(double Sample::*field) const { return (after.*field - before.*field) / seconds; }
};

inline Measured MeasureOver(pid_t pid, std::chrono::steady_clock::duration window)
{
    Measured measured;
    measured.before = Read(pid);
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(window);
    measured.after = Read(pid);
    measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    return measured;
}

// What every saver benchmark reports of the window: its length as the iteration's time, CPU in
// thousandths of a core, wake-ups per second and the peak memory.
inline void ReportCosts(benchmark::State& state, const Measured& measured)
{
    state.SetIterationTime(measured.seconds);
    state.counters["cpu_permille"] = measured.PerSecond(&Sample::cpu_ns) / 1e9 * 1000;
    state.counters["wakeups_per_s"] = measured.PerSecond(&Sample::voluntary_switches);
    state.counters["peak_rss_mb"] = measured.after.peak_rss_kb / 1024;
}

}  // namespace tobr::bench
