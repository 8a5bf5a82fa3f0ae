// The hack host takes SIGTERM and SIGINT as the end of its run only while it lives: the signal is
// used up by the run it ends, and the thread's signal mask is as before once the host is gone.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "win16/host/hack/hack_host.h"
#include "win16/host/run_end.h"
#include "win16/platform.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

bool Blocked(int signal)
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

void SetBlocked(int signal, bool blocked)
{
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &one, nullptr);
}

// The host finds its display in the environment, as xscreensaver hands it over.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& name)
    {
        if (const char* old = std::getenv("DISPLAY"))
            old_ = old;
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~DisplayVariable()
    {
        if (old_)
            setenv("DISPLAY", old_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> old_;
};

TEST(HackSignals, SigtermEndsTheRunAndTheMaskComesBackAfterTheHost)
{
    if (!XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed";
    XServer server;
    DisplayVariable display(server.Name());
    win16::StartPlatform(win16::PlatformOptions{});
    SetBlocked(SIGINT, true);  // the caller's own, which must stay
    ASSERT_FALSE(Blocked(SIGTERM));
    {
        win16::host::HackHost host;
        EXPECT_TRUE(Blocked(SIGTERM));
        raise(SIGTERM);
        host.WaitForEvent(host.NowMs() + 5000);
        ASSERT_TRUE(win16::host::EndOfRun().has_value()) << "the run went on after SIGTERM";
        EXPECT_EQ(win16::host::EndOfRun()->exit_status, 0);
    }
    // A SIGTERM still pending would end the test program here.
    EXPECT_FALSE(Blocked(SIGTERM));
    EXPECT_TRUE(Blocked(SIGINT));
    SetBlocked(SIGINT, false);
}

}  // namespace
}  // namespace tobr::testing
