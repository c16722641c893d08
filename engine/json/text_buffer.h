#pragma once
// A growing run of bytes for writers that know, before each piece they
// write, the most room the piece can take: Room(n) makes that room (never
// zero-filled), the piece is written straight into it, and SetEnd marks where
// it ended. Clear keeps the memory, so a buffer kept between uses grows only
// while its texts do.
//
//     char* p = buffer.Room(2);
//     *p++ = '[';
//     *p++ = ']';
//     buffer.SetEnd(p);

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine::json {

class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(TextBuffer&&) noexcept = default;
    TextBuffer& operator=(TextBuffer&&) noexcept = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    std::size_t Size() const { return size_; }
    std::string_view View() const { return {data_.get(), size_}; }
    std::string ToString() const { return std::string(View()); }

    // Empties the text; the memory stays.
    void Clear() { size_ = 0; }

    // Where the next `n` bytes go: room for them after the text, which
    // stays as it is. The room is valid until the next Room.
    char* Room(std::size_t n) {
        if (capacity_ - size_ < n) Grow(n);
        return data_.get() + size_;
    }
    // Ends the text at `end`, a point inside the room last made.
    void SetEnd(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    void Append(std::string_view bytes);
    void Push(char c) {
        *Room(1) = c;
        ++size_;
    }

private:
    // Room for `more` bytes after the text, at least doubling the memory.
    void Grow(std::size_t more);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine::json
