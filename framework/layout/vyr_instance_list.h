#pragma once
// VyrInstanceList<T>: fills hCount x vCount cells with copies of one template
// object, keeps each copy's T component in a table indexed [x][y], and
// answers cell questions. Cell (x, y) sits at local
// ((size.x + space.x) * x, -(size.y + space.y) * y, 0): x runs right, y down.
// A build destroys every child of the own object first. It builds on the
// first frame (autoCreate) and on the frame after UpdateNow is set.
// InstanceList is the form over plain scene objects (a cell holds the copy).
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/base_object.h"
#include "framework/layout/vyr_direction.h"
#include "framework/layout/vyr_point2.h"
#include "framework/tool/vyr_tool.h"

namespace VyrGame {

template <class T>
class VyrInstanceList : public BaseObject {
  public:
    engine::DelegateList<> On_CreateCompleteHandle;
    int hCount = 1;
    int vCount = 1;
    engine::Vector2 size{1.0f, 1.0f};
    engine::Vector2 space{0.1f, 0.1f};
    engine::Ref<engine::SceneObject> templ;  // "template" in data
    bool autoCreate = true;
    bool UpdateNow = false;
    // instances[x][y]; empty until the first build.
    std::vector<std::vector<engine::Ref<T>>> instances;

    void ReCreat() {
        ReadyCreat();
        VyrTool::CleanChildren(&transform());
        instances.assign(static_cast<std::size_t>(std::max(hCount, 0)),
                         std::vector<engine::Ref<T>>(static_cast<std::size_t>(std::max(vCount, 0))));
        for (int y = 0; y < vCount; ++y)
            for (int x = 0; x < hCount; ++x) OnCreat(x, y);
        CreatComplete();
        if (!On_CreateCompleteHandle.Empty()) On_CreateCompleteHandle.Invoke();
    }

    engine::Vector3 GetLocalPosition(int x, int y, bool fixOutSide = true) const {
        if (fixOutSide) {
            x = std::clamp(x, 0, std::max(hCount - 1, 0));
            y = std::clamp(y, 0, std::max(vCount - 1, 0));
        }
        return {(size.x + space.x) * static_cast<float>(x), -(size.y + space.y) * static_cast<float>(y), 0.0f};
    }
    engine::Vector3 GetLocalPosition(VyrPoint2 p, bool fixOutSide = true) const {
        return GetLocalPosition(p.IntX(), p.IntY(), fixOutSide);
    }
    // The local cell position plus the own world x and y (z 0; own rotation
    // and scale are not applied).
    engine::Vector3 GetPosition(int x, int y, bool fixOutSide = true) const {
        const engine::Vector3 o = transform().position();
        const engine::Vector3 l = GetLocalPosition(x, y, fixOutSide);
        return {l.x + o.x, l.y + o.y, 0.0f};
    }
    engine::Vector3 GetPosition(VyrPoint2 p, bool fixOutSide = true) const {
        return GetPosition(p.IntX(), p.IntY(), fixOutSide);
    }
    void SetLocalPosition(int x, int y, engine::Transform& target) const {
        target.SetLocalPosition(GetLocalPosition(x, y, true));
    }

    VyrPoint2 GetLeft(int x, int y) const { return {static_cast<float>(x - 1), static_cast<float>(y)}; }
    VyrPoint2 GetRight(int x, int y) const { return {static_cast<float>(x + 1), static_cast<float>(y)}; }
    VyrPoint2 GetUp(int x, int y) const { return {static_cast<float>(x), static_cast<float>(y - 1)}; }
    VyrPoint2 GetDown(int x, int y) const { return {static_cast<float>(x), static_cast<float>(y + 1)}; }
    VyrPoint2 GetLeft(VyrPoint2 p) const { return GetLeft(p.IntX(), p.IntY()); }
    VyrPoint2 GetRight(VyrPoint2 p) const { return GetRight(p.IntX(), p.IntY()); }
    VyrPoint2 GetUp(VyrPoint2 p) const { return GetUp(p.IntX(), p.IntY()); }
    VyrPoint2 GetDown(VyrPoint2 p) const { return GetDown(p.IntX(), p.IntY()); }
    VyrPoint2 GetLeftMost(int y) const { return {0.0f, static_cast<float>(y)}; }
    VyrPoint2 GetRightMost(int y) const { return {static_cast<float>(hCount - 1), static_cast<float>(y)}; }
    VyrPoint2 GetUpMost(int x) const { return {static_cast<float>(x), 0.0f}; }
    VyrPoint2 GetDownMost(int x) const { return {static_cast<float>(x), static_cast<float>(vCount - 1)}; }
    VyrPoint2 GetPointByDirection(VyrPoint2 current, VyrDirection dir) const {
        switch (dir) {
            case VyrDirection::left: return GetLeft(current);
            case VyrDirection::right: return GetRight(current);
            case VyrDirection::up: return GetUp(current);
            case VyrDirection::down: return GetDown(current);
            case VyrDirection::none: break;
        }
        return {0.0f, 0.0f};
    }

