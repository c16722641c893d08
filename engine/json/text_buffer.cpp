#include "engine/json/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace engine::json {

void TextBuffer::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    size_ += bytes.size();
}

void TextBuffer::Grow(std::size_t more) {
    const std::size_t capacity = std::max(size_ + more, capacity_ * 2);
    // new char[] leaves the bytes as they are: room is never written twice.
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
}

}  // namespace engine::json
