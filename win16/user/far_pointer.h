#pragma once
// A message's lParam is 32 bits wide and a pointer here is 64, so a pointer rides in a message as a
// token that stands for it. A FarPointer registers one for as long as the send lasts; the receiver
// turns the token back into the pointer.
#include "win16/types.h"

namespace win16::user {

class FarPointer {
public:
    explicit FarPointer(const void* pointer);
    ~FarPointer();
    FarPointer(const FarPointer&) = delete;
    FarPointer& operator=(const FarPointer&) = delete;

    // 0 for a null pointer.
    LPARAM Token() const { return token_; }

private:
    LPARAM token_ = 0;
};

// The pointer a token stands for; nullptr for 0 and for a token no longer registered.
void* ResolveFarPointer(LPARAM token);

template <typename T>
T* FarPointerTo(LPARAM token)
{
    return static_cast<T*>(ResolveFarPointer(token));
}

// A token that stands for pointer until the platform is reset; the same pointer always gets the same
// token. For values that outlive a send, such as a window procedure read with GetWindowLong.
LPARAM PermanentFarPointer(const void* pointer);

void ResetFarPointers();

}  // namespace win16::user
