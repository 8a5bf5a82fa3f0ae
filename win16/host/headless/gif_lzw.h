#pragma once
// The image data of a GIF frame: 8-bit palette indices coded with variable-length LZW, in
// sub-blocks of 255 bytes after the code size, ended by an empty block. The codes are the ones
// giflib chooses (the longest known string each time, the table started again when it holds 4095
// entries), so a recording comes out byte for byte as giflib would write it.
//
// Most frames of a recording are a few hundred pixels of the 16 standard colours (the palette's
// first entries), and their string table is made for them: a string's longer strings are a row
// indexed by colour, found with one load. Frames of other colours have a hash table that starts
// small and grows with the strings. Either way a frame reads and clears only as much table as it
// fills, and that part stays in the cache from one frame to the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace win16::host {

class GifLzw {
public:
    // Appends the coded pixels (count of at least one) to out.
    void Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>& out);

    static constexpr int kCodes = 4096;
    static constexpr int kRowColours = 16;

    // The tables know a string by a reference of their own, made from and turned back into its code.

    // Strings of colours below kRowColours. A string's reference is where its row is: the row
    // holds the references of the string followed by each colour, 0 for none.
    class Rows {
    public:
        Rows() : rows_(static_cast<size_t>(kCodes) * kRowColours) {}
        static int ReferenceOf(int code) { return code * kRowColours; }
        static int CodeOf(int reference) { return reference / kRowColours; }
        void Start();
        int Find(int reference, uint8_t pixel) const { return rows_[static_cast<size_t>(reference + pixel)]; }
        void Add(int reference, uint8_t pixel, int code);

    private:
        std::vector<uint16_t> rows_;
    };

    // Strings of any colours, referred to by their codes, by prefix and colour.
    class Hashed {
    public:
        static int ReferenceOf(int code) { return code; }
        static int CodeOf(int reference) { return reference; }
        void Start();
        // The string's code, or 0 with the place it would go kept for Add.
        int Find(int prefix, uint8_t pixel);
        void Add(int prefix, uint8_t pixel, int code);

    private:
        static constexpr int kSmallestBits = 9;
        static constexpr int kLargestBits = 13;  // twice the codes, so probes stay short
        void Grow();

        // A string's key (prefix code and colour) above its own code; 0 is free.
        std::array<uint32_t, 1u << kLargestBits> table_{};
        int bits_ = kLargestBits;  // of the part in use
        int count_ = 0;
        uint32_t* free_ = nullptr;
    };

private:
    // Codes the pixels into codes_; returns how many bytes they took.
    template <typename Table>
    size_t Code(Table& table, const uint8_t* pixels, size_t count);

    Rows rows_;
    Hashed hashed_;
    std::vector<uint8_t> codes_;  // room for a frame's codes, kept from frame to frame
};

}  // namespace win16::host
