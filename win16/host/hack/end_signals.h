#pragma once
// SIGTERM and SIGINT, which end a hack's run, arrive as data on a descriptor the run waits on
// instead of ending the process, for as long as this lives. The thread's signal mask comes back
// when it ends; a signal that came after the last look then acts as it would have without us.
#include <signal.h>

#include "win16/core/file_descriptor.h"

namespace win16::host {

class EndSignals {
public:
    // Throws std::system_error when the descriptor cannot be made.
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Readable once a signal has come.
    int Descriptor() const { return fd_.Get(); }
    // Takes what has come: true when it held a signal.
    bool Take();

private:
    sigset_t previous_;
    FileDescriptor fd_;
};

}  // namespace win16::host
