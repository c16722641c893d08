#pragma once
// Renderer: the base of components that draw in the world.
//
//   enabled            drawn (and visible) only while enabled
//   sortingLayerName   a sorting layer of the project settings, by name
//                      ("Default" until set); layers draw in the settings'
//                      order
//   sortingOrder       order inside the sorting layer (higher on top)
//
// bounds() is the world box of what it draws. isVisible() tells whether
// that box meets the view of some enabled camera that shows the object's
// layer (the renderer enabled, its object active and drawing something).
// At frame step 7b every renderer whose visibility changed sends a notice
// to the enabled components of its object that implement
// VisibilityHandler.

#include <string>

#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {

class Camera;

class VisibilityHandler {
  public:
    virtual ~VisibilityHandler() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    // A name the project settings do not list logs an error; it is kept
    // and sorts as "Default" until the settings list it.
    void SetSortingLayerName(const std::string& name);
    // Draw-order position of the sorting layer in the project settings
    // (that of "Default", or 0, when the layer is no longer listed).
    int sortingLayerIndex() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World bounds of what is drawn (a point at the position by default).
    virtual Bounds bounds() const;
    // False when there is nothing to draw (a sprite renderer without sprite).
    virtual bool hasContent() const { return true; }

    bool isVisible() const;
    bool IsVisibleFrom(const Camera& camera) const;

    // Frame step 7b: sends the visibility notices of the current world.
    static void SendVisibilityNotices();

  protected:
    void OnCreate() override;

  private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool reportedVisible_ = false;
    // The last answer of the cameras' views, and what it was found for: the
    // same views (by generation), layer and bounds give the same answer.
    std::uint64_t seenViews_ = 0;
    int seenLayer_ = 0;
    Bounds seenBounds_;
    bool seenVisible_ = false;
};

// Draw-order position of a sorting layer name: its index in the project
// settings, else that of "Default", else 0.
int SortingLayerOrder(const std::string& name);

}  // namespace engine
