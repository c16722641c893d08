/*
 * Paints the debug window as an overlay on the game's SDL renderer. Install registers Paint once;
 * Paint finds the debugger, asks it for the window's contents, has Ready prepare context and font
 * texture, runs one ImGui pass and hands the result to RenderDrawData. A single static State
 * carries context, atlas texture, known glyphs and the shield id from frame to frame. The font
 * work has to come before ImGui::NewFrame, and a clicked button's action runs only once the pass
 * is painted.
 */
#include "devtools/debug/debugger_imgui.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include "devtools/debug/vyr_debugger.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/screen_shields.h"
#include "engine/log/log.h"
#include "engine/render/sdl_overlay.h"
#include "engine/text/font_resolver.h"
#include "engine/text/utf.h"

namespace VyrGame {

namespace {

constexpr float kFontSize = 20.0f;
constexpr const char* kFontPattern = "WenQuanYi Micro Hei:lang=zh-cn";

struct State {
    bool installed = false;
    ImGuiContext* context = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* fontTexture = nullptr;
    std::set<unsigned int> glyphs;
    // Kept here because ImGui holds only a pointer to the ranges until the atlas is built.
    ImVector<ImWchar> ranges;
    bool warned = false;
    // The id the window's screen shield is held under.
    int shield = -1;
};

State& S() {
    static State state;
    return state;
}

ImVec4 ToImGui(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The font holds the glyphs of every text the window has shown so far: a
// text with a character not yet in the atlas builds the atlas again (only
// those characters, so the atlas stays small however many scripts the
// texts use).
bool NeedsGlyphs(State& s, const DebugWindow& window) {
    // Every text is scanned even after a miss, so one rebuild covers all new characters of the
    // frame.
    bool missing = false;
    auto scan = [&](const std::string& text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t before = pos;
            const auto c = static_cast<unsigned int>(engine::utf::DecodeUtf8(text, pos));
            // Stops if the decoder made no progress, which would otherwise loop forever.
            if (pos <= before) break;
            // ASCII is left out because BuildFont adds the default ranges anyway. The insert both
            // tests and records: the first "中" (0x4E2D) reports a miss, the same character in the
            // next frame does not.
            if (c >= 0x80 && s.glyphs.insert(c).second) missing = true;
        }
    };
    scan(window.title);
    for (const DebugGuiItem& item : window.items) scan(item.text);
    return missing;
}

void BuildFont(State& s) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    // ImWchar may be 16 bits wide, so characters above 0xFFFF are left out. They stay in the set
    // and therefore cause one rebuild, not one each frame.
    for (unsigned int c : s.glyphs)
        if (c <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c));
    // BuildRanges appends and ends its list with a zero; without the clear ImGui would stop at the
    // old list's zero and miss the new characters.
    s.ranges.clear();
    builder.BuildRanges(&s.ranges);
    const engine::ResolvedFont font = engine::FontResolver::Resolve(kFontPattern);
    ImFont* loaded = nullptr;
    if (!font.file.empty()) loaded = io.Fonts->AddFontFromFileTTF(font.file.c_str(), kFontSize, nullptr, s.ranges.Data);
    // Null stands both for no font file found and for a file that did not load. The warning comes
    // once, though the fallback may be chosen again at each rebuild.
    if (loaded == nullptr) {
        if (!s.warned) engine::Log::Warning("Debug window: no Chinese font, ImGui's own font is used");
        s.warned = true;
        io.Fonts->AddFontDefault();
    }
    io.Fonts->Build();
    if (s.fontTexture != nullptr) SDL_DestroyTexture(s.fontTexture);
    // Null tells Ready to upload the new atlas, whose glyph positions no longer match the old
    // texture.
    s.fontTexture = nullptr;
}

// The context, and the font atlas as a texture of this renderer.
bool Ready(SDL_Renderer* renderer, const DebugWindow& window) {
    State& s = S();
    if (s.context == nullptr) {
        s.context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without these file names ImGui writes no settings or log file to the working directory.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImGui::StyleColorsDark();
    }
    ImGui::SetCurrentContext(s.context);
    // NeedsGlyphs stands first so that it runs each frame and records the characters. The IsBuilt
    // test covers a first window of plain ASCII, which reports no miss but still needs an atlas.
    if (NeedsGlyphs(s, window) || !ImGui::GetIO().Fonts->IsBuilt()) BuildFont(s);
    if (s.renderer != renderer) s.fontTexture = nullptr;  // the old one went with its renderer
    if (s.fontTexture == nullptr) {
        ImGuiIO& io = ImGui::GetIO();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) {
            engine::Log::Error(std::string("Debug window: no font texture: ") + SDL_GetError());
            return false;
        }
        // The pitch is in bytes: four for each RGBA pixel.
        SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        s.fontTexture = texture;
        s.renderer = renderer;
        // ImGui hands this id back in its draw commands, where RenderDrawData casts it to the SDL
        // texture again.
        io.Fonts->SetTexID(static_cast<ImTextureID>(texture));
    }
    return true;
}

