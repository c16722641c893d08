#pragma once
// VyrTool: the framework's static tool functions, by theme:
//   picking, cameras, coordinates, layer masks and bounds (vyr_tool_picking.cpp);
//   angles, directions and plane geometry (vyr_tool_geometry.cpp);
//   scene objects, values, random picks, paging, time and text (vyr_tool_objects.cpp);
//   reflection copy and system calls (vyr_tool_system.cpp).
// Stateless except TimeTool's shared stopwatch. Main thread only.
//
// Screen points are pixels from the lower-left corner; world points found
// from the screen lie on the plane z = 0. Where no camera is passed the main
// camera is used; where no mask is passed, -1 (all layers). A missing object
// is a null or destroyed one. Calls that break a function's contract (noted
// per function) throw engine::ProgrammingError.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/any.h"
#include "engine/core/programming_error.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/local_clock.h"

namespace engine {
class Camera;
class Collider2D;
class Component;
class PolygonShape2D;
class Renderer;
class Texture2D;
struct TypeInfo;
}  // namespace engine

namespace VyrGame {

class TriggerObject;

class VyrTool {
  public:
    // ---- Picking -----------------------------------------------------------
    static engine::SceneObject* PickObject(engine::Vector2 screenPos);
    static engine::SceneObject* PickObject(engine::Vector2 screenPos, const engine::Camera* camera);
    // Null for a missing camera; else the first 3D hit along the camera's ray.
    static engine::SceneObject* PickObject(engine::Vector2 screenPos, const engine::Camera* camera, int laymask);
    static std::vector<engine::SceneObject*> PickObjects(engine::Vector2 screenPos);
    static std::vector<engine::SceneObject*> PickObjects(engine::Vector2 screenPos, const engine::Camera* camera);
    static std::vector<engine::SceneObject*> PickObjects(engine::Vector2 screenPos, const engine::Camera* camera,
                                                         int laymask);
    static engine::SceneObject* PickObject2D(engine::Vector2 screenPos);
    static engine::SceneObject* PickObject2D(engine::Vector2 screenPos, const engine::Camera* camera);
    // A 2D cast from the (x, y) of the camera ray's origin along the (x, y)
    // of its direction (a point query for a camera looking along z).
    static engine::SceneObject* PickObject2D(engine::Vector2 screenPos, const engine::Camera* camera, int laymask);
    static std::vector<engine::SceneObject*> PickObjects2D(engine::Vector2 screenPos);
    static std::vector<engine::SceneObject*> PickObjects2D(engine::Vector2 screenPos, const engine::Camera* camera);
    static std::vector<engine::SceneObject*> PickObjects2D(engine::Vector2 screenPos, const engine::Camera* camera,
                                                           int laymask);
    // The topmost result of the current UI event system, or null.
    static engine::SceneObject* PickObjectUI(engine::Vector2 screenPos);
    // True when the topmost UI result lies on the layer "UI".
    static bool IsTouchedUI(engine::Vector2 screenPos);
    // Mask of a layer name: -1 for an empty name, the layer's bit for a known
    // one, and for an unknown name an error line and the empty mask 0.
    static int LayerMaskForName(std::string_view layerName);
    static engine::SceneObject* GetPickByFinger(engine::Vector2 fingerPos, std::string_view layerName);
    // 2D pick with the main camera; the 3D pick only when the 2D one finds nothing.
    static engine::SceneObject* GetPickByFinger(engine::Vector2 fingerPos, int layerMask);
    static std::vector<engine::SceneObject*> GetPicksByFinger(engine::Vector2 fingerPos, std::string_view layerName);
    // Every 2D hit, then every 3D hit.
    static std::vector<engine::SceneObject*> GetPicksByFinger(engine::Vector2 fingerPos, int layerMask);

    // ---- Cameras and coordinates ------------------------------------------
    // The main camera when it sees the layer (modulo 32), else the first
    // enabled camera that does, else null.
    static engine::Camera* FindCameraForLayer(int layer);
    static engine::Vector3 WorldToScreenPos(const engine::Vector3& pos);
    // Logs "Camera can not be null" and throws for a missing camera.
    static engine::Vector3 WorldToScreenPos(const engine::Vector3& pos, const engine::Camera* camera);
    static engine::Vector3 ScreenToWorldPos(engine::Vector2 screenPos);
    // The camera's ray through the point, followed to z = 0 (the zero vector
    // for a ray parallel to that plane).
    static engine::Vector3 ScreenToWorldPos(engine::Vector2 screenPos, const engine::Camera* camera);
    static engine::Vector3 WorldToUIPosition(const engine::Vector3& pos);
    static engine::Vector3 UIToWorldPosition(const engine::Vector3& pos);
    static engine::Vector2 GetCameraSizeInPixel(const engine::Camera& camera);
    // At 100 pixels per unit: (width / height x 2 x size x 100, 2 x size x 100).
    static engine::Vector2 GetCameraSizeInPixel(float orthographicSize);

