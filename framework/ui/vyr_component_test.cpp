/*
 * The lookups run against the loaded "View/RoadView" template, so the expected results depend on
 * its tree: which children it has and which components they carry. The same template supplies the
 * reference collector, which is checked on the original and on a copy; the ordering of its entries
 * is tested without a scene.
 */
#include "framework/ui/vyr_component.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/testing/screen_fixture.h"

namespace VyrGame {
namespace {

// Adds nothing of its own, so the tests see the behaviour of VyrComponent alone.
class Panel : public VyrComponent {};

class VyrComponentTest : public testing::ScreenTest {
  protected:
    // Loads the template and steps frames until the panel is created. GoogleTest's ASSERT macros
    // need a function returning void, so a timeout is recorded with EXPECT and the panel is
    // returned all the same.
    std::shared_ptr<Panel> Bound() {
        auto panel = Visitor::Logic->Instantiate<Panel>("View/RoadView", viewLayer_);
        EXPECT_TRUE(StepUntil([&] { return panel->IsCreateComplete(); }));
        return panel;
    }
};

TEST_F(VyrComponentTest, LooksUpComponentsAndChildrenOnTheBoundObject) {
    auto panel = Bound();
    EXPECT_NE(panel->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(panel->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(panel->GetComponent<engine::Image>("Title"), nullptr);
    // Null for two different reasons: "Panel" exists but has no Image, while "Nowhere" is no child
    // at all.
    EXPECT_EQ(panel->GetComponent<engine::Image>("Panel"), nullptr);
    EXPECT_EQ(panel->GetComponent<engine::Image>("Nowhere"), nullptr);
    // The type is found by its full registered name and by its simple name; an unknown name gives
    // null, not an error.
    EXPECT_NE(panel->GetComponent("Title", "engine.Image"), nullptr);
    EXPECT_NE(panel->GetComponent("Title", "Image"), nullptr);
    EXPECT_EQ(panel->GetComponent("Title", "NoSuchType"), nullptr);
    const engine::TypeInfo* rect = engine::TypeRegistry::Instance().Find<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_NE(panel->GetComponent("Panel", *rect), nullptr);
    // The child "Panel" has a RectTransform too, as the line above shows, yet the count is 1: only
    // the bound object itself is searched.
    EXPECT_EQ(panel->GetComponents(*rect).size(), 1u);
    ASSERT_NE(panel->GetChild("Title"), nullptr);
    EXPECT_EQ(panel->GetChild("Title")->name(), "Title");
    // The first part of the path exists and the second does not, so the whole path fails instead
    // of stopping at "Title".
    EXPECT_EQ(panel->GetChild("Title/Deeper"), nullptr);
}

TEST_F(VyrComponentTest, LookupsWithoutBoundObjectAreErrors) {
    Panel unbound;
    EXPECT_THROW(unbound.GetChild("Title"), engine::MissingObjectError);
}

TEST_F(VyrComponentTest, ReferenceCollectorResolvesKeysFirstEntryWinning) {
    auto panel = Bound();
    auto* refs = panel->GetComponent<ReferenceCollector>();
    ASSERT_NE(refs, nullptr);
    // "Title" is listed twice: the first entry (the Title object) wins.
    engine::Object* title = refs->GetObject("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name(), "Title");
    EXPECT_EQ(refs->Get<engine::SceneObject>("Title"), &panel->GetChild("Title")->sceneObject());
    // A stored scene object gives its component.
    EXPECT_EQ(refs->Get<engine::Image>("Title"), panel->GetComponent<engine::Image>("Title"));
    EXPECT_EQ(refs->Get<engine::Image>("Panel"), nullptr);
    EXPECT_EQ(refs->GetObject("Missing"), nullptr);
    EXPECT_EQ(refs->Get<engine::Image>("Missing"), nullptr);

    // Copies rebuild their own table, pointing into the copy.
    engine::SceneObject* copy = engine::Instantiate(panel->Asset(), viewLayer_);
    auto* copied = copy->GetComponent<ReferenceCollector>();
    ASSERT_NE(copied, nullptr);
    // Compared with the copy's own child: a table carried over pointer by pointer would still give
    // the original's "Title".
    EXPECT_EQ(copied->Get<engine::SceneObject>("Title"), &copy->transform().Find("Title")->sceneObject());
}

// 'A' is 65 and 'a' is 97, so "Apple" comes before "apple". Compare gives the same order as a
// number: 0 for equal keys, 1 when the first key is the greater.
TEST(ReferenceCollectorDataComparerTest, OrdersByKeyBytewise) {
    ReferenceCollectorDataComparer less;
    ReferenceCollectorData a{"Apple", {}}, b{"apple", {}}, c{"Apple", {}};
    EXPECT_TRUE(less(a, b));  // 'A' < 'a'
    EXPECT_FALSE(less(b, a));
    EXPECT_EQ(less.Compare(a, c), 0);
    EXPECT_EQ(less.Compare(b, a), 1);
}

}  // namespace
}  // namespace VyrGame
