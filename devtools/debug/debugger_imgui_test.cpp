/*
 * Runs RenderDrawData without a window or display: shapes go into ImGui's foreground list, are
 * painted by SDL's software renderer into a small surface, and single pixels are then compared.
 * The fixture sets up the surface, renderer, ImGui context and font atlas in that order, each
 * needed by a later step.
 */
#include "devtools/debug/debugger_imgui.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <cstring>

namespace VyrGame {
namespace {

// ImGui's draw lists painted into a 64 x 64 software picture.
class DebuggerImGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(64, 64);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        // With no font added, this call builds the atlas from ImGui's default font, which NewFrame
        // needs.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        ASSERT_NE(atlas, nullptr) << SDL_GetError();
        SDL_UpdateTexture(atlas, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        io.Fonts->SetTexID(static_cast<ImTextureID>(atlas));
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT in SetUp, hence the null checks. The texture
        // goes before its renderer, and the renderer before the surface it draws on.
        if (context != nullptr) ImGui::DestroyContext(context);
        if (atlas != nullptr) SDL_DestroyTexture(atlas);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    // r, g, b of the pixel at (x, y) from the top left.
    std::uint32_t Rgb(int x, int y) const {
        std::uint8_t p[4];
        // Rows are pitch bytes apart, which may be more than 64 * 4.
        std::memcpy(p, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    ImGuiContext* context = nullptr;
};

TEST_F(DebuggerImGuiTest, PaintsColouredShapesInsideTheirClipRectangles) {
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(ImVec2(8, 8), ImVec2(24, 24), IM_COL32(255, 0, 0, 255));
    list->PushClipRect(ImVec2(40, 40), ImVec2(48, 48));
    // The square covers 32 to 60 but its clip only 40 to 48, so (44, 44) turns green while (34,
    // 34) and (58, 58) stay black.
    list->AddRectFilled(ImVec2(32, 32), ImVec2(60, 60), IM_COL32(0, 255, 0, 255));
    list->PopClipRect();
    list->AddRectFilled(ImVec2(8, 40), ImVec2(24, 56), IM_COL32(0, 0, 255, 128));
    ImGui::Render();

    SDL_Rect before{1, 2, 3, 4};
    // Sets a clip and removes it again, so the painter starts with clipping off and has to leave
    // it off.
    SDL_RenderSetClipRect(renderer, &before);
    SDL_RenderSetClipRect(renderer, nullptr);
    DebuggerImGui::RenderDrawData(renderer, ImGui::GetDrawData());
    // SDL may batch draw calls; the flush makes sure the pixels are in the surface before they are
    // read.
    SDL_RenderFlush(renderer);

    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    const Probe probes[] = {
        {16, 16, 0xFF0000},  // red square, in the vertex colour's channel order
        {4, 4, 0x000000},    // outside every shape
        {44, 44, 0x00FF00},  // inside the clip rectangle
        {34, 34, 0x000000},  // the green square's part outside its clip
        {58, 58, 0x000000},
    };
    for (const Probe& p : probes) EXPECT_EQ(Rgb(p.x, p.y), p.rgb) << p.x << "," << p.y;
    const std::uint32_t blended = Rgb(16, 48);
    EXPECT_EQ(blended >> 16, 0u) << "half-transparent blue over black";
    // Alpha 128 of 255 over black gives 255 * 128 / 255 = 128; the tolerance allows for rounding
    // in the blend.
    EXPECT_NEAR(static_cast<double>(blended & 0xFF), 128.0, 2.0);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer)) << "no clip before, none after";
}

}  // namespace
}  // namespace VyrGame
