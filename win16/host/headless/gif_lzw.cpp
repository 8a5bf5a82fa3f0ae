#include "win16/host/headless/gif_lzw.h"

#include <algorithm>
#include <cstring>

namespace win16::host {

namespace {

constexpr int kPixelBits = 8;
constexpr int kClearCode = 1 << kPixelBits;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstCode = kClearCode + 2;
constexpr int kLastCode = 4095;
constexpr int kCodeBits = 12;
constexpr size_t kBlockBytes = 255;

uint32_t KeyOf(int prefix, uint8_t pixel) { return static_cast<uint32_t>(prefix) << kPixelBits | pixel; }
uint32_t SlotOf(uint32_t key, int bits) { return (key * 2654435761u) >> (32 - bits); }

// Codes packed low bit first, as wide as the table's codes need: one bit more than a pixel after
// each clear code, one more each time the table outgrows them. A code goes out at the width of
// before the string it ended was added, as giflib counts (and as decoders expect).
class CodeWriter {
public:
    explicit CodeWriter(uint8_t* out) : out_(out) {}

    void Clear(int next_code)
    {
        Put(kClearCode, next_code);
        width_ = kPixelBits + 1;
        limit_ = 1 << width_;
    }
    void Put(int code, int next_code)
    {
        bits_ |= static_cast<uint64_t>(code) << count_;
        count_ += width_;
        if (count_ >= 32) {
            const uint8_t word[4] = {static_cast<uint8_t>(bits_), static_cast<uint8_t>(bits_ >> 8),
                                     static_cast<uint8_t>(bits_ >> 16), static_cast<uint8_t>(bits_ >> 24)};
            std::memcpy(out_, word, sizeof word);
            out_ += sizeof word;
            bits_ >>= 32;
            count_ -= 32;
        }
        if (next_code >= limit_)
            limit_ = 1 << ++width_;
    }
    // One past the last byte written.
    uint8_t* Finish()
    {
        for (; count_ > 0; count_ -= 8, bits_ >>= 8)
            *out_++ = static_cast<uint8_t>(bits_);
        return out_;
    }

private:
    uint8_t* out_;
    uint64_t bits_ = 0;  // not yet whole bytes
    int count_ = 0;
    int width_ = kPixelBits + 1;
    int limit_ = 1 << (kPixelBits + 1);  // one past the largest code of the width
};

// Whether every pixel is below limit, a power of two: then no pixel has a bit at or above it.
bool AllBelow(const uint8_t* pixels, size_t count, unsigned limit)
{
    uint64_t bits = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, pixels + i, sizeof eight);
        bits |= eight;
    }
    for (; i < count; ++i)
        bits |= pixels[i];
    return (bits & (0x0101010101010101u * (0x100 - limit))) == 0;
}

}  // namespace

// The rows of longer strings are cleared as their strings are made.
void GifLzw::Rows::Start() { std::fill_n(rows_.begin(), kRowColours * kRowColours, 0); }

void GifLzw::Rows::Add(int reference, uint8_t pixel, int code)
{
    rows_[static_cast<size_t>(reference + pixel)] = static_cast<uint16_t>(ReferenceOf(code));
    std::fill_n(rows_.begin() + ReferenceOf(code), kRowColours, 0);
}

void GifLzw::Hashed::Start()
{
    std::fill_n(table_.begin(), size_t{1} << bits_, 0u);
    bits_ = kSmallestBits;
    count_ = 0;
}

int GifLzw::Hashed::Find(int prefix, uint8_t pixel)
{
    const uint32_t key = KeyOf(prefix, pixel);
    const uint32_t mask = (1u << bits_) - 1;
    for (uint32_t i = SlotOf(key, bits_);; i = (i + 1) & mask) {
        const uint32_t entry = table_[i];
        if (entry == 0) {
            free_ = &table_[i];
            return 0;
        }
        if (entry >> kCodeBits == key)
            return static_cast<int>(entry & ((1u << kCodeBits) - 1));
    }
}

// Twice the strings there are, at most.
void GifLzw::Hashed::Add(int prefix, uint8_t pixel, int code)
{
    *free_ = KeyOf(prefix, pixel) << kCodeBits | static_cast<uint32_t>(code);
    if (bits_ < kLargestBits && 2 * ++count_ > 1 << bits_)
        Grow();
}

void GifLzw::Hashed::Grow()
{
    const size_t old_size = size_t{1} << bits_;
    std::array<uint32_t, 1u << (kLargestBits - 1)> entries;
    const auto end = std::copy_if(table_.begin(), table_.begin() + static_cast<std::ptrdiff_t>(old_size),
                                  entries.begin(), [](uint32_t entry) { return entry != 0; });
    std::fill_n(table_.begin(), old_size, 0u);
    ++bits_;
    const uint32_t mask = (1u << bits_) - 1;
    for (auto it = entries.begin(); it != end; ++it) {
        uint32_t i = SlotOf(*it >> kCodeBits, bits_);
        while (table_[i] != 0)
            i = (i + 1) & mask;
        table_[i] = *it;
    }
}

template <typename Table>
size_t GifLzw::Code(Table& table, const uint8_t* pixels, size_t count)
{
    // A code per pixel at most, a clear code per table filled, the first and the end code, each
    // of at most 12 bits, and the last word written whole.
    codes_.resize(std::max(codes_.size(), (count + count / 1024 + 4) * kCodeBits / 8 + 8));
    CodeWriter writer(codes_.data());
    int next_code = kFirstCode;
    table.Start();
    writer.Clear(next_code);
    int current = Table::ReferenceOf(pixels[0]);
    for (size_t i = 1; i < count; ++i) {
        const uint8_t pixel = pixels[i];
        if (const int longer = table.Find(current, pixel); longer != 0) {
            current = longer;
            continue;
        }
        writer.Put(Table::CodeOf(current), next_code);
        if (next_code >= kLastCode) {
            next_code = kFirstCode;
            writer.Clear(next_code);
            table.Start();
        } else {
            table.Add(current, pixel, next_code++);
        }
        current = Table::ReferenceOf(pixel);
    }
    writer.Put(Table::CodeOf(current), next_code);
    writer.Put(kEndCode, next_code);
    return static_cast<size_t>(writer.Finish() - codes_.data());
}

void GifLzw::Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>& out)
{
    const size_t bytes = AllBelow(pixels, count, kRowColours) ? Code(rows_, pixels, count) : Code(hashed_, pixels, count);
    out.push_back(kPixelBits);
    for (size_t at = 0; at < bytes; at += kBlockBytes) {
        const size_t length = std::min(kBlockBytes, bytes - at);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), codes_.begin() + static_cast<std::ptrdiff_t>(at),
                   codes_.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.push_back(0);
}

}  // namespace win16::host
