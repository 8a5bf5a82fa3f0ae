#pragma once
// --ready-fd: whoever started the program learns when its first picture is on the screen, as with
// Xvfb's -displayfd or s6's notification-fd. The host is wrapped: everything is passed on to it,
// and once a frame showing one of the program's windows has been presented, a newline goes to the
// descriptor, which is then closed. A run that ends before that only closes it.
#include <optional>

#include "win16/host/host.h"

namespace win16::program {

// Throws std::runtime_error when fd is not an open descriptor; marks it close-on-exec, so programs
// started by this one do not hold it open.
void CheckReadyDescriptor(int fd);

class ReadyNotice final : public host::Host {
public:
    // Without a descriptor it only passes things on.
    ReadyNotice(host::Host& shown, std::optional<int> fd);
    ~ReadyNotice() override;
    ReadyNotice(const ReadyNotice&) = delete;
    ReadyNotice& operator=(const ReadyNotice&) = delete;

    uint32_t NowMs() const override { return host_.NowMs(); }
    void Present(const host::Frame& frame) override;
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override { host_.WaitForEvent(deadline_ms); }
    void PointerWarped(int x, int y) override { host_.PointerWarped(x, y); }
    void Beep() override { host_.Beep(); }
    bool MoveWindowWithPointer(HWND hwnd) override { return host_.MoveWindowWithPointer(hwnd); }

private:
    host::Host& host_;
    int fd_;
};

}  // namespace win16::program
