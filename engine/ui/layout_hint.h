/*
 * Keeps size overrides for one object and hands them unchanged to the layouts through the
 * LayoutItem getters. LayoutRebuilder then weighs them, value by value, against the other layout
 * items on the same object.
 */
#pragma once
// LayoutHint: overrides the sizes an object reports to the layouts. Each
// value below 0 is unset (the object's other layout items decide); with
// ignoreLayout the object is left out of its parent's layout.

#include "engine/core/component.h"
#include "engine/ui/layout_item.h"

namespace engine {

class LayoutHint : public Component, public LayoutItem {
  public:
    LayoutHint();
    ~LayoutHint() override;

    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const { return minWidth_; }
    void SetMinWidth(float v);
    float minHeight() const { return minHeight_; }
    void SetMinHeight(float v);
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v);
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v);
    int priority() const { return priority_; }
    void SetPriority(int p);

    // LayoutItem
    float layoutMinWidth() const override { return minWidth_; }
    // LayoutRebuilder::PreferredSize raises this to the combined minimum: 30 with a minimum of 50
    // reads as 50.
    float layoutPreferredWidth() const override { return preferredWidth_; }
    float layoutFlexibleWidth() const override { return flexibleWidth_; }
    float layoutMinHeight() const override { return minHeight_; }
    float layoutPreferredHeight() const override { return preferredHeight_; }
    float layoutFlexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // A new setter has to call this too, or its value waits until something else dirties the
    // layout.
    void Changed();
    bool ignoreLayout_ = false;
    // Zero is a real value, unlike -1: a minimum of 0 here beats a lower-priority item that
    // reports 80.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // One above the LayoutItem default of 0, so a value set here beats an Image's native size even
    // when it is smaller.
    int priority_ = 1;
};

}  // namespace engine
