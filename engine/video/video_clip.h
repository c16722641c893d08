#pragma once
// VideoClip: a video without a decoder, read from "<path>.video.json":
//   {"length": 8, "fps": 0.5, "frames": ["Images/Video/L13_0", ...]}
// `length` is in seconds (above 0); `frames` are sprite paths shown one
// after the other at `fps` frames a second (the last one holds), and
// `poster` (optional) is shown where there are no frames. A file that does
// not read logs one error naming it and gives no clip.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/resources.h"

namespace engine {

class VideoClip final : public Asset {
  public:
    static std::shared_ptr<VideoClip> Parse(std::string_view file, std::string_view text);

    double length = 0.0;
    double fps = 0.0;
    std::vector<std::string> frames;
    std::string poster;

    // The sprite path shown at `time` ("" for none).
    const std::string& FrameAt(double time) const;
};

}  // namespace engine
