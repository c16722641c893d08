/*
 * Swaps the engine's content root for the skeleton test data before each test and puts the
 * previous root back afterwards, so the change doesn't leak into later tests.
 */
#pragma once
// Shared set-up of the skeleton tests: the content root at the engine's
// skeleton test data ("Skeletons/hero") and a world with a driver.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/res/content_path.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/ui_skeleton.h"
#include "framework/skeleton/skeleton_anim_control.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame::testing {

class SkeletonTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/engine/skeleton/testdata");
        Visitor::Driver();
    }
    void TearDown() override {
        // Runs while the world still exists, because the base TearDown destroys it.
        SkeletonAnimControl::Clear();
        engine::ContentPath::SetRoot(savedRoot_);
        FrameworkTest::TearDown();
    }
    template <class T = engine::SkeletonComponent>
    T* MakeSkeleton(const std::string& name = "hero") {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        // The asset path is assigned while the object is inactive, so whatever activation starts
        // already finds it set.
        o->SetActive(false);
        auto* s = o->AddComponent<T>();
        s->skeletonDataAsset.path = "Skeletons/hero";
        o->SetActive(true);
        return s;
    }

    std::filesystem::path savedRoot_;
};

}  // namespace VyrGame::testing
