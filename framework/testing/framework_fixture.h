#pragma once
// Test fixture for framework code that needs a running world: a fresh world
// per test, the service locator and the driver forgotten before and after,
// and the resource cache emptied.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/res/resources.h"
#include "engine/time/time.h"
#include "framework/core/visitor.h"

namespace VyrGame::testing {

class FrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetForTests();
        Visitor::Internal_Reset();
        engine::Resources::Clear();
        world_ = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world_.reset();
        Visitor::Internal_Reset();
        engine::Resources::Clear();
        engine::Application::ResetForTests();
    }

    engine::World& world() { return *world_; }
    void Step(int frames = 1) { world_->Step(frames); }
    void SetTimeScale(double scale) { world_->clock().SetTimeScale(scale); }

    std::unique_ptr<engine::World> world_;
};

}  // namespace VyrGame::testing
