/*
 * Makes ".video.json" files loadable as clips and picks the frame for a time. The registration
 * hands a file's contents to Parse, which checks each field it reads and returns null at the first
 * fault. A clip from Parse therefore has a finite length above 0 and a finite fps of 0 or more,
 * which FrameAt builds on.
 */
#include "engine/video/video_clip.h"

#include <cmath>

#include "engine/json/json_writer.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// The initialiser does the registering, during static initialisation; the value itself is not read
// here.
const bool kVideoKindRegistered = [] {
    AssetKind kind;
    kind.name = "video";
    kind.assetType = typeid(VideoClip);
    kind.extensions = {".video.json"};
    kind.read = [](std::string_view path, std::string_view file, std::string bytes) -> std::shared_ptr<Asset> {
        auto clip = VideoClip::Parse(file, bytes);
        if (clip) clip->SetSource(std::string(path), std::string(file));
        return clip;
    };
    Resources::RegisterKind(std::move(kind));
    return true;
}();

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Parse(std::string_view file, std::string_view text) {
    const auto fail = [&](const std::string& why) {
        Log::Error(std::string(file) + ": not a video: " + why);
        return std::shared_ptr<VideoClip>();
    };
    json::ParseResult parsed = json::Parse(text);
    if (!parsed) return fail(parsed.error);
    const auto& j = parsed.value;
    if (!j.is_object()) return fail("not an object");
    auto clip = std::make_shared<VideoClip>();
    if (!j.contains("length") || !j["length"].is_number()) return fail("no length");
    clip->length = j["length"].get<double>();
    // Written as a negation so that NaN fails too.
    if (!(clip->length > 0.0) || !std::isfinite(clip->length)) return fail("the length must be above 0");
    if (j.contains("fps")) {
        if (!j["fps"].is_number()) return fail("fps is not a number");
        clip->fps = j["fps"].get<double>();
        if (!(clip->fps >= 0.0) || !std::isfinite(clip->fps)) return fail("fps must not be negative");
    }
    if (j.contains("frames")) {
        if (!j["frames"].is_array()) return fail("frames is not an array");
        for (const auto& f : j["frames"]) {
            if (!f.is_string()) return fail("a frame is not a path");
            clip->frames.push_back(f.get<std::string>());
        }
    }
    if (j.contains("poster")) {
        if (!j["poster"].is_string()) return fail("poster is not a path");
        clip->poster = j["poster"].get<std::string>();
    }
    return clip;
}

const std::string& VideoClip::FrameAt(double time) const {
    // An fps of 0, also the value when the field is absent, holds the first frame.
    if (frames.empty() || fps <= 0.0) return frames.empty() ? poster : frames.front();
    const double index = std::floor(std::max(0.0, time) * fps);
    // With fps 0.5 and 4 frames, time 3 gives index 1 and time 8 gives 4, held at 3. Comparing as
    // double first keeps a huge index out of the cast, which would be undefined.
    const std::size_t i = index >= static_cast<double>(frames.size()) ? frames.size() - 1 : static_cast<std::size_t>(index);
    return frames[i];
}

}  // namespace engine