    // ---- Layer masks (a layer is 0..31, its bit 1 << layer) ---------------
    static bool IsInLayerMask(const engine::SceneObject* object, std::string_view layerName);
    static bool IsInLayerMask(int objLayer, std::string_view layerName);
    static bool IsInLayerMask(const engine::SceneObject* object, int layerMask);
    static bool IsInLayerMask(int objLayer, int layerMask);
    static int AddToLayerMask(int sourceLayer, int value);
    static int RemoveFromLayerMask(int sourceLayer, int value);

    // ---- Bounds (the empty bounds have centre and size zero) --------------
    // Renderers and 2D colliders of the object and its descendants.
    static engine::Bounds GetRendersBounds(const engine::Transform* rendererParent, bool includeInactive);
    static engine::Bounds GetRendersBounds(const std::vector<engine::Renderer*>& rendererList);
    static engine::Bounds GetCollider2DBounds(const std::vector<engine::Collider2D*>& collider2DList);
    static engine::Bounds CombineBounds(const std::vector<engine::Bounds>& boundses);

    // ---- Angles and directions (degrees, counter-clockwise) ---------------
    // Counter-clockwise from the left direction, in [0, 360): left 0, down 90,
    // right 180, up 270; 0 for equal points.
    static float PointToAnger(engine::Vector2 fromPoint, engine::Vector2 toPoint);
    static float RotationBetween360(float rot);
    static float Rotation2Radian(float rotation);
    static float Radian2Rotation(float radian);
    static engine::Vector2 Rotation2Point(engine::Vector2 point, float rotation);
    static engine::Vector3 Vector3FromAngle(float degrees, float magnitude);
    // The z angle turning the up axis onto the direction, in (-270, 90].
    static float GetZAngleByDirection(engine::Vector2 direction);
    static void LookAtDirection(engine::Transform& transform, engine::Vector2 direction);
    static void LookAtDirection(engine::Transform& transform, engine::Vector2 direction, float zAngleOffset);
    static float GetNearestRotation(float currentAngle, float goalAngle);
    static engine::Vector3 GetNearestRotation(const engine::Vector3& currentAngle, const engine::Vector3& goalAngle);
    static float GetRotationZ(engine::Vector2 normal);

    // ---- Shapes and paths (x and y only) ----------------------------------
    static bool IsPointInTriangle(const engine::Vector3& point, const engine::Vector3& v0, const engine::Vector3& v1,
                                  const engine::Vector3& v2);
    // Even-odd crossing test; the polygon closes from the last vertex.
    static bool IsPositionInPoly(const std::vector<engine::Vector2>& overlaps, engine::Vector2 point);
    static bool IsPointInArea(engine::Vector2 point, engine::Vector2 center, engine::Vector2 size);
    // Borders (widened by threshold) count as inside.
    static bool IsPointInArea(const engine::Vector3& point, const engine::Vector3& center,
                              const engine::Vector3& size, float threshold);
    // The path holding the point nearest to pos (local points, as stored);
    // empty when the collider has no points.
    static std::optional<std::vector<engine::Vector2>> GetNearestPaths(engine::Vector2 pos,
                                                                      const engine::PolygonShape2D& collider);
    // Also writes the world (x, y) of the nearest point; throws when the
    // collider has no point.
    static std::vector<engine::Vector2> GetNearestPaths(engine::Vector2 pos, const engine::PolygonShape2D& collider,
                                                        engine::Vector2& nearestPoint);
    // Samples of the Bezier curve over the points: count x round(max(1, smoothness)).
    static std::vector<engine::Vector3> ExchangeSmoothCurve(const std::vector<engine::Vector3>& arrayToCurve,
                                                            float smoothness);

