#pragma once
// One saver per Wayland session, told apart before it asks for the lock (a second locker would
// only be refused): the first program holds an advisory lock on a file named after the
// compositor's socket, beside it, which the kernel lets go when the program ends however it ends;
// a later one finds it held and runs as a second instance.
#include <string>

namespace win16::host {

class SessionInstance {
public:
    explicit SessionInstance(const std::string& socket_path);
    ~SessionInstance();
    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    // False when another program already holds the session's claim. A claim that cannot be made
    // at all (no writable folder) counts as first: the compositor still refuses a second lock.
    bool First() const { return first_; }

private:
    int fd_ = -1;
    bool first_ = true;
};

}  // namespace win16::host
