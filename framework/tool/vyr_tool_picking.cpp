// VyrTool: picking, cameras, coordinates, layer masks and bounds.
#include <algorithm>

#include "engine/core/project_settings.h"
#include "engine/input/ui_event_system.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/tool/vyr_tool.h"

namespace VyrGame {

namespace {

engine::Ray CameraRay(const engine::Camera& camera, engine::Vector2 screenPos) {
    return camera.ScreenToRay(engine::Vector3(screenPos.x, screenPos.y, 0.0f));
}

// Drops z from the ray, so the query runs in the world's x-y plane. For an orthographic camera
// looking straight along z, the direction has no x or y part and the origin alone carries the
// screen position.
std::vector<engine::Hit2D> Cast2D(engine::Vector2 screenPos, const engine::Camera& camera, int laymask) {
    const engine::Ray ray = CameraRay(camera, screenPos);
    return engine::Physics2D::RaycastAll({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y},
                                         engine::Physics2D::kInfinity, laymask);
}

// Turns a layer number from 0 to 31 into its mask bit. Other numbers, such as the negative ones
// that the name checks here treat as unknown, return false and leave bit untouched. The unsigned
// shift keeps layer 31 well defined.
bool LayerBit(int layer, int& bit) {
    if (layer < 0 || layer > 31) return false;
    bit = static_cast<int>(1u << static_cast<unsigned>(layer));
    return true;
}

}  // namespace

// For callers that can't go on without a camera: an absent one throws, so the returned reference
// is to a present camera.
const engine::Camera& VyrTool::RequireCamera(const engine::Camera* camera) {
    if (camera == nullptr || !IsPresent(camera)) throw engine::ProgrammingError("VyrTool: the camera is missing");
    return *camera;
}

engine::SceneObject* VyrTool::PickObject(engine::Vector2 screenPos) {
    // The mask -1 has all 32 bits set, so it excludes no layer. The other short overloads pass it
    // for the same reason.
    return PickObject(screenPos, engine::Camera::main(), -1);
}

engine::SceneObject* VyrTool::PickObject(engine::Vector2 screenPos, const engine::Camera* camera) {
    return PickObject(screenPos, camera, -1);
}

// The 3D pick treats an absent camera as "nothing hit" and returns null, while PickObjects and the
// 2D picks throw.
engine::SceneObject* VyrTool::PickObject(engine::Vector2 screenPos, const engine::Camera* camera, int laymask) {
    if (camera == nullptr || !IsPresent(camera)) return nullptr;
    const engine::Hit3D hit =
        engine::Physics3D::Raycast(CameraRay(*camera, screenPos), engine::Physics3D::kInfinity, laymask);
    return hit ? &hit.collider->sceneObject() : nullptr;
}

std::vector<engine::SceneObject*> VyrTool::PickObjects(engine::Vector2 screenPos) {
    return PickObjects(screenPos, engine::Camera::main(), -1);
}

std::vector<engine::SceneObject*> VyrTool::PickObjects(engine::Vector2 screenPos, const engine::Camera* camera) {
    return PickObjects(screenPos, camera, -1);
}

// Keeps the order in which RaycastAll reports its hits. There is one entry for each hit with a
// collider, so an object hit through several colliders can appear more than once.
std::vector<engine::SceneObject*> VyrTool::PickObjects(engine::Vector2 screenPos, const engine::Camera* camera,
                                                       int laymask) {
    const engine::Camera& cam = RequireCamera(camera);
    std::vector<engine::SceneObject*> out;
    for (const engine::Hit3D& hit :
         engine::Physics3D::RaycastAll(CameraRay(cam, screenPos), engine::Physics3D::kInfinity, laymask))
        if (hit.collider) out.push_back(&hit.collider->sceneObject());
    return out;
}

engine::SceneObject* VyrTool::PickObject2D(engine::Vector2 screenPos) {
    return PickObject2D(screenPos, engine::Camera::main(), -1);
}

engine::SceneObject* VyrTool::PickObject2D(engine::Vector2 screenPos, const engine::Camera* camera) {
    return PickObject2D(screenPos, camera, -1);
}

// Returns the single object reported by the 2D raycast, or null without a hit. It throws on an
// absent camera, which GetPickByFinger passes on to its callers.
engine::SceneObject* VyrTool::PickObject2D(engine::Vector2 screenPos, const engine::Camera* camera, int laymask) {
    const engine::Camera& cam = RequireCamera(camera);
    const engine::Ray ray = CameraRay(cam, screenPos);
    const engine::Hit2D hit = engine::Physics2D::Raycast({ray.origin.x, ray.origin.y},
                                                         {ray.direction.x, ray.direction.y},
                                                         engine::Physics2D::kInfinity, laymask);
    return hit ? &hit.collider->sceneObject() : nullptr;
}

std::vector<engine::SceneObject*> VyrTool::PickObjects2D(engine::Vector2 screenPos) {
    return PickObjects2D(screenPos, engine::Camera::main(), -1);
}

std::vector<engine::SceneObject*> VyrTool::PickObjects2D(engine::Vector2 screenPos, const engine::Camera* camera) {
    return PickObjects2D(screenPos, camera, -1);
}

// The 2D counterpart of PickObjects: one entry for each hit that has a collider, in the order
// reported, without removing duplicates.
std::vector<engine::SceneObject*> VyrTool::PickObjects2D(engine::Vector2 screenPos, const engine::Camera* camera,
                                                         int laymask) {
    std::vector<engine::SceneObject*> out;
    for (const engine::Hit2D& hit : Cast2D(screenPos, RequireCamera(camera), laymask))
        if (hit.collider) out.push_back(&hit.collider->sceneObject());
    return out;
}

// Looks at the first UI hit alone. If that hit no longer has an object, the result is null and
// later hits are not tried. Without a current event system there is nothing to ask, which also
// gives null.
engine::SceneObject* VyrTool::PickObjectUI(engine::Vector2 screenPos) {
    engine::UiEventSystem* system = engine::UiEventSystem::current();
    if (system == nullptr) return nullptr;
    const std::vector<engine::PointerHit> hits = system->RaycastAll(screenPos);
    if (hits.empty() || !hits.front().object) return nullptr;
    return hits.front().object.get();
}

// True when the first UI hit is on the "UI" layer. A first hit on another layer gives false, even
// if an object on the "UI" layer was hit behind it.
bool VyrTool::IsTouchedUI(engine::Vector2 screenPos) {
    engine::SceneObject* top = PickObjectUI(screenPos);
    return top != nullptr && top->layer() == engine::NameToLayer("UI");
}

// Separates "no filter" from "bad filter": an empty name gives -1, which admits all layers, while
// an unknown name is logged and gives 0, which admits none. A misspelled name therefore never
// widens a pick.
int VyrTool::LayerMaskForName(std::string_view layerName) {
    if (layerName.empty()) return -1;
    int bit = 0;
    if (!LayerBit(engine::NameToLayer(layerName), bit)) {
        engine::Log::Error("VyrTool: unknown layer name \"" + std::string(layerName) + "\", nothing is picked");
        return 0;
    }
    return bit;
}

engine::SceneObject* VyrTool::GetPickByFinger(engine::Vector2 fingerPos, std::string_view layerName) {
    return GetPickByFinger(fingerPos, LayerMaskForName(layerName));
}

// 2D hits take precedence: the 3D pick runs only when the 2D one finds nothing, whatever the
// distances. Without a main camera the 2D pick throws before the 3D one is reached.
engine::SceneObject* VyrTool::GetPickByFinger(engine::Vector2 fingerPos, int layerMask) {
    engine::Camera* cam = engine::Camera::main();
    if (engine::SceneObject* hit = PickObject2D(fingerPos, cam, layerMask)) return hit;
    return PickObject(fingerPos, cam, layerMask);
}

std::vector<engine::SceneObject*> VyrTool::GetPicksByFinger(engine::Vector2 fingerPos, std::string_view layerName) {
    return GetPicksByFinger(fingerPos, LayerMaskForName(layerName));
}

// Lists the 2D hits first and then the 3D hits. The two lists are joined without sorting by
// distance or dropping duplicates.
std::vector<engine::SceneObject*> VyrTool::GetPicksByFinger(engine::Vector2 fingerPos, int layerMask) {
    engine::Camera* cam = engine::Camera::main();
    std::vector<engine::SceneObject*> out = PickObjects2D(fingerPos, cam, layerMask);
    for (engine::SceneObject* o : PickObjects(fingerPos, cam, layerMask)) out.push_back(o);
    return out;
}

// Prefers the main camera when its culling mask includes the layer. Otherwise it returns the first
// enabled camera that shows the layer, or null when there is none.
engine::Camera* VyrTool::FindCameraForLayer(int layer) {
    // Wraps the layer into 0 to 31, so that the shift is defined. % keeps the sign in C++, hence
    // the added 32: -1 gives (-1 + 32) % 32 = 31, and 33 gives 1.
    const int bitIndex = ((layer % 32) + 32) % 32;
    const int bit = static_cast<int>(1u << static_cast<unsigned>(bitIndex));
    engine::Camera* mainCam = engine::Camera::main();
    if (mainCam != nullptr && (mainCam->cullingMask() & bit) != 0) return mainCam;
    for (engine::Camera* cam : engine::Camera::allCameras())
        if (cam != nullptr && cam->enabled() && (cam->cullingMask() & bit) != 0) return cam;
    return nullptr;
}

engine::Vector3 VyrTool::WorldToScreenPos(const engine::Vector3& pos) {
    return WorldToScreenPos(pos, engine::Camera::main());
}

// An absent camera is logged before the throw, so the message reaches the log even if a caller
// catches the exception.
engine::Vector3 VyrTool::WorldToScreenPos(const engine::Vector3& pos, const engine::Camera* camera) {
    if (camera == nullptr || !IsPresent(camera)) {
        engine::Log::Error("Camera can not be null");
        throw engine::ProgrammingError("Camera can not be null");
    }
    return camera->WorldToScreen(pos);
}

engine::Vector3 VyrTool::ScreenToWorldPos(engine::Vector2 screenPos) {
    return ScreenToWorldPos(screenPos, engine::Camera::main());
}

// Finds where the ray through the screen point meets the plane z = 0. The factor is the distance
// in z divided by the ray's step in z: an origin at z = -10 with direction z = 1 gives 10.
engine::Vector3 VyrTool::ScreenToWorldPos(engine::Vector2 screenPos, const engine::Camera* camera) {
    const engine::Ray ray = CameraRay(RequireCamera(camera), screenPos);
    // A ray parallel to the plane would divide by zero, so the zero vector is returned. Callers
    // can't tell this from a real hit at the world origin.
    if (ray.direction.z == 0.0f) return engine::Vector3::zero();
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

// UI positions are treated as the main camera's screen positions, so this and UIToWorldPosition
// just pass through the screen conversions.
engine::Vector3 VyrTool::WorldToUIPosition(const engine::Vector3& pos) {
    return WorldToScreenPos(pos, engine::Camera::main());
}

// The z of pos is dropped, so the result lies on the plane z = 0 and a round trip from a point off
// that plane does not restore its depth.
engine::Vector3 VyrTool::UIToWorldPosition(const engine::Vector3& pos) {
    return ScreenToWorldPos({pos.x, pos.y}, engine::Camera::main());
}

engine::Vector2 VyrTool::GetCameraSizeInPixel(const engine::Camera& camera) {
    return GetCameraSizeInPixel(camera.orthographicSize());
}

// orthographicSize is half the view height, so the height is twice that times 100, and the width
// follows the screen's aspect ratio. Size 5 on a 1920 by 1080 screen gives a height of 1000 and a
// width of about 1778.
engine::Vector2 VyrTool::GetCameraSizeInPixel(float orthographicSize) {
    // Both sides are cast to float first, since an integer division would cut 1920 / 1080 down to
    // 1.
    const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return {ratio * 2.0f * orthographicSize * 100.0f, 2.0f * orthographicSize * 100.0f};
}

bool VyrTool::IsInLayerMask(const engine::SceneObject* object, std::string_view layerName) {
    return IsPresent(object) && IsInLayerMask(object->layer(), layerName);
}

// The check for 0 or more keeps an unknown name from matching an object layer that is itself
// negative.
bool VyrTool::IsInLayerMask(int objLayer, std::string_view layerName) {
    const int named = engine::NameToLayer(layerName);
    return named >= 0 && named == objLayer;
}

bool VyrTool::IsInLayerMask(const engine::SceneObject* object, int layerMask) {
    return IsPresent(object) && IsInLayerMask(object->layer(), layerMask);
}

// objLayer is a layer number and layerMask a set of bits: layer 3 is in mask 8. A number outside 0
// to 31 belongs to no mask.
bool VyrTool::IsInLayerMask(int objLayer, int layerMask) {
    int bit = 0;
    return LayerBit(objLayer, bit) && (layerMask & bit) != 0;
}

// sourceLayer is a mask, while value is a layer number: adding layer 3 to mask 1 gives 1 | 8 = 9.
// A number out of range returns the mask unchanged.
int VyrTool::AddToLayerMask(int sourceLayer, int value) {
    int bit = 0;
    return LayerBit(value, bit) ? (sourceLayer | bit) : sourceLayer;
}

// The reverse of AddToLayerMask: taking layer 3 from mask 9 gives 1. Removing a layer that is not
// in the mask changes nothing.
int VyrTool::RemoveFromLayerMask(int sourceLayer, int value) {
    int bit = 0;
    return LayerBit(value, bit) ? (sourceLayer & ~bit) : sourceLayer;
}

// The box around the renderers and 2D colliders found from the given transform down;
// includeInactive applies to both searches. An absent parent, or one with neither kind, gives
// default bounds.
engine::Bounds VyrTool::GetRendersBounds(const engine::Transform* rendererParent, bool includeInactive) {
    if (rendererParent == nullptr || !IsPresent(rendererParent)) return {};
    const engine::SceneObject& root = rendererParent->sceneObject();
    const std::vector<engine::Renderer*> renderers = root.GetComponentsInChildren<engine::Renderer>(includeInactive);
    const std::vector<engine::Collider2D*> colliders =
        root.GetComponentsInChildren<engine::Collider2D>(includeInactive);
    // The two kinds are merged only when both were found. An empty list yields default bounds, and
    // merging those would stretch the result to cover a box that belongs to no object.
    if (!renderers.empty() && !colliders.empty())
        return CombineBounds({GetRendersBounds(renderers), GetCollider2DBounds(colliders)});
    if (!renderers.empty()) return GetRendersBounds(renderers);
    if (!colliders.empty()) return GetCollider2DBounds(colliders);
    return {};
}

// Absent entries are skipped, so the list may hold null or removed renderers. When none remain,
// the result is default bounds.
engine::Bounds VyrTool::GetRendersBounds(const std::vector<engine::Renderer*>& rendererList) {
    std::vector<engine::Bounds> all;
    for (const engine::Renderer* r : rendererList)
        if (IsPresent(r)) all.push_back(r->bounds());
    return CombineBounds(all);
}

engine::Bounds VyrTool::GetCollider2DBounds(const std::vector<engine::Collider2D*>& collider2DList) {
    std::vector<engine::Bounds> all;
    for (const engine::Collider2D* c : collider2DList)
        if (IsPresent(c)) all.push_back(c->bounds());
    return CombineBounds(all);
}

engine::Bounds VyrTool::CombineBounds(const std::vector<engine::Bounds>& boundses) {
    if (boundses.empty()) return {};
    // Starts from the first box rather than a default one, so the result covers just the boxes
    // given: 0 to 1 and 3 to 4 on an axis combine to 0 to 4.
    engine::Bounds out = boundses.front();
    for (std::size_t i = 1; i < boundses.size(); ++i) out.Encapsulate(boundses[i]);
    return out;
}

}  // namespace VyrGame
