#pragma once
// What a save into a slot hands to the back end, and a slot's picture.
//
// A picture is kept as its PNG bytes together with the size its header
// gives; the file back end writes those bytes to the slot's picture file and
// reads them back from it. Whoever takes a screen capture encodes it to PNG
// before handing it in.

#include <memory>
#include <string>

namespace VyrGame {

class SlotPicture {
  public:
    // A picture from PNG bytes; null (and `error` set) when the bytes are not
    // a PNG image with a valid header.
    static std::shared_ptr<SlotPicture> FromPng(std::string bytes, std::string* error = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Png() const { return png_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::string png_;
};

struct SlotSaveParam {
    // The slot's picture; may be null.
    std::shared_ptr<const SlotPicture> icon;
};

}  // namespace VyrGame
