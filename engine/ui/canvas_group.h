#pragma once
// CanvasGroup: alpha and interaction switches for a whole subtree.
//   alpha               clamped to 0..1 (NaN reads as 0)
//   interactable        false: widgets below are not interactable
//   blocksRaycasts      false: graphics below are never hit
//   ignoreParentGroups  true: groups above this one do not count
// Effective values walk from an object up to the root, taking every enabled
// group on active objects, and stop after a group that ignores its parents:
// alpha multiplies, interactable and blocksRaycasts are all-of. Alpha
// multiplies the colour of every graphic below (hits ignore alpha).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class SceneObject;
class World;

class CanvasGroup : public Component {
  public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Product of the group alphas over `object` (1 when none).
    static float EffectiveAlpha(const SceneObject& object);
    // False when a group over `object` is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
    // False when a group over `object` does not block raycasts.
    static bool AllowsRaycasts(const SceneObject& object);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// The groups over one object, kept until the world's structure changes (a
// component added or removed, an object re-parented); the groups' values
// and switches are read as they are at each call. The answers are those of
// CanvasGroup's static functions. Graphics and widgets hold one each, so a
// frame does not walk their ancestors again.
class CanvasGroupChain {
  public:
    float EffectiveAlpha(const SceneObject& object);
    bool AllowsInteraction(const SceneObject& object);
    bool AllowsRaycasts(const SceneObject& object);

  private:
    struct Link {
        CanvasGroup* group;
        bool lastOnObject;  // the object's last group: a stop may follow
    };
    const std::vector<Link>& For(const SceneObject& object);
    template <class F>
    void Visit(const SceneObject& object, F&& visit);

    const SceneObject* object_ = nullptr;
    const World* world_ = nullptr;
    std::uint64_t version_ = 0;
    std::vector<Link> links_;
};

}  // namespace engine