// The mouse as the engine's input has it this frame (SDL's events turned
// into drawing-area pixels with the origin at the lower left), so taps a
// walkthrough pushes into SDL's queue reach the window as a player's do.
void FeedMouse(ImGuiIO& io, int height) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // ImGui counts y from the top: in an area 720 high, a mouse at y 700 from below becomes 20.
    io.MousePos = ImVec2(mouse.x, static_cast<float>(height) - mouse.y);
    for (int button = 0; button < 3; ++button) io.MouseDown[button] = engine::Input::GetMouseButton(button);
}

void Paint(SDL_Renderer* renderer, int width, int height) {
    // Looked up anew each frame, so no pointer to the object is kept across frames in which it may
    // be destroyed.
    engine::SceneObject* holder = engine::SceneObject::Find(VyrDebugger::kObjectName);
    VyrDebugger* debugger = holder != nullptr ? holder->GetComponent<VyrDebugger>() : nullptr;
    if (debugger == nullptr || !debugger->isActiveAndEnabled()) {
        // Each way out without a window drops the shield; otherwise an invisible area would go on
        // swallowing taps.
        engine::ScreenShields::Clear(S().shield);
        return;
    }
    std::optional<DebugWindow> window = debugger->BuildWindow();
    if (!window || !Ready(renderer, *window)) {
        engine::ScreenShields::Clear(S().shield);
        return;
    }

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui wants a time step above zero; a fixed one does not depend on the frame's real length.
    io.DeltaTime = 1.0f / 60.0f;
    FeedMouse(io, height);
    ImGui::NewFrame();
    const engine::Rect& r = window->rect;
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height), ImGuiCond_Always);
    // Holds a copy of the action, so it can run after the item loop and the ImGui frame have
    // ended.
    std::function<void()> clicked;
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(window->title.c_str(), nullptr, flags)) {
        int index = 0;
        for (const DebugGuiItem& item : window->items) {
            // The id comes from the item's place, so two buttons with the same text remain
            // distinct to ImGui.
            ImGui::PushID(index++);
            switch (item.kind) {
                case DebugGuiItem::Kind::Heading:
                case DebugGuiItem::Kind::Label:
                    // The text goes through "%s" so that a percent sign in it is not read as a
                    // format.
                    ImGui::TextColored(ToImGui(item.color), "%s", item.text.c_str());
                    break;
                case DebugGuiItem::Kind::Button:
                    if (ImGui::Button(item.text.c_str())) clicked = item.onClick;
                    break;
                case DebugGuiItem::Kind::Space:
                    ImGui::Spacing();
                    break;
            }
            ImGui::PopID();
        }
        const ImVec2 pos = ImGui::GetWindowPos();
        if (pos.x != r.x || pos.y != r.y) debugger->MoveWindow(engine::Rect(pos.x, pos.y, r.width, r.height));
    }
    // Taps on the window are its own: the scene and UI beneath get none.
    // ImGui's rectangle runs down from the top; pointers count from below.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // The rectangle starts at the window's lower edge: height 720, top at 100 and size 200 give y
    // = 720 - 100 - 200 = 420.
    engine::ScreenShields::Set(S().shield, engine::Rect(pos.x, static_cast<float>(height) - pos.y - size.y, size.x, size.y));
    // End is due even when Begin returned false, so it stands outside the if.
    ImGui::End();
    ImGui::Render();
    DebuggerImGui::RenderDrawData(renderer, ImGui::GetDrawData());
    // After the pass, so an action that closes the window does it between frames.
    if (clicked) clicked();
}

}  // namespace

void DebuggerImGui::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    // The id of the overlay doubles as the id of its screen shield.
    s.shield = engine::SdlOverlays::Add(&Paint);
}

void DebuggerImGui::RenderDrawData(SDL_Renderer* renderer, const ImDrawData* data) {
    if (renderer == nullptr || data == nullptr) return;
    SDL_Rect oldClip;
    const bool hadClip = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &oldClip);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it
                // must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // Clip rectangles are in ImGui's display coordinates; taking off the display origin
            // makes them relative to the drawing area.
            const float x0 = cmd.ClipRect.x - origin.x;
            const float y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x;
            const float y1 = cmd.ClipRect.w - origin.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(renderer, &clip);
            // Indices count from the command's own vertex offset, so the base pointer moves there
            // and the vertex count passed below shrinks by the same amount.
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            const char* base = reinterpret_cast<const char*>(first);
            // Position, colour and texture coordinates lie interleaved in ImDrawVert, so all three
            // arrays share its size as stride. The index size is passed too, since ImDrawIdx can
            // be configured as 16 or 32 bits.
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()),
                                  reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos)),
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col)),
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv)),
                                  static_cast<int>(sizeof(ImDrawVert)),
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // Null switches clipping off. Setting the saved rectangle when no clip was on would turn
    // clipping on.
    SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
}

}  // namespace VyrGame
