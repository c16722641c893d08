#pragma once
// GameUtils: the framework's static toolbox: index wrapping, remapping and
// box scaling, the screen-edge points of a position, template-copy counts,
// component collection and a random pick. Its nested classes each live in a
// header of their own:
//   GameUtils::Random      game_utils_random.h      random values and edge points
//   GameUtils::ColorTool   game_utils_color_tool.h  dominant and average colour
//   GameUtils::Graphical   game_utils_graphical.h   polygon triangulation
//   GameUtils::TA          game_utils_ta.h          automatic texture coordinates
//   GameUtils::TimeTool    game_utils_time_tool.h   a stopwatch in the log
//   GameUtils::TypeInfo    game_utils_type_info.h   registered types and fields
//   GameUtils::IO          game_utils_io.h          captures, capture files, text files
//   GameUtils::WebLoad     game_utils_web_load.h    capture images over the web
//   GameUtils::ThreadUtils game_utils_thread_utils.h  one background worker
// Everything runs on the calling thread unless its header says otherwise.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instantiate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
}

namespace VyrGame {

class GameUtils {
  public:
    GameUtils() = delete;

    class Random;
    class ColorTool;
    class Graphical;
    class TA;
    class TimeTool;
    class TypeInfo;
    class IO;
    class WebLoad;
    class ThreadUtils;
    class IThreadLink;

    // i wrapped into [0, max - 1] by adding or subtracting max; 0 when max
    // is 0 or less (-1 with max 10 gives 9, 23 gives 3).
    static int LoopIndex(int i, int max);
    // The same for floats. A value whose remainder lies strictly between
    // max - 1 and max has no place in [0, max - 1]; it is left in
    // [max - 1, max) rather than looping for ever.
    static float LoopIndex(float i, float max);
    // While i < min, i += max - min; while i > max, i -= max - min: the
    // result lies in [min, max] (min 0, max 9: 10 gives 1, -1 gives 8).
    // max <= min gives min.
    static int LoopIndex(int i, int min, int max);
    static float LoopIndex(float i, float min, float max);

    // Each component clamped into its own [min, max].
    static engine::Vector3 Clamp(const engine::Vector3& value, const engine::Vector3& min,
                                 const engine::Vector3& max);
    // (inPut - a) * (d - c) / b + c.
    static float Remap(float inPut, float a, float b, float c, float d);
    // (value - 0.5) * pageLine / maxLine + value.
    static float ZeroToOneExtendValue(float value, int maxLine, float pageLine);

    // Keep the aspect ratio: y = y / x * size, x = size. The int form
    // divides in floating point and truncates the new y toward zero.
    static void ChangeBoxSizeByXSize(int size, int& x, int& y);
    static void ChangeBoxSizeByXSize(float size, float& x, float& y);
    // sizeX = sizeX / sizeY * height, sizeY = height; both forms truncate
    // the new sizeX toward zero (100 x 75 to height 50 gives 66).
    static void ChangeBoxSizeByYSize(int height, int& sizeX, int& sizeY);
    static void ChangeBoxSizeByYSize(float height, float& sizeX, float& sizeY);

    // Two world points (x, y on the plane z = 0, seen by the main camera):
    // the screen edge point nearest to pos's screen point, and the screen
    // corner on the far side of it. The screen is the camera's pixel size,
    // 1920 x 1080 without a camera. Without a main camera an error is logged
    // and the list is empty.
    static std::vector<engine::Vector2> GetOutsideScreenPoint(const engine::Vector3& pos,
                                                              const engine::Camera* camera);

    // None (a default value) for an empty list; else a uniform pick.
    template <class T>
    static T GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // Makes `list` hold exactly `number` copies of `templ` (T a component
    // type): entries whose object is gone are dropped, surplus entries have
    // their objects destroyed from the end (at the end of the frame), and
    // missing ones are copied from the template, under `parent` when there is
    // one (named "<template name> id:<count before adding>"), else at the top
    // of the scene with the template's own name. A missing template logs
    // "模板为空" and changes nothing.
    template <class T>
    static void SetInstancesNumber(std::vector<engine::Ref<T>>& list, const engine::Ref<T>& templ, int number,
                                   engine::Transform* parent) {
        if (!templ) {
            engine::Log::Error("模板为空");
            return;
        }
        std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
        const std::size_t wanted = number < 0 ? 0 : static_cast<std::size_t>(number);
        while (list.size() > wanted) {
            engine::Destroy(&list.back()->sceneObject());
            list.pop_back();
        }
        while (list.size() < wanted) {
            T* copy = engine::Instantiate(templ.get(), parent);
            if (copy == nullptr) return;  // Instantiate has logged why
            if (parent != nullptr)
                copy->sceneObject().SetName(templ->sceneObject().name() + " id:" + std::to_string(list.size()));
            list.push_back(engine::Ref<T>(copy));
        }
    }

    // Appends, depth first (a node before its descendants), the first T of
    // every object below `parent` that has one; returns the list.
    template <class T>
    static std::vector<T*>& GetComponentsInSubset(std::vector<T*>& list, const engine::Transform* parent) {
        if (parent == nullptr) return list;
        for (engine::Transform* child : parent->children()) {
            if (T* t = child->sceneObject().GetComponent<T>()) list.push_back(t);
            GetComponentsInSubset(list, child);
        }
        return list;
    }
};

}  // namespace VyrGame
