#pragma once
// --ready-fd: whoever started the program learns when its first picture is on the screen, as with
// Xvfb's -displayfd or s6's notification-fd. The notice watches what the platform presents,
// whichever host shows it: once a frame showing one of the program's windows has been presented,
// a newline goes to the descriptor, which is then closed. A run that ends before that only closes it.
#include <optional>

#include "win16/host/frame.h"

namespace win16::program {

// Throws std::runtime_error when fd is not an open descriptor; marks it close-on-exec, so programs
// started by this one do not hold it open.
void CheckReadyDescriptor(int fd);

class ReadyNotice {
public:
    // Watches the platform's frames for its lifetime; without a descriptor it has nothing to tell.
    explicit ReadyNotice(std::optional<int> fd);
    ~ReadyNotice();
    ReadyNotice(const ReadyNotice&) = delete;
    ReadyNotice& operator=(const ReadyNotice&) = delete;

private:
    void Presented(const host::Frame& frame);

    int fd_;
};

}  // namespace win16::program
