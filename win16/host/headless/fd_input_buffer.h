#pragma once
// A stream buffer over a file descriptor (standard input) that can tell, without waiting, whether
// more is there: in_avail() is -1 at the end, 0 while a writer may still send more.
#include <array>
#include <streambuf>

namespace win16::host {

class FdInputBuffer : public std::streambuf {
public:
    explicit FdInputBuffer(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;

private:
    std::streamsize Fill();

    int fd_;
    bool ended_ = false;
    std::array<char, 4096> buffer_{};
};

}  // namespace win16::host
