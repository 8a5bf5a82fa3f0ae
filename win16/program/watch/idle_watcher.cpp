/*
 * Runs one loop that turns three sources into calls on a Watcher: the idle clock, a signal
 * descriptor and an inotify watch on the Windows directory. Idle news start the saver, a changed
 * win.ini arms or disarms the clock, and SIGCHLD leads to a new saver or a fresh count. Each round
 * takes the clock first, then win.ini, then the signals. A stop signal or a lost clock ends the
 * child before the loop returns.
 */
#include "win16/program/watch/idle_watcher.h"

#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "win16/core/file_descriptor.h"
#include "win16/program/watch/saver_process.h"
#include "win16/program/watch/saver_settings.h"

namespace win16::program {

namespace {

// A saver killed again and again right after each start fails in its start-up: past this many
// restarts in a row, the next one waits for the next idle period.
constexpr int kMostRestartsInARow = 3;

// "SIGSEGV (Segmentation fault)".
std::string SignalName(int signal)
{
    // Null for a signal without a short name, such as a real-time one, which then reads "signal 34
    // (...)".
    const char* abbreviation = sigabbrev_np(signal);
    const std::string name = abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
    return name + " (" + strsignal(signal) + ")";
}

// The signals that end the watcher and the one that reports the saver's end arrive through a
// descriptor, so one poll waits for all of them, the clock and the directory.
sigset_t WatchedSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&signals, signal);
    return signals;
}

// True when an inotify event among the bytes names win.ini.
bool NamesDesktopIni(const char* bytes, ssize_t length)
{
    bool named = false;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(bytes + at);
        named = named || (event->len > 0 && strcasecmp(event->name, kDesktopIniFile) == 0);
        // len counts the name with its padding, so it leads to the next event: a 16-byte header
        // and "win.ini" padded to 16 bytes make a step of 32.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return named;
}

class Watcher {
public:
    Watcher(IdleClock& clock, std::vector<std::string> saver_argv) : clock_(clock), saver_argv_(std::move(saver_argv))
    {
        Apply(ReadSaverSettings());
    }

    void Apply(const SaverSettings& settings)
    {
        settings_ = settings;
        if (settings_.active)
            clock_.Arm(settings_.timeout_s);
        else
            clock_.Disarm();
    }

    void Idle()
    {
        if (!settings_.active || saver_.Running())
            return;
        // Each start from idleness allows the full number of restarts again.
        restarts_in_a_row_ = 0;
        if (!saver_.Start(saver_argv_))
            clock_.Restart();  // try again after the next idle period, not at once
    }

    void DesktopIniChanged()
    {
        const SaverSettings now = ReadSaverSettings();
        // Arming begins the count anew, so a write to win.ini that leaves these settings alone
        // must not reach Apply, or it would put the saver off.
        if (!(now == settings_))
            Apply(now);
    }

    // A saver that ended by itself was ended by the user; one that was killed leaves the screen
    // open, so another takes its place at once.
    void ChildEnded()
    {
        const std::optional<SaverEnd> ended = saver_.Reap();
        if (!ended)
            return;
        if (ended->signal != 0) {
            const std::string signal = SignalName(ended->signal);
            // The first three kills find 0, 1 and 2 here and start the saver again; the fourth
            // finds 3, reports 4 times in a row and starts nothing.
            if (restarts_in_a_row_ < kMostRestartsInARow) {
                std::fprintf(stderr, "tobrinel: the saver was killed by %s; starting it again\n", signal.c_str());
                ++restarts_in_a_row_;
                if (saver_.Start(saver_argv_))
                    return;
            } else {
                std::fprintf(stderr, "tobrinel: the saver was killed by %s, %d times in a row; it starts again after "
                                     "the next idle period\n", signal.c_str(), restarts_in_a_row_ + 1);
            }
        }
        // Reached when the saver ended by itself, was killed too often or could not be started
        // again: a whole time-out must pass before the next start.
        clock_.Restart();
    }

    void End() { saver_.End(); }

private:
    IdleClock& clock_;
    std::vector<std::string> saver_argv_;
    SaverSettings settings_;
    SaverProcess saver_;
    int restarts_in_a_row_ = 0;
};

}  // namespace

int WatchForIdle(IdleClock& clock, const std::string& windows_directory, const std::vector<std::string>& saver_argv)
{
    const sigset_t signals = WatchedSignals();
    sigset_t previous;
    // Blocked before the descriptor exists: an unblocked SIGTERM would take its default action and
    // end the process without ending the child.
    sigprocmask(SIG_BLOCK, &signals, &previous);
    struct RestoreMask {
        sigset_t mask;
        ~RestoreMask() { sigprocmask(SIG_SETMASK, &mask, nullptr); }
    } restore{previous};
    const FileDescriptor signal_fd(signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK));
    if (signal_fd.Get() < 0)
        throw std::runtime_error(std::string("cannot wait for signals: ") + std::strerror(errno));

    const std::string& directory = windows_directory;
    std::error_code made;
    // inotify needs an existing directory. A failure here is not looked at, since adding the watch
    // then fails and reports it.
    std::filesystem::create_directories(directory, made);
    const FileDescriptor changes(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    // The directory is watched, not win.ini itself, so a file that appears later or is replaced by
    // a rename is still noticed.
    if (changes.Get() < 0 ||
        inotify_add_watch(changes.Get(), directory.c_str(),
                          IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE) < 0)
        throw std::runtime_error("cannot watch the Windows directory '" + directory + "': " + std::strerror(errno));

    Watcher watcher(clock, saver_argv);
    for (;;) {
        std::array<pollfd, 3> waits{
            {{clock.Descriptor(), POLLIN, 0}, {signal_fd.Get(), POLLIN, 0}, {changes.Get(), POLLIN, 0}}};
        int ready = 0;
        int error = 0;
        try {
            const bool wait = clock.PrepareWait();
            ready = poll(waits.data(), waits.size(), wait ? -1 : 0);
            // Saved at once, because TakeIdle may make calls that change errno.
            error = errno;
            // Called even when poll saw nothing or failed, since PrepareWait may already have
            // found news and made the poll return at once.
            if (clock.TakeIdle(ready > 0 ? waits[0].revents : 0))
                watcher.Idle();
        } catch (const ClockGone&) {
            watcher.End();
            return kDisplayGoneStatus;
        }
        if (ready < 0) {
            if (error == EINTR)
                continue;
            throw std::runtime_error(std::string("cannot wait: ") + std::strerror(error));
        }
        if ((waits[2].revents & POLLIN) != 0) {
            alignas(inotify_event) char bytes[4096];
            bool changed = false;
            // The descriptor does not block, so this reads until nothing is left, and a burst of
            // events leads to one reading of the settings.
            for (ssize_t got; (got = read(changes.Get(), bytes, sizeof bytes)) > 0;)
                changed = NamesDesktopIni(bytes, got) || changed;
            if (changed)
                watcher.DesktopIniChanged();
        }
        if ((waits[1].revents & POLLIN) != 0) {
            signalfd_siginfo info;
            while (read(signal_fd.Get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                if (info.ssi_signo == SIGCHLD) {
                    watcher.ChildEnded();
                } else {
                    watcher.End();
                    return 0;
                }
            }
        }
    }
}

}  // namespace win16::program