    // ---- Scene objects and components -------------------------------------
    // A copy of the template under the parent with the template's local pose.
    static engine::SceneObject* Instance(const engine::SceneObject* templ, engine::Transform* parent);
    template <class T>
    static T* Instance(const engine::SceneObject* templ, engine::Transform* parent) {
        engine::SceneObject* copy = Instance(templ, parent);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    // Local position, rotation and scale; for two rect transforms also
    // offsetMin, offsetMax and sizeDelta.
    static void ResetTransform(engine::Transform& current, const engine::Transform& other);
    static void ResetRectOffset(engine::Transform& transform);
    // Detaches every child at once and queues it for destruction.
    static void CleanChildren(engine::Transform* transform);
    // End-of-frame destroy while playing, else at once.
    static void DestroyObject(engine::Object* object);
    static void DestroyObjects(const std::vector<engine::Object*>& objects);
    static bool IsChild(const engine::Transform* parent, const engine::Transform* child);
    static void SetActive(engine::SceneObject* object, bool state);
    // compatibilityMode: an object none of whose children is active by
    // itself also activates them, recursively.
    static void SetActive(engine::SceneObject* object, bool state, bool compatibilityMode);
    static void SetActiveSelf(engine::SceneObject* object, bool state);
    static void SetActiveChildren(engine::SceneObject* object, bool state);
    static bool IsActive(const engine::Component* behaviour);
    static bool IsActive(const engine::SceneObject* object);
    // The component T on the object or its nearest ancestor (inactive ones
    // included), null for a missing argument.
    template <class T>
    static T* FindInParents(const engine::SceneObject* object) {
        if (!IsPresent(object)) return nullptr;
        return object->GetComponentInParent<T>(true);
    }
    template <class T>
    static T* FindInParents(const engine::Transform* transform) {
        return transform != nullptr ? FindInParents<T>(&transform->sceneObject()) : nullptr;
    }
    // The object must have a 2D collider.
    static void SetColliderTrigger(engine::SceneObject* object, bool trigger);
    static void SetColliderTrigger(engine::SceneObject* object, bool trigger, bool includeChildren);
    static void SendMessageToObject(std::string_view objectName, std::string_view methodName,
                                    const std::string& param);
    // VyrGame::TurnTriggers: each trigger that is not missing, in order,
    // TurnOn when `on`, else TurnOff.
    static void TurnTriggers(const std::vector<engine::Ref<TriggerObject>>& triggers, bool on);
    // "A\B\C" from the topmost ancestor.
    static std::string GetHierarchy(const engine::SceneObject* object);
    // "B/C" from the child of root (root excluded); root must be an ancestor
    // or null (then the path runs from the topmost ancestor).
    static std::string GetUIHierarchy(const engine::SceneObject* object, const engine::SceneObject* root);
    // The registered full type name (else the C++ name), cut after its last
    // "/" unless that is its first character, then "/" + method.
    static std::string GetFuncName(const engine::Object* obj, std::string_view method);

    // ---- Values, random picks and lists -----------------------------------
    static std::string FillZero(int num, int zeroNum);
    static bool BitCheck(int state, int pos);  // positions from 1
    static int BitAdd(int state, int pos);
    static int BitDel(int state, int pos);
    static bool IsEnumValueInMask(int maskValue, int checkEnum);
    static bool IsValueInMask(int maskValue, int checkValue);
    static int DefaultSeed();
    static int RandomRange(int min, int max);
    // Seed 0 means DefaultSeed; the same seed gives the same value. Throws
    // for min above max.
    static int RandomRange(int min, int max, int seed);
    static float RandomRange(float min, float max);
    static float RandomRange(float min, float max, int seed);
    // A default value (null for pointers) for an empty list.
    template <class T>
    static T GetRandomValueFromList(const std::vector<T>* list, int seed = 0) {
        if (list == nullptr || list->empty()) return T{};
        const int count = static_cast<int>(list->size());
        const int index = seed != 0 ? RandomRange(0, count, seed) : engine::Random::Range(0, count);
        return (*list)[static_cast<std::size_t>(index)];
    }
    // The same over an untyped list: a null element gives T{}; an element of
    // another type than T throws (engine::ProgrammingError).
    template <class T>
    static T GetRandomValueFromIList(const std::vector<engine::Any>* list, int seed = 0) {
        const engine::Any picked = GetRandomValueFromList(list, seed);
        if (picked.IsNull()) return T{};
        return picked.Get<T>();
    }
    // Draws without replacement, in draw order.
    template <class T>
    static std::vector<T> GetRandomValuesFromList(const std::vector<T>& list, int count) {
        std::vector<T> pool = list;
        std::vector<T> out;
        while (static_cast<int>(out.size()) < count && !pool.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
            out.push_back(pool[static_cast<std::size_t>(index)]);
            pool.erase(pool.begin() + index);
        }
        return out;
    }
    // 1 for a missing list; throws for countPerPage 0 or less.
    template <class T>
    static int GetListPageCount(const std::vector<T>* list, int countPerPage) {
        RequirePositivePageSize(countPerPage);
        if (list == nullptr) return 1;
        return static_cast<int>(std::ceil(static_cast<float>(list->size()) / static_cast<float>(countPerPage)));
    }
    // Pages count from 0; a negative page is page 0; a page at or past the
    // page count is empty. Throws for a null list or countPerPage 0 or less.
    template <class T>
    static std::vector<T> GetListFromPage(const std::vector<T>* list, int page, int countPerPage) {
        RequirePositivePageSize(countPerPage);
        if (list == nullptr) throw engine::ProgrammingError("GetListFromPage: the list is null");
        const int pages = GetListPageCount(list, countPerPage);
        const int index = std::min(pages, std::max(page, 0));
        const long long begin = static_cast<long long>(index) * countPerPage;
        const long long end = std::min<long long>(begin + countPerPage, static_cast<long long>(list->size()));
        std::vector<T> out;
        for (long long i = begin; i < end; ++i) out.push_back((*list)[static_cast<std::size_t>(i)]);
        return out;
    }
    template <class T>
    static T GetValueFromArray(const std::vector<T>& array, int index) {
        if (index < 0 || index > static_cast<int>(array.size()) - 1) return T{};
        return array[static_cast<std::size_t>(index)];
    }

    // ---- Time ---------------------------------------------------------------
    static double GetTimeStamp();
    // Seconds from 1970-01-01 00:00 to the date's clock time (no zone change).
    static double GetTimeStamp(const engine::LocalDateTime& date);
    static void SecondsToTime(float seconds, int& hour, int& minute);
    static void SecondsToTime(float seconds, bool ceilMinus, int& hour, int& minute);
    static void SecondsToTime(float seconds, int& hour, int& minute, int& second);

    // ---- Text, reflection and system --------------------------------------
    // Removes tag pairs around text without white space; see the .cpp.
    static std::string RemoveRichTags(const std::string& textWithTag);
    // Public fields of fromData's registered type copied into the fields of
    // the same name and type of data's registered type; others are skipped.
    static void CopyFields(const engine::TypeInfo& dataType, void* data, const engine::TypeInfo& fromType,
                           const void* fromData);
    template <class D, class S>
    static void CopyFields(D& data, const S& fromData) {
        CopyFields(RequireType(typeid(D)), &data, RequireType(typeid(S)), &fromData);
    }
    static void Quit();
    static void OpenURL(std::string_view url);
    static void CopyToClipboard(const std::string& content);
    static void RevealInFinder(std::string_view folder);  // does nothing
    // The current call stack, one frame a line.
    static std::string GetCurrentStack();
    // A new RGB texture (no mipmaps) of the rectangle's size, truncated to
    // whole pixels, holding that rectangle of the main camera's picture at
    // its lower-left corner (black where the rectangle leaves the screen or
    // without a main camera); null for an empty rectangle.
    static std::shared_ptr<engine::Texture2D> CaptureScreenshot(const engine::Rect& rect);

    using ExitAction = std::function<void(int exitCode)>;
    static void ProcessCommand(const std::string& command, const std::string& argument);
    static void ProcessCommand(const std::string& command, const std::string& argument, bool isWaitForExit);
    static void ProcessCommand(const std::string& command, const std::string& argument, bool isWaitForExit,
                               ExitAction onExitAction);
    // Starts `command` directly (no shell) with `argument` split at white
    // space into separate arguments; see the .cpp for waiting and the exit
    // handler. A program that cannot start is logged at error level.
    // Developer builds only (vyr_tool_process_dev_only.cpp): the tests and
    // tools link it, the game binary does not.
    static void ProcessCommand(const std::string& command, const std::string& argument,
                               const std::string& workingDirectory, bool waitForExit, ExitAction onExitAction);

    // A stopwatch that logs. One shared measurement.
    class TimeTool {
      public:
        static void BeginCountTime(const std::string& message);
        // Logs message + " " + seconds ("0.000") + "s", then starts again silently.
        static void EndCountTime(const std::string& message);
        static double timeStamp;

      private:
        static double GetTimeStamp();
    };

    // False for a null object or one already removed by the world.
    static bool IsPresent(const engine::Object* object);

  private:
    static void Activate(engine::Transform& transform, bool compatibilityMode);
    static void Deactivate(engine::Transform& transform);
    static bool PointInTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float x, float y);
    static void RequirePositivePageSize(int countPerPage);
    static const engine::TypeInfo& RequireType(const std::type_info& type);
    static const engine::Camera& RequireCamera(const engine::Camera* camera);
};

// A counter that never goes below zero.
class VyrCounter {
  public:
    void EnterOnce() { ++_counter; }
    void ExitOnce() {
        if (_counter > 0) --_counter;
    }
    bool HasCounter() const { return _counter > 0; }

  private:
    int _counter = 0;
};

}  // namespace VyrGame
