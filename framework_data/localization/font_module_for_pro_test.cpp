/*
 * Follows one mesh label through several VerifyFont calls and checks which material it holds after
 * each. The calls build on one another: the material kept from the first is compared with the
 * last, and the font without presets must keep what the call before it set.
 */
#include "framework_data/localization/font_module_for_pro.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/mesh_text.h"
#include "framework_data/localization/testing/localization_fixture.h"

namespace VyrGame {
namespace {

class FontModuleForProTest : public testing::LocalizationTest {};

TEST_F(FontModuleForProTest, TheFontsPresetGivesTheMeshTextItsMaterial) {
    auto* module = engine::SceneObject::Create("Fonts")->AddComponent<FontModuleForPro>();
    // French lists two fonts: index 0 has two presets, index 1 has none.
    module->proFonts = {{LanguageId::French,
                         {{engine::AssetRef<engine::FontAsset>{"Fonts/A"}, {"plain", "outline"}},
                          {engine::AssetRef<engine::FontAsset>{"Fonts/B"}, {}}}}};
    // The module becomes the shared instance during this frame; without it VerifyFont would find
    // no module and do nothing.
    Step(1);
    auto* mesh = engine::SceneObject::Create("Mesh")->AddComponent<engine::MeshText>();

    FontModuleForPro::VerifyFont(mesh, 0, 9, 20.0f, 0.0f, LanguageId::French);  // past the end: the last preset
    ASSERT_NE(mesh->fontMaterial(), nullptr);
    EXPECT_EQ(mesh->fontMaterial()->shaderName(), "outline");
    const auto outline = mesh->fontMaterial();

    FontModuleForPro::VerifyFont(mesh, 0, 0, 20.0f, 0.0f, LanguageId::French);
    EXPECT_EQ(mesh->fontMaterial()->shaderName(), "plain");

    // A font without presets leaves the material as it is.
    FontModuleForPro::VerifyFont(mesh, 1, 0, 20.0f, 0.0f, LanguageId::French);
    EXPECT_EQ(mesh->fontRef().path, "Fonts/B");
    EXPECT_EQ(mesh->fontMaterial()->shaderName(), "plain");

    // One shared material per preset.
    FontModuleForPro::VerifyFont(mesh, 0, 1, 20.0f, 0.0f, LanguageId::French);
    // This compares the pointers, so a second material with the same shader name would fail.
    EXPECT_EQ(mesh->fontMaterial(), outline);
}

}  // namespace
}  // namespace VyrGame
