#pragma once
// Draws the debug window in the game's window with Dear ImGui: each drawn
// frame, while the object "Debugger" is active, one ImGui pass paints the
// items of VyrDebugger::BuildWindow() (headings and labels in their colours,
// buttons that run their action when clicked, spaces) in a window titled as
// the debugger's, at its rectangle; a drag of the window moves that
// rectangle. The mouse is read from SDL's mouse state, in drawing-area
// pixels. ImGui's draw lists are painted through SDL_RenderGeometryRaw with
// the font atlas as one SDL texture; the font is the Chinese content font
// found through fontconfig (ImGui's own font when there is none).
//
// Install() adds the painter once; headless nothing is drawn, so it never
// runs there.

struct SDL_Renderer;
struct ImDrawData;

namespace VyrGame {

class DebuggerImGui {
  public:
    static void Install();
    // Paints ImGui's finished draw data with the renderer (textures are SDL
    // textures), keeping the renderer's clip rectangle as it was.
    static void RenderDrawData(SDL_Renderer* renderer, const ImDrawData* data);
};

}  // namespace VyrGame