    // The cell whose span (from its own position to the next cell's) holds
    // the world position.
    VyrPoint2 GetIndexByPosition(const engine::Vector3& pos, bool fixIndex = true) const {
        const VyrPoint2 f = Quotients(pos);
        int ix = static_cast<int>(std::floor(f.x));
        int iy = static_cast<int>(std::floor(f.y));
        if (fixIndex) {
            ix = std::clamp(ix, 0, std::max(hCount - 1, 0));
            iy = std::clamp(iy, 0, std::max(vCount - 1, 0));
        }
        return {static_cast<float>(ix), static_cast<float>(iy)};
    }
    VyrPoint2 GetFloatIndexByPosition(const engine::Vector3& pos, bool fixIndex = true) const {
        VyrPoint2 f = Quotients(pos);
        if (fixIndex) {
            f.x = std::clamp(f.x, 0.0f, static_cast<float>(std::max(hCount - 1, 0)));
            f.y = std::clamp(f.y, 0.0f, static_cast<float>(std::max(vCount - 1, 0)));
        }
        return f;
    }
    VyrPoint2 FixIndex(int x, int y) const {
        return {static_cast<float>(std::clamp(x, 0, std::max(hCount - 1, 0))),
                static_cast<float>(std::clamp(y, 0, std::max(vCount - 1, 0)))};
    }
    VyrPoint2 FixIndex(VyrPoint2 p) const { return FixIndex(p.IntX(), p.IntY()); }
    bool CheckOutSide(int x, int y) const { return x < 0 || x > hCount - 1 || y < 0 || y > vCount - 1; }
    bool CheckOutSide(VyrPoint2 p) const { return CheckOutSide(p.IntX(), p.IntY()); }

    // None outside the grid, before the first build or when the cell is empty.
    T* GetSceneObject(int x, int y) const {
        if (CheckOutSide(x, y) || instances.empty()) return nullptr;
        const auto& column = instances[static_cast<std::size_t>(x)];
        if (static_cast<std::size_t>(y) >= column.size()) return nullptr;
        return column[static_cast<std::size_t>(y)].get();
    }
    T* GetSceneObject(VyrPoint2 p) const { return GetSceneObject(p.IntX(), p.IntY()); }
    // Stores obj's T (none for an absent obj); an object without a T logs an
    // error and leaves the cell unchanged.
    virtual void SetSceneObject(engine::SceneObject* obj, int x, int y) {
        if (CheckOutSide(x, y) || instances.empty()) return;
        engine::Ref<T>& cell = instances[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        if (obj == nullptr) {
            cell = nullptr;
            return;
        }
        T* item = ItemOf(*obj);
        if (item == nullptr) {
            engine::Log::Error("在该对象未找到组件" + engine::TypeName<T>());
            return;
        }
        cell = item;
    }
    void SetSceneObject(engine::SceneObject* obj, VyrPoint2 p) { SetSceneObject(obj, p.IntX(), p.IntY()); }

  protected:
    void OnStart() override {
        BaseObject::OnStart();
        if (autoCreate) ReCreat();
    }
    void OnUpdate() override {
        if (!UpdateNow) return;
        UpdateNow = false;
        ReCreat();
    }

    virtual void OnCreat(int x, int y) {
        if (!templ) return;
        engine::SceneObject* copy = VyrTool::Instance(templ.get(), &transform());
        if (copy == nullptr) return;
        copy->SetName(engine::json::IntToText(x) + "_" + engine::json::IntToText(y));
        SetLocalPosition(x, y, copy->transform());
        SetSceneObject(copy, x, y);
        IsCreated(copy, x, y);
    }
    virtual void ReadyCreat() {}
    virtual void CreatComplete() {}
    virtual void IsCreated(engine::SceneObject* obj, int x, int y) {
        (void)obj;
        (void)x;
        (void)y;
    }

  private:
    static T* ItemOf(engine::SceneObject& obj) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return &obj;
        else
            return obj.GetComponent<T>();
    }
    VyrPoint2 Quotients(const engine::Vector3& pos) const {
        const engine::Vector3 o = transform().position();
        return {(pos.x - o.x) / (size.x + space.x), -(pos.y - o.y) / (size.y + space.y)};
    }
};

// Registers the fields of an instance list over T (one line per item type,
// in a .cpp file), with the list's own registered name.
#define VYR_REFLECT_INSTANCE_LIST_FIELDS(List)      \
    t.Base<VyrGame::BaseObject>();                  \
    t.Field("hCount", &List::hCount);               \
    t.Field("vCount", &List::vCount);               \
    t.Field("size", &List::size);                   \
    t.Field("space", &List::space);                 \
    t.Field("template", &List::templ);              \
    t.Field("autoCreate", &List::autoCreate);       \
    t.Field("UpdateNow", &List::UpdateNow)

// The form over plain scene objects; a cell holds the copy itself.
class InstanceList : public VyrInstanceList<engine::SceneObject> {};

}  // namespace VyrGame
