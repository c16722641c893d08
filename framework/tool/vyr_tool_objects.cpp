// VyrTool: scene objects and components, bits and masks, random picks,
// time stamps and durations, and rich-tag removal.
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/json/number_text.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/application.h"
#include "engine/sched/call_later.h"
#include "engine/ui/rect_transform.h"
#include "framework/tool/vyr_tool.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

// The common guard of these helpers: a pointer that is set but whose object has been removed
// counts as absent. It reads the object, so the pointer must still refer to valid memory.
bool VyrTool::IsPresent(const engine::Object* object) { return object != nullptr && !object->removed(); }

// An absent template is passed on as null. A copy has its local values set from the template
// again, so they match whatever parent it was put under. templ is read only once a copy exists.
engine::SceneObject* VyrTool::Instance(const engine::SceneObject* templ, engine::Transform* parent) {
    engine::SceneObject* copy = engine::Instantiate(IsPresent(templ) ? templ : nullptr, parent);
    if (copy != nullptr) ResetTransform(copy->transform(), templ->transform());
    return copy;
}

// Copies local values, not world ones, so two transforms under different parents can end up in
// different places. The rectangle values follow only when both sides have a RectTransform.
void VyrTool::ResetTransform(engine::Transform& current, const engine::Transform& other) {
    current.SetLocalPosition(other.localPosition());
    current.SetLocalRotation(other.localRotation());
    current.SetLocalScale(other.localScale());
    auto* a = current.GetComponent<engine::RectTransform>();
    auto* b = other.GetComponent<engine::RectTransform>();
    if (a != nullptr && b != nullptr) {
        a->SetOffsetMin(b->offsetMin());
        a->SetOffsetMax(b->offsetMax());
        a->SetSizeDelta(b->sizeDelta());
    }
}

