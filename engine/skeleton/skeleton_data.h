#pragma once
// SkeletonData: a skeletal-animation data asset (a ".skel.json" file):
//   {"bones":  [{"name", "x", "y", "rotation", "scaleX", "scaleY"}],
//    "slots":  [{"name", "bone", "color": {"r","g","b","a"}, "attachment"}],
//    "skins":  [{"name", "images": {"<slot>": "<image path>"}}],
//    "events": [{"name", "int", "float", "string", "audio", "volume", "balance"}],
//    "animations": [{"name", "duration",
//                    "events": [{"time", "name", "int"?, "float"?, "string"?}],
//                    "frames"?: {"fps", "images": ["<image path>", ...]}}]}
// An animation's keyed events form its event timeline, in time order (ties
// keep file order); a keyed event without its own int, float or string
// takes the definition's. A keyed event naming no definition, a duration
// below 0, or a structural fault fails the load with "<file>: <what>".

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/res/resources.h"

namespace engine {

struct BoneData {
    std::string name;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    std::string bone;
    Color color{1, 1, 1, 1};
    std::string attachment;
};

struct SkinData {
    std::string name;
    std::map<std::string, std::string> images;
};

// An event definition.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1;
    float balance = 0;
};

// One keyed event of an animation.
struct SkeletonEvent {
    double time = 0;
    const EventData* data = nullptr;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventTimeline {
    std::vector<SkeletonEvent> events;
};

struct AnimationData {
    std::string name;
    double duration = 0;
    // One timeline when the animation keys events, else none.
    std::vector<EventTimeline> timelines;
    float fps = 30;
    std::vector<std::string> frameImages;
};

class SkeletonData final : public Asset {
  public:
    // Parses the JSON text; null with a log line naming `file` on a fault.
    static std::shared_ptr<SkeletonData> Parse(std::string_view file, std::string_view text);

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    // Held by pointer so keyed events can point at their definitions.
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<AnimationData> animations;

    const AnimationData* FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;
};

}  // namespace engine
