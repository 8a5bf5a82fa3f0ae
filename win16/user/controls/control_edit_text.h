#pragma once
// The characters of an edit control. They may be a password, so no copy of them is left in memory
// that is given back: storage is zeroed before it is released or outgrown, and every byte past the
// end of the text is kept at zero.
#include <cstddef>
#include <string_view>
#include <vector>

namespace win16::user::controls {

class EditText {
public:
    EditText() = default;
    ~EditText();
    EditText(EditText&& other) noexcept;
    EditText& operator=(EditText&& other) noexcept;
    EditText(const EditText&) = delete;
    EditText& operator=(const EditText&) = delete;

    size_t Length() const { return length_; }
    const char* Data() const { return storage_.data(); }
    std::string_view View() const { return {storage_.data(), length_}; }

    void Assign(std::string_view text);
    // Replaces count characters at pos (both clamped to the text) with insert.
    void Replace(size_t pos, size_t count, std::string_view insert);

    // The whole storage, text and zeroed tail, for checking that nothing is left behind.
    const std::vector<char>& Storage() const { return storage_; }

private:
    void Grow(size_t needed);
    void Release();

    std::vector<char> storage_;
    size_t length_ = 0;
};

namespace testing {
// Called with each block of storage just before it goes back to the allocator.
using ReleaseObserver = void (*)(const char* data, size_t size);
void SetEditReleaseObserver(ReleaseObserver observer);
}  // namespace testing

}  // namespace win16::user::controls