void VyrTool::ResetRectOffset(engine::Transform& transform) {
    if (auto* rect = transform.GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMax({0.0f, 0.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
    }
}

// Takes the first child until none is left. The presence check is repeated each round in case
// destroying a child also removes the transform.
void VyrTool::CleanChildren(engine::Transform* transform) {
    while (IsPresent(transform) && transform->childCount() > 0) {
        engine::Transform* child = transform->GetChild(0);
        // Detaching is what lowers childCount. Without it the loop would depend on the destroy
        // taking effect at once, and could meet the same child again.
        child->SetParent(nullptr);
        DestroyObject(&child->sceneObject());
    }
}

// Uses Destroy in play mode and DestroyNow otherwise. Absent objects are ignored, so
// DestroyObjects may be given null entries.
void VyrTool::DestroyObject(engine::Object* object) {
    if (!IsPresent(object)) return;
    if (engine::Application::InPlayMode())
        engine::Destroy(object);
    else
        engine::DestroyNow(object);
}

void VyrTool::DestroyObjects(const std::vector<engine::Object*>& objects) {
    for (engine::Object* o : objects) DestroyObject(o);
}

bool VyrTool::IsChild(const engine::Transform* parent, const engine::Transform* child) {
    if (!IsPresent(parent) || !IsPresent(child)) return false;
    return child->IsChildOf(*parent);
}

void VyrTool::SetActive(engine::SceneObject* object, bool state) { SetActive(object, state, true); }

// compatibilityMode matters just for activation; the overload without it passes true.
void VyrTool::SetActive(engine::SceneObject* object, bool state, bool compatibilityMode) {
    if (!IsPresent(object)) return;
    if (state)
        Activate(object->transform(), compatibilityMode);
    else
        Deactivate(object->transform());
}

// Switches the object on. In compatibility mode it then looks at the direct children: if one is
// already on, that choice is respected and nothing else changes; if all are off, all are switched
// on and the same rule applies below each. So with children A on and B off, B stays off, but with
// both off, both come on.
void VyrTool::Activate(engine::Transform& transform, bool compatibilityMode) {
    transform.sceneObject().SetActive(true);
    if (!compatibilityMode) return;
    // The list is held by value, so the loops walk a fixed set of children even if an activation
    // changes the hierarchy.
    const std::vector<engine::Transform*> children = transform.children();
    for (const engine::Transform* child : children)
        if (child->sceneObject().activeSelf()) return;
    for (engine::Transform* child : children) Activate(*child, true);
}

void VyrTool::Deactivate(engine::Transform& transform) { transform.sceneObject().SetActive(false); }

void VyrTool::SetActiveSelf(engine::SceneObject* object, bool state) {
    if (IsPresent(object)) object->SetActive(state);
}

// Switches the direct children and leaves the object itself alone. Passing false to Activate keeps
// it from going on to deeper levels.
void VyrTool::SetActiveChildren(engine::SceneObject* object, bool state) {
    if (!IsPresent(object)) return;
    const std::vector<engine::Transform*> children = object->transform().children();
    for (engine::Transform* child : children) {
        if (state)
            Activate(*child, false);
        else
            Deactivate(*child);
    }
}

// A component counts as active when it is enabled and its object is active together with its
// ancestors.
bool VyrTool::IsActive(const engine::Component* behaviour) {
    return IsPresent(behaviour) && behaviour->enabled() && behaviour->sceneObject().activeInHierarchy();
}

bool VyrTool::IsActive(const engine::SceneObject* object) { return IsPresent(object) && object->activeInHierarchy(); }

void VyrTool::SetColliderTrigger(engine::SceneObject* object, bool trigger) {
    SetColliderTrigger(object, trigger, false);
}

// The object itself must have a 2D collider, even when the children are included; otherwise this
// throws before anything is changed.
void VyrTool::SetColliderTrigger(engine::SceneObject* object, bool trigger, bool includeChildren) {
    auto* own = IsPresent(object) ? object->GetComponent<engine::Collider2D>() : nullptr;
    if (own == nullptr) throw engine::ProgrammingError("SetColliderTrigger: the object has no 2D collider");
    own->SetTrigger(trigger);
    if (!includeChildren) return;
    // The false argument leaves out inactive children; it is the same parameter that
    // GetRendersBounds fills with includeInactive.
    for (engine::Collider2D* c : object->GetComponentsInChildren<engine::Collider2D>(false)) c->SetTrigger(trigger);
}

// Finds the target by name and passes param as the single argument. When no object has that name,
// the call silently does nothing.
void VyrTool::SendMessageToObject(std::string_view objectName, std::string_view methodName,
                                  const std::string& param) {
    engine::SceneObject* target = engine::SceneObject::Find(objectName);
    if (target == nullptr) return;
    engine::CallByName(*target, methodName, engine::MethodArg{param}, false);
}

void VyrTool::TurnTriggers(const std::vector<engine::Ref<TriggerObject>>& triggers, bool on) {
    // The namespace qualifier selects the free function. Without it the name would resolve to this
    // member, which would call itself without end.
    VyrGame::TurnTriggers(triggers, on);
}

// Walks up the parents and puts each name in front, so the path reads from the topmost ancestor
// down to the object, separated by backslashes.
std::string VyrTool::GetHierarchy(const engine::SceneObject* object) {
    if (!IsPresent(object)) return "";
    std::string path = object->name();
    for (const engine::Transform* t = object->transform().parent(); t != nullptr; t = t->parent())
        path = t->sceneObject().name() + "\\" + path;
    return path;
}

// The path below root, without root's own name: for Canvas > Panel > Button and root Canvas it is
// "Panel/Button". A null root gives the full path, "Canvas/Panel/Button".
std::string VyrTool::GetUIHierarchy(const engine::SceneObject* object, const engine::SceneObject* root) {
    if (!IsPresent(object)) return "";
    if (object == root) return "";
    std::string path = object->name();
    const engine::Transform* t = object->transform().parent();
    for (; t != nullptr && (root == nullptr || &t->sceneObject() != root); t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    // Running out of parents with a root given means that root was never met on the way up.
    if (root != nullptr && t == nullptr)
        throw engine::ProgrammingError("GetUIHierarchy: " + root->name() + " is not an ancestor of " + object->name());
    return path;
}

// Pads with zeros on the left up to a width of zeroNum: 7 with width 3 gives "007". Longer text is
// never cut.
std::string VyrTool::FillZero(int num, int zeroNum) {
    std::string text = engine::json::IntToText(num);
    // The size is cast to int so that a negative width compares as negative instead of turning
    // into a huge unsigned number.
    if (static_cast<int>(text.size()) < zeroNum)
        text.insert(0, static_cast<std::size_t>(zeroNum) - text.size(), '0');
    return text;
}

namespace {

// Keeps the five low bits, so the shift stays in 0 to 31; shifting a 32-bit value by 32 or more is
// undefined. 32 becomes 0 and -1 becomes 31.
unsigned ShiftOf(int pos) { return static_cast<unsigned>(pos) & 31u; }

}  // namespace

// Positions here and in BitAdd and BitDel count from 1: state 5 is binary 101, so positions 1 and
// 3 are set and 2 is not. The unsigned cast keeps the sign bit from being smeared by the shift.
bool VyrTool::BitCheck(int state, int pos) {
    return ((static_cast<unsigned>(state) >> ShiftOf(pos - 1)) & 1u) != 0;
}

int VyrTool::BitAdd(int state, int pos) {
    return static_cast<int>(static_cast<unsigned>(state) | (1u << ShiftOf(pos - 1)));
}

// Clears one bit and keeps the rest: state 5 without position 3 is 1. Clearing a bit that is not
// set changes nothing.
int VyrTool::BitDel(int state, int pos) {
    return static_cast<int>(static_cast<unsigned>(state) & ~(1u << ShiftOf(pos - 1)));
}

// Unlike BitCheck, this counts from 0: the enum value is itself the shift, so mask 5 contains the
// values 0 and 2.
bool VyrTool::IsEnumValueInMask(int maskValue, int checkEnum) {
    return ((static_cast<unsigned>(maskValue) >> ShiftOf(checkEnum)) & 1u) != 0;
}

// All bits of checkValue must be present: 7 contains 5, but 4 does not. A checkValue of 0 is
// contained in any mask.
bool VyrTool::IsValueInMask(int maskValue, int checkValue) { return (maskValue & checkValue) == checkValue; }

// Folds the upper half of the 64-bit tick count into the lower half to get 32 bits. Calls that
// read the same tick value get the same seed.
int VyrTool::DefaultSeed() {
    const auto ticks = static_cast<std::uint64_t>(engine::LocalClock::NowTicks());
    return static_cast<int>(static_cast<std::uint32_t>(ticks | (ticks >> 32)));
}

int VyrTool::RandomRange(int min, int max) { return RandomRange(min, max, 0); }

// A seed of 0 stands for "take one from the clock". The generator is built anew on each call, so
// repeating a call with the same bounds and the same nonzero seed repeats the result instead of
// continuing a sequence.
int VyrTool::RandomRange(int min, int max, int seed) {
    if (min > max) throw engine::ProgrammingError("RandomRange: min is above max");
    engine::RandomGenerator generator(seed != 0 ? seed : DefaultSeed());
    if (min == max) return min;
    return generator.Range(min, max);
}

float VyrTool::RandomRange(float min, float max) { return RandomRange(min, max, 0); }

// Follows the same seed rule as the int version and scales the random fraction to the range:
// bounds 2 and 6 with a fraction of 0.5 give 4 * 0.5 + 2 = 4.
float VyrTool::RandomRange(float min, float max, int seed) {
    if (min > max) throw engine::ProgrammingError("RandomRange: min is above max");
    engine::RandomGenerator generator(seed != 0 ? seed : DefaultSeed());
    // 24 random bits give a value in [0, 1).
    const float unit = static_cast<float>(generator.NextUInt() >> 8) * (1.0f / 16777216.0f);
    return (max - min) * unit + min;
}

// Zero and negative sizes throw, so code after this call can divide by countPerPage.
void VyrTool::RequirePositivePageSize(int countPerPage) {
    if (countPerPage <= 0) throw engine::ProgrammingError("VyrTool: countPerPage must be above 0");
}

double VyrTool::GetTimeStamp() { return GetTimeStamp(engine::LocalClock::Now()); }

// Seconds from the start of 1970 to the date, with milliseconds as the fraction: half past the
// first second gives 1.5. The date's fields are used as they stand and no time zone offset is
// applied here, so earlier dates come out negative.
double VyrTool::GetTimeStamp(const engine::LocalDateTime& date) {
    const std::int64_t ticks = engine::LocalClock::TicksFromDateTime(date.year, date.month, date.day, date.hour,
                                                                     date.minute, date.second, date.millisecond);
    const std::int64_t epoch = engine::LocalClock::TicksFromDateTime(1970, 1, 1, 0, 0, 0);
    return static_cast<double>(ticks - epoch) / static_cast<double>(engine::LocalClock::kTicksPerSecond);
}

void VyrTool::SecondsToTime(float seconds, int& hour, int& minute) { SecondsToTime(seconds, false, hour, minute); }

// Splits seconds into hours and minutes, with negative input taken as 0. ceilMinus decides what a
// started minute counts for: 3690 seconds are 61.5 minutes, so 1 hour and 1 minute, or 2 minutes
// when rounding up.
void VyrTool::SecondsToTime(float seconds, bool ceilMinus, int& hour, int& minute) {
    const float s = seconds < 0.0f ? 0.0f : seconds;
    const float m = s / 60.0f;
    hour = std::max(0, static_cast<int>(std::trunc(m / 60.0f)));
    const float rest = m - static_cast<float>(hour) * 60.0f;
    minute = std::max(0, static_cast<int>(ceilMinus ? std::ceil(rest) : std::trunc(rest)));
    // Rounding up can reach a full 60: 7170 seconds leave 59.5 minutes after the first hour, which
    // become 60 and are carried to 2:00.
    if (minute >= 60) {
        hour += 1;
        minute = 0;
    }
}

void VyrTool::SecondsToTime(float seconds, int& hour, int& minute, int& second) {
    const float s = seconds < 0.0f ? 0.0f : seconds;
    const float m = s / 60.0f;
    hour = std::max(0, static_cast<int>(std::trunc(m / 60.0f)));
    const float rest = m - static_cast<float>(hour) * 60.0f;
    minute = std::max(0, static_cast<int>(std::trunc(rest)));
    // Seconds are what the whole hours and minutes leave over, and the fraction is dropped: 3725.9
    // gives 3725 - 120 - 3600 = 5.
    second = static_cast<int>(s) - minute * 60 - hour * 3600;
    if (minute >= 60) {
        hour += 1;
        minute = 0;
    }
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The byte length of the white space character at `at` (0 when there is
// none): ASCII white space and the Unicode separators (U+0085, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::size_t SpaceAt(const std::string& text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (IsSpace(text[at])) return 1;
    // Reads past the end come back as 0, so a sequence cut off by the end of the text matches none
    // of the patterns. The unsigned type keeps bytes from 0x80 up from comparing as negative.
    const auto byte = [&](std::size_t k) {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
    };
    const unsigned b0 = byte(0);
    if (b0 == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
    if (b0 == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;  // U+1680
    if (b0 == 0xE2 && byte(1) == 0x80) {
        // These third bytes are the UTF-8 endings of U+2000 to U+200A, U+2028, U+2029 and U+202F.
        const unsigned b2 = byte(2);
        if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;
    }
    if (b0 == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;  // U+205F
    if (b0 == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;  // U+3000
    return 0;
}

bool IsTagNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '=' || c == '^' || c == '<' || c == '>';
}

void RemoveAll(std::string& text, const std::string& what) {
    // An empty search text is found at each position and erasing it removes nothing, so the loop
    // would never end.
    if (what.empty()) return;
    // The search goes on from the place of the erasure and does not look back. Taking "ab" out of
    // "aabb" leaves "ab", since the new match starts before that place.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Every closing tag "</" + name + ">" of the text, left to right, where the
// name is one or more of a-z, A-Z, '=', '^', '<', '>' and the tag ends at the
// last '>' such a run allows (the longest match).
std::vector<std::string> ClosingTags(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i + 1 < text.size()) {
        if (text[i] != '<' || text[i + 1] != '/') {
            ++i;
            continue;
        }
        const std::size_t j = i + 2;
        std::size_t run = 0;
        while (j + run < text.size() && IsTagNameChar(text[j + run])) ++run;
        std::size_t k = 0;  // length of the name part; the '>' after it ends the tag
        // Searches the run from its right end and stops at index 1, so that at least one name
        // character remains. In "</b></i>" the run is "b><", because '/' ends it, and the '>' at
        // index 1 gives "</b>".
        for (std::size_t c = run; c-- > 1;)
            if (text[j + c] == '>') {
                k = c;
                break;
            }
        if (k == 0) {
            ++i;
            continue;
        }
        out.push_back(text.substr(i, 2 + k + 1));
        // Resumes behind the tag, so the tags found never overlap.
        i = j + k + 1;
    }
    return out;
}

// The pairs "<name…>" + text + "</name>" of the text, left to right: the
// opening tag runs to its own '>' without white space, the enclosed text is
// the shortest one without white space that reaches the closing tag.
std::vector<std::pair<std::string, std::string>> TagPairs(const std::string& text, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, open.size(), open) != 0) {
            ++i;
            continue;
        }
        // Moves to the end of the opening tag, which takes in values such as the "=red" of
        // "<color=red>". White space or the end of the text means there is no opening tag here.
        std::size_t e = i + open.size();
        while (e < text.size() && SpaceAt(text, e) == 0 && text[e] != '>') ++e;
        if (e >= text.size() || text[e] != '>') {
            ++i;
            continue;
        }
        std::size_t q = e + 1;
        bool found = false;
        // Tries the closing tag at each position from the first enclosed one, so the nearest wins
        // and the enclosed text may be empty. q may equal the size, which compare accepts; a
        // larger position would make it throw.
        while (q <= text.size()) {
            if (text.compare(q, close.size(), close) == 0) {
                found = true;
                break;
            }
            if (q == text.size() || SpaceAt(text, q) != 0) break;
            ++q;
        }
        if (!found) {
            // Advances by just one character after a failure, so another opening tag inside the
            // rejected stretch can still be found.
            ++i;
            continue;
        }
        out.emplace_back(text.substr(i, e + 1 - i), close);
        i = q + close.size();
    }
    return out;
}

}  // namespace

// A tag pair is removed only when neither the opening tag after its name nor
// the enclosed text holds white space; removing a tag removes every identical
// copy of that exact tag text; unpaired tags stay. The opening tag ends at its
// own ">", so a pair never spans from one pair into the next (which would
// delete the text between them).
std::string VyrTool::RemoveRichTags(const std::string& textWithTag) {
    std::string text = textWithTag;
    // The closing tags come from the untouched input, while the pairs are looked up in the text as
    // already reduced. "<b>hi</b>" yields the tag "</b>", the name "b" and one pair, and ends as
    // "hi".
    for (const std::string& closing : ClosingTags(textWithTag)) {
        std::string name = closing;
        // Strips the brackets to get the bare name: "</color>" becomes "</color" and then "color".
        RemoveAll(name, ">");
        RemoveAll(name, "</");
        // The pairs are fixed before any of them is removed.
        for (const auto& [open, close] : TagPairs(text, name)) {
            RemoveAll(text, open);
            RemoveAll(text, close);
        }
    }
    return text;
}

}  // namespace VyrGame
