#pragma once
// A short list of boxes kept in place; only a longer one moves to the heap. A canvas is made at
// every drawing call, and nearly always with one or a few writable boxes.
#include <array>
#include <cstddef>
#include <vector>

#include "win16/gdi/box.h"

namespace win16::gdi {

class BoxList {
public:
    void Add(const Box& box)
    {
        if (spilled_.empty() && size_ < kInPlace) {
            in_place_[size_++] = box;
            return;
        }
        if (spilled_.empty())
            spilled_.assign(in_place_.begin(), in_place_.begin() + size_);
        spilled_.push_back(box);
        ++size_;
    }

    size_t Size() const { return size_; }
    const Box* begin() const { return spilled_.empty() ? in_place_.data() : spilled_.data(); }
    const Box* end() const { return begin() + size_; }

private:
    static constexpr size_t kInPlace = 4;
    std::array<Box, kInPlace> in_place_{};
    std::vector<Box> spilled_;
    size_t size_ = 0;
};

}  // namespace win16::gdi
