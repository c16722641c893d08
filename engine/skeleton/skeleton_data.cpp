/*
 * Turns skeleton JSON into a SkeletonData and registers the asset kind that loads it. Parse reads
 * bones, slots, skins, events and then animations, passing most values through Get, which supplies
 * defaults and checks ranges. Problems in the content travel as exceptions to the end of Parse,
 * where they become one logged error and a null result, so a caller gets complete data or none.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The constant exists for its initialiser, which registers the kind during static initialisation,
// before any explicit load call is needed to set it up.
const bool kSkeletonKindRegistered = [] {
    AssetKind kind;
    kind.name = "skeleton";
    kind.assetType = typeid(SkeletonData);
    kind.extensions = {".skel.json"};
    kind.read = [](std::string_view path, std::string_view file, std::string bytes) -> std::shared_ptr<Asset> {
        auto data = SkeletonData::Parse(file, bytes);
        // The source is recorded only on success; a failed parse passes its null on to the loader.
        if (data) data->SetSource(std::string(path), std::string(file));
        return data;
    };
    Resources::RegisterKind(std::move(kind));
    return true;
}();

// Thrown for content that is valid JSON but breaks a rule here. Parse catches it and puts the file
// name in front, so the text should not include it.
struct Fault {
    std::string what;
};

const Json& ArrayAt(const Json& j, const char* key) {
    // A missing key yields this shared empty array, so callers can loop without a check. It is
    // static because the function returns a reference.
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    const Json& v = j.at(key);
    if (!v.is_array()) throw Fault{std::string("\"") + key + "\" is not an array"};
    return v;
}

// Longest animation and latest event time an asset may name (an hour).
constexpr double kMaxSeconds = 3600.0;

// Reads an optional value: a missing key, a null or a parent that is not an object gives the
// fallback, while a value of the wrong type is a fault.
template <class T>
T Get(const Json& j, const char* key, T fallback) {
    if (!j.is_object() || !j.contains(key) || j.at(key).is_null()) return fallback;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        // Numbers are range-checked before they are narrowed: a cast of an
        // out-of-range double is undefined.
        const Json& v = j.at(key);
        if (!v.is_number()) throw Fault{std::string("bad value of \"") + key + "\""};
        const double d = v.get<double>();
        // Uses lowest() because min() of a floating type is its smallest positive value, which
        // would reject zero and negatives.
        const double low = static_cast<double>(std::numeric_limits<T>::lowest());
        const double high = static_cast<double>(std::numeric_limits<T>::max());
        // Whole-number types also refuse fractions: 1.5 for an int differs from its truncated 1
        // and is a fault, while 2.0 passes.
        if (!std::isfinite(d) || d < low || d > high || (std::is_integral_v<T> && d != std::trunc(d)))
            throw Fault{std::string("value of \"") + key + "\" out of range"};
        return static_cast<T>(d);
    }
    try {
        return j.at(key).get<T>();
    } catch (const Json::exception&) {
        throw Fault{std::string("bad value of \"") + key + "\""};
    }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view file, std::string_view text) {
    // Filled step by step but handed out only at the end; after a fault the partly built object is
    // dropped.
    auto data = std::make_shared<SkeletonData>();
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) throw Fault{"not a JSON object"};
        for (const Json& b : ArrayAt(root, "bones"))
            data->bones.push_back({Get<std::string>(b, "name", ""), Get<float>(b, "x", 0), Get<float>(b, "y", 0),
                                   Get<float>(b, "rotation", 0), Get<float>(b, "scaleX", 1),
                                   Get<float>(b, "scaleY", 1)});
        for (const Json& s : ArrayAt(root, "slots")) {
            SlotData slot{Get<std::string>(s, "name", ""), Get<std::string>(s, "bone", ""), {1, 1, 1, 1},
                          Get<std::string>(s, "attachment", "")};
            // Without a colour the slot stays opaque white, and a channel left out of a given
            // colour also counts as 1.
            if (s.contains("color")) {
                const Json& c = s.at("color");
                slot.color = Color(Get<float>(c, "r", 1), Get<float>(c, "g", 1), Get<float>(c, "b", 1),
                                   Get<float>(c, "a", 1));
            }
            data->slots.push_back(std::move(slot));
        }
        for (const Json& s : ArrayAt(root, "skins")) {
            SkinData skin{Get<std::string>(s, "name", ""), {}};
            // This conversion bypasses Get, so a wrong type raises the library's own exception and
            // is logged with its text instead of the key's message.
            if (s.contains("images")) skin.images = s.at("images").get<std::map<std::string, std::string>>();
            data->skins.push_back(std::move(skin));
        }
        // Events must be read before animations, because each key is resolved against these
        // definitions.
        for (const Json& e : ArrayAt(root, "events")) {
            // Each definition is allocated on its own, so the pointers held by keyed events stay
            // valid when the vector grows.
            auto ev = std::make_unique<EventData>();
            ev->name = Get<std::string>(e, "name", "");
            ev->intValue = Get<int>(e, "int", 0);
            ev->floatValue = Get<float>(e, "float", 0);
            ev->stringValue = Get<std::string>(e, "string", "");
            ev->audioPath = Get<std::string>(e, "audio", "");
            ev->volume = Get<float>(e, "volume", 1);
            ev->balance = Get<float>(e, "balance", 0);
            data->events.push_back(std::move(ev));
        }
        for (const Json& a : ArrayAt(root, "animations")) {
            AnimationData anim;
            anim.name = Get<std::string>(a, "name", "");
            anim.duration = Get<double>(a, "duration", 0);
            // Get has already refused values that are not finite, so these two checks leave 0 to
            // 3600 inclusive.
            if (anim.duration < 0) throw Fault{"animation \"" + anim.name + "\" has a negative duration"};
            if (anim.duration > kMaxSeconds)
                throw Fault{"animation \"" + anim.name + "\" lasts longer than 3600 seconds"};
            EventTimeline timeline;
            for (const Json& k : ArrayAt(a, "events")) {
                const std::string name = Get<std::string>(k, "name", "");
                const EventData* def = data->FindEvent(name);
                if (def == nullptr) throw Fault{"animation \"" + anim.name + "\" keys an unknown event \"" + name + "\""};
                const double time = Get<double>(k, "time", 0);
                if (time < 0 || time > kMaxSeconds)
                    throw Fault{"animation \"" + anim.name + "\" keys an event outside 0 to 3600 seconds"};
                // Fields the key leaves out come from the definition: with a defined int of 1, a
                // key giving 2 carries 2 and one giving none carries 1.
                timeline.events.push_back({time, def, Get<int>(k, "int", def->intValue),
                                           Get<float>(k, "float", def->floatValue),
                                           Get<std::string>(k, "string", def->stringValue)});
            }
            // Stable, so keys at the same time keep their order in the file.
            std::stable_sort(timeline.events.begin(), timeline.events.end(),
                             [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
            if (!timeline.events.empty()) anim.timelines.push_back(std::move(timeline));
            if (a.contains("frames")) {
                const Json& f = a.at("frames");
                // The default of 30 applies only when "frames" is present; without it the rate is
                // left as AnimationData sets it.
                anim.fps = Get<float>(f, "fps", 30);
                // Zero is refused and 1000 is still allowed.
                if (!(anim.fps > 0 && anim.fps <= 1000))
                    throw Fault{"animation \"" + anim.name + "\" has frames per second outside 0 to 1000"};
                anim.frameImages = Get<std::vector<std::string>>(f, "images", {});
            }
            data->animations.push_back(std::move(anim));
        }
    } catch (const Json::exception& e) {
        Log::Error(std::string(file) + ": " + e.what());
        return nullptr;
    } catch (const Fault& f) {
        Log::Error(std::string(file) + ": " + f.what);
        return nullptr;
    }
    return data;
}

// Returns the first exact match, so a later duplicate name cannot be reached. The pointer refers
// into the vector and lasts only while the data lives and its animations are not changed.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}
// Also used during Parse, when an animation's keys are resolved.
const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& e : events)
        if (e->name == name) return e.get();
    return nullptr;
}
// Names come in file order, with duplicates kept.
std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> names;
    for (const auto& a : animations) names.push_back(a.name);
    return names;
}
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> names;
    for (const auto& s : skins) names.push_back(s.name);
    return names;
}

}  // namespace engine
