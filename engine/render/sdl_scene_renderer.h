#pragma once
// Draws a world through SDL2's 2D renderer: every active camera in depth
// order (lower first), each clearing its viewport to its clear colour, then
// the sprites and skeleton slots it sees by sorting layer and order, then the
// canvases it renders (overlay canvases last, over every camera): images,
// text labels and group alpha. The renderer is given, not owned, so the same
// drawing serves the window and the offscreen target of screenshots.
//
// What is drawn, per camera (its viewport clipped, world points through its
// own view and projection):
//   - SpriteRenderer: the sprite's texture rect about its pivot, at its pixels
//     per unit, tinted by its colour, mirrored by flipX / flipY; LineRenderer:
//     its polyline, one pixel wide, coloured from start to end colour;
//     SkeletonComponent: the current frame image of track 0's animation when
//     the animation has frame images (nothing otherwise); MeshText on no
//     canvas: the label in its rectangle in the world. Renderers whose
//     layer the camera's culling mask leaves out are skipped; the rest draw by
//     sorting layer, order in layer, then distance (far first), then creation.
//   - Camera canvases of that camera (and world canvases on a layer it sees),
//     by sorting order.
// Then overlay canvases by sorting order. A canvas draws its tree in
// pre-order (later siblings on top): Image (sprite, nine-slice when sliced
// and bordered, or a plain colour rectangle), RawImage, Text and MeshText
// (the lines the engine's text layout computes, the label's alignment in
// its rectangle, font size scaled with the canvas; right to left when a mesh
// label is marked so, its font by the script of its text), UISkeleton frames; each
// graphic in its drawn colour (group alpha included). Inactive objects,
// disabled graphics and graphics of alpha 0 are skipped; ClipRect clips its
// subtree to its rectangle's screen bounds. Labels are drawn upright (their
// rotation is not applied); of the rich tags, colour and alpha are drawn
// (sdl_label_runs.h), the others draw plain text at the label's size.
//
// A texture or font that cannot be had logs one error per asset and draws a
// magenta rectangle in its place.
//
// The renderer's draw blend mode is set to alpha blending; textures blend.
// Windowed: make the renderer with SDL_CreateRenderer (accelerated, falling
// back to software), keep Screen's size equal to the renderer's output size,
// call Draw, then SaveRendererPng (if a screenshot is due), then present.
// SDL2_ttf is started and stopped by this object; destroy it before the
// SDL renderer, since it frees the textures it made.

#include <memory>
#include <string>

struct SDL_Renderer;

namespace engine {

class World;
class SdlTextureCache;
class SdlTextPainter;

class SdlSceneRenderer {
  public:
    explicit SdlSceneRenderer(SDL_Renderer* renderer);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    // Draws one frame of `world` into the renderer's target, whose size in
    // pixels is pixelWidth by pixelHeight. Does not present.
    void Draw(World& world, int pixelWidth, int pixelHeight);

    SdlTextureCache& textures() { return *textures_; }
    SdlTextPainter& text() { return *text_; }

  private:
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlTextPainter> text_;
};

// Writes what the renderer's target holds as a PNG file. False, with the
// reason in `error`, when reading the pixels or writing the file failed.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine
