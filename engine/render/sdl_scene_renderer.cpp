/*
 * Draws a world into an SDL renderer, one frame per Draw call, and can save the rendered picture
 * as a PNG. A FramePainter made for the frame gathers the active components, sorts them, draws
 * each camera's items and canvases, then the overlay canvases. Sprites, images and skeleton frames
 * all end in Quad, which picks the SDL call; text ends in PaintLabel. Both depend on the current
 * projection, and Quad also on the current clip, so these are set before anything is drawn. The
 * texture cache and text painter outlive the frame and are told when it ends.
 */
#include "engine/render/sdl_scene_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/matrix4.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sdl_label_runs.h"
#include "engine/render/sdl_text_painter.h"
#include "engine/render/sdl_texture_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/ui_skeleton.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    const Color8 c8(c);
    return SDL_Color{c8.r, c8.g, c8.b, c8.a};
}

// Fills the place of a picture whose texture cannot be had, or of a text line that could not be
// rendered, so that the gap is seen.
constexpr SDL_Color kMagenta{255, 0, 255, 255};

// World points to target pixels (SDL's origin at the upper left): through a
// camera's view and projection onto its viewport, or, for overlay canvases,
// from screen pixels (origin lower left) scaled to the target.
struct Projection {
    // Chooses the fields that count: with a camera the matrix and the viewport, otherwise sx and
    // sy. Both ways need targetHeight for the flip to SDL's downward y.
    bool camera = false;
    Matrix4 viewProjection;
    float vx = 0, vy = 0, vw = 0, vh = 0;  // viewport, lower-left origin
    float sx = 1, sy = 1;                  // overlay scale
    float targetHeight = 0;

    // With a camera, normalised coordinates from -1 to 1 are spread over the viewport. For an 800
    // x 600 viewport filling the target, (0, 0) gives (400, 300) and (-1, 1) gives (0, 0), the
    // upper left corner.
    SDL_FPoint operator()(const Vector3& p) const {
        float x = 0;
        float yUp = 0;
        if (camera) {
            const Vector3 ndc = viewProjection.MultiplyPoint(p);
            x = vx + (ndc.x + 1.0f) * 0.5f * vw;
            yUp = vy + (ndc.y + 1.0f) * 0.5f * vh;
        } else {
            x = p.x * sx;
            yUp = p.y * sy;
        }
        return SDL_FPoint{x, targetHeight - yUp};
    }
};

// Rectangles that do not overlap give all zeros, whatever SDL left in its result, so callers need
// only test the width and height.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// One frame's drawing: the state of the pass in progress.
class FramePainter {
  public:
    // The renderer and both caches are borrowed. The lists start empty and Run only adds to them,
    // so a painter serves one frame.
    FramePainter(SDL_Renderer* r, SdlTextureCache& textures, SdlTextPainter& text, int w, int h)
        : r_(r), textures_(textures), text_(text), w_(w), h_(h) {}

    void Run(World& world);

  private:
    // Something to draw in the world, pointing at objects the world owns. One of the three
    // pointers is set and tells the kind. Layer and order are filled in once per frame, the
    // distance anew for each camera.
    struct WorldItem {
        Renderer* renderer = nullptr;           // sprites and lines
        SkeletonComponent* skeleton = nullptr;  // or a skeleton
        MeshText* label = nullptr;              // or a mesh label on no canvas
        int layer = 0;
        int order = 0;
        float distance = 0;
        std::uint64_t seq = 0;
    };

    void DrawCamera(Camera& camera);
    void ClearTarget();
    // Whether the item, drawn first, would hide all of the current clip.
    bool HidesClip(const WorldItem& item);
    void DrawCanvas(Canvas& canvas, const Projection& projection, const SDL_Rect& clip);
    void VisitUi(const SceneObject& object, const SDL_Rect& clip);
    void DrawSprite(const SpriteRenderer& sprite);
    void DrawLine(const LineRenderer& line);
    void DrawSkeletonFrame(const SkeletonAnimator& animator, const Matrix4& toWorld, const Color& color,
                           float unitsPerPixel);
    void DrawTrackFrame(const TrackEntry& entry, const Matrix4& toWorld, const Color& color, float unitsPerPixel);
    void DrawImage(const Image& image);
    void DrawMeshText(const MeshText& mesh);
    // Counts on one pointer being set: the label is dereferenced without a test when the other two
    // are null.
    static const Component& Of(const WorldItem& item) {
        if (item.renderer != nullptr) return *item.renderer;
        if (item.skeleton != nullptr) return *item.skeleton;
        return *item.label;
    }
    void DrawRawImage(const RawImage& image);
    void DrawLabel(const Graphic& label, std::string_view source, TagSet tags, const TextLayoutResult& layout,
                   const std::shared_ptr<FontAsset>& font, float fontSize, int hAlign, int vAlign, bool rightToLeft,
                   int maxVisible, bool truncate);
    void DrawWorldText(const WorldText& text);
    // The lines of a laid-out text in a screen box; `scale` is pixels per
    // layout unit.
    void PaintLabel(const Color& color, const SDL_Rect& box, float scale, std::string_view source, TagSet tags,
                    const TextLayoutResult& layout, const std::shared_ptr<FontAsset>& font, float fontSize,
                    int hAlign, int vAlign, bool rightToLeft, int maxVisible, bool truncate);

    // A rectangle of local space [x0, x1] x [y0, y1] through `toWorld` and the
    // current projection, with texture coordinates u0..u1 (left to right) and
    // vTop..vBottom. A null texture fills with the colour.
    void Quad(SDL_Texture* texture, const Matrix4& toWorld, float x0, float y0, float x1, float y1, float u0,
              float vTop, float u1, float vBottom, SDL_Color color);
    // An unstretched copy of a split picture, part by part; false (nothing
    // drawn) when the copy is stretched.
    bool CopyInParts(SDL_Texture* texture, const SdlTextureCache::Parts& parts, const SDL_Rect& src,
                     const SDL_FRect& dst, SDL_Color color);
    void SetClip(const SDL_Rect& clip);
    SDL_Rect ScreenBounds(const RectTransform& rect) const;

    SDL_Renderer* r_;
    SdlTextureCache& textures_;
    SdlTextPainter& text_;
    int w_;
    int h_;
    // Read by all the drawing methods that turn world points into pixels. DrawCamera sets it
    // before its items and DrawCanvas before its elements.
    Projection projection_;
    // Quad leaves out what lies outside this rectangle and CopyInParts cuts to it, so it must
    // match the renderer's own clip whenever something is really drawn.
    SDL_Rect clip_{0, 0, 0, 0};  // what the renderer clips to now
    bool clearPending_ = false;  // the target's black clear not done yet
    // While set, Quad draws nothing and reports through hidesClip_.
    bool probe_ = false;         // Quad only tells whether it hides the clip
    bool hidesClip_ = false;

    std::vector<Camera*> cameras_;
    std::vector<WorldItem> items_;
    std::vector<Canvas*> canvases_;  // root canvases, active
};

// Leaves the clip at the whole target and the blend mode at blending. A caller in the middle of a
// camera has to set its viewport clip again afterwards.
void FramePainter::ClearTarget() {
    SDL_RenderSetClipRect(r_, nullptr);
    clip_ = SDL_Rect{0, 0, w_, h_};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    clearPending_ = false;
}

// Sends the sprite through the same path as real drawing, so the answer rests on the very
// rectangle that would be copied. projection_ and clip_ must already be the camera's. Items other
// than sprites count as hiding nothing.
bool FramePainter::HidesClip(const WorldItem& item) {
    auto* sprite = dynamic_cast<SpriteRenderer*>(item.renderer);
    if (sprite == nullptr) return false;
    probe_ = true;
    // Reset first, because Quad has several early returns that leave the flag untouched.
    hidesClip_ = false;
    DrawSprite(*sprite);
    probe_ = false;
    return hidesClip_;
}

// The order matters: everything is collected and sorted before the first camera draws, cameras go
// from low to high depth, and overlay canvases come last.
void FramePainter::Run(World& world) {
    SDL_RenderSetClipRect(r_, nullptr);
    clip_ = SDL_Rect{0, 0, w_, h_};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // The target is cleared to black, unless the first camera's drawing
    // covers all of it (see DrawCamera).
    clearPending_ = true;

    for (Component* c : world.AllComponents()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* camera = dynamic_cast<Camera*>(c)) {
            cameras_.push_back(camera);
        } else if (auto* renderer = dynamic_cast<Renderer*>(c)) {
            // DrawSprite dereferences its sprite without a test, so it depends on renderers
            // without content being left out here.
            if (renderer->hasContent()) items_.push_back({renderer, nullptr, nullptr, 0, 0, 0, renderer->creationSeq()});
        } else if (auto* skeleton = dynamic_cast<SkeletonComponent*>(c)) {
            items_.push_back({nullptr, skeleton, nullptr, 0, 0, 0, skeleton->creationSeq()});
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            // Nested canvases are not listed: VisitUi comes to them as children of their root, and
            // listing them too would draw them twice.
            if (canvas->isRootCanvas()) canvases_.push_back(canvas);
        } else if (auto* label = dynamic_cast<MeshText*>(c)) {
            // A label under a canvas is drawn by VisitUi in its place among the UI elements. Only
            // one with a rectangle and no canvas is sorted with the world's items.
            const RectTransform* rt = label->rectTransform();
            if (rt != nullptr && rt->canvas() == nullptr)
                items_.push_back({nullptr, nullptr, label, 0, 0, 0, label->creationSeq()});
        }
    }
    for (WorldItem& item : items_) {
        // Skeletons and labels sort with a renderer on their object, when
        // there is one.
        const Renderer* sorting = item.renderer;
        if (sorting == nullptr) sorting = Of(item).GetComponent<Renderer>();
        // Without any renderer to sort by, the item goes on the "Default" layer at order 0.
        // Neither value depends on the camera, so this is done once.
        item.layer = sorting != nullptr ? sorting->sortingLayerIndex() : SortingLayerOrder("Default");
        item.order = sorting != nullptr ? sorting->sortingOrder() : 0;
    }
    // The stable sort keeps cameras of equal depth in the order the world lists them; the later
    // one draws over the earlier.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });

    for (Camera* camera : cameras_) DrawCamera(*camera);
    // Still pending when there was no camera, or when each one's viewport was too small to draw.
    // Without this the overlays would be painted over whatever the target held before.
    if (clearPending_) ClearTarget();

    // Overlay canvases over everything.
    Projection overlay;
    // On a 1920 x 1080 screen drawn to a 960 x 540 target both scales are 0.5, so the screen's
    // upper right corner (1920, 1080) lands at pixel (960, 0). The lower bound of 1 avoids
    // dividing by zero.
    overlay.sx = static_cast<float>(w_) / static_cast<float>(std::max(1, Screen::width()));
    overlay.sy = static_cast<float>(h_) / static_cast<float>(std::max(1, Screen::height()));
    overlay.targetHeight = static_cast<float>(h_);
    const SDL_Rect whole{0, 0, w_, h_};
    // A canvas that has an event camera is drawn by that camera's DrawCamera, and so not at all in
    // a frame where the camera is inactive.
    for (Canvas* canvas : canvases_)
        if (canvas->eventCamera() == nullptr) DrawCanvas(*canvas, overlay, whole);
    // Whatever draws on this renderer after the scene starts without a clip.
    SDL_RenderSetClipRect(r_, nullptr);
}

// Works out the viewport, collects and sorts what the camera sees, settles the clearing, then
// draws the items and last the camera's canvases, which therefore lie over its world.
void FramePainter::DrawCamera(Camera& camera) {
    const Rect& nr = camera.rect();
    // The part of the viewport outside the target is cut off: a rectangle from -0.25 to 0.5 uses 0
    // to 0.5.
    const float x0 = std::clamp(nr.xMin(), 0.0f, 1.0f);
    const float y0 = std::clamp(nr.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(nr.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(nr.yMax(), 0.0f, 1.0f);
    Projection p;
    p.camera = true;
    p.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    p.vx = x0 * static_cast<float>(w_);
    p.vy = y0 * static_cast<float>(h_);
    p.vw = (x1 - x0) * static_cast<float>(w_);
    p.vh = (y1 - y0) * static_cast<float>(h_);
    p.targetHeight = static_cast<float>(h_);
    // Returns before the clearing is settled, so clearPending_ stays set for the next camera or
    // for the end of Run.
    if (p.vw < 0.5f || p.vh < 0.5f) return;
    // The edges are rounded, not the sizes, so neighbouring viewports meet without a gap or an
    // overlap. On a target 1001 wide split in halves, the shared edge 500.5 becomes 501 for both:
    // 501 and 500 pixels, 1001 together.
    const int left = static_cast<int>(std::lround(p.vx));
    const int right = static_cast<int>(std::lround(p.vx + p.vw));
    const int bottom = static_cast<int>(std::lround(p.vy));
    const int top = static_cast<int>(std::lround(p.vy + p.vh));
    // The viewport's upper edge is counted from the bottom, SDL's rectangle from the top.
    const SDL_Rect viewport{left, h_ - top, right - left, top - bottom};

    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    std::vector<WorldItem> seen;
    seen.reserve(items_.size());
    // Taken by value: the distance written below belongs to this camera, and items_ is read again
    // for the next one.
    for (WorldItem item : items_) {
        const Component& c = Of(item);
        if (!camera.SeesLayer(c.sceneObject().layer())) continue;
        // The depth along the view direction, not the straight-line distance, so objects side by
        // side on a plane facing the camera tie. It is negative behind the camera.
        item.distance = Vector3::Dot(c.transform().position() - eye, forward);
        // Behind a perspective camera a point has no place on the screen.
        if (!camera.orthographic() && item.distance < camera.nearClipPlane()) continue;
        seen.push_back(item);
    }
    // Draws from back to front: lower layer, then lower order, then farther away, then created
    // earlier. The creation number settles ties that std::sort, which is not stable, could
    // otherwise arrange differently from frame to frame.
    std::sort(seen.begin(), seen.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.seq < b.seq;
    });
    // Has to be in place before HidesClip, which projects the first item's corners.
    projection_ = p;
    // What the first item hides (an opaque picture over the whole viewport)
    // needs no clearing: neither the target's black nor the camera's colour.
    const bool whole = viewport.x == 0 && viewport.y == 0 && viewport.w == w_ && viewport.h == h_;
    const bool solid = camera.clearFlags() == CameraClearFlags::SolidColor;
    // Only the painter's own record is set, which is all the probe reads. The renderer's clip
    // follows once the clearing is settled, since ClearTarget would undo it.
    clip_ = viewport;
    // Only the first item can spare the clearing, because anything drawn later may leave the
    // background visible around it.
    const bool hidden = !seen.empty() && HidesClip(seen.front());
    if (clearPending_) {
        // The black clear is dropped if something else covers the whole target: the camera's own
        // colour fill, or the first item. A camera covering half the window fails the test even
        // with a solid colour, as the other half would keep old pixels.
        if (whole && (solid || hidden)) {
            clearPending_ = false;
        } else {
            ClearTarget();
        }
    }
    SDL_RenderSetClipRect(r_, &viewport);
    clip_ = viewport;
    // Without blending the colour replaces what earlier cameras drew in this viewport, even when
    // its alpha is below 255. Blending is switched back on for the items.
    if (solid && !hidden) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        const SDL_Color clear = ToSdl(camera.clearColor());
        SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(r_, &viewport);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    // A renderer of a kind not named in this chain is passed over without drawing.
    for (const WorldItem& item : seen) {
        if (item.skeleton != nullptr) {
            const Skeleton* sk = item.skeleton->skeleton();
            // At 0.01 units per pixel a frame 200 pixels wide spans 2 world units. A component
            // without a skeleton is drawn untinted.
            DrawSkeletonFrame(*item.skeleton, item.skeleton->transform().localToWorldMatrix(),
                              sk != nullptr ? sk->color : Color::white(), 0.01f);
        } else if (item.label != nullptr) {
            DrawMeshText(*item.label);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.renderer)) {
            DrawSprite(*sprite);
        } else if (auto* worldText = dynamic_cast<WorldText*>(item.renderer)) {
            DrawWorldText(*worldText);
        } else if (auto* line = dynamic_cast<LineRenderer*>(item.renderer)) {
            DrawLine(*line);
        }
    }

    // The layer mask is applied to world canvases alone; a canvas of another mode tied to this
    // camera is drawn whatever its layer.
    for (Canvas* canvas : canvases_) {
        if (canvas->eventCamera() != &camera) continue;
        if (canvas->renderMode() == CanvasRenderMode::World && !camera.SeesLayer(canvas->sceneObject().layer()))
            continue;
        DrawCanvas(*canvas, p, viewport);
    }
}

// Changes the renderer's clip and the painter's record together, which keeps Quad's culling in
// step with what SDL cuts off.
void FramePainter::SetClip(const SDL_Rect& clip) {
    SDL_RenderSetClipRect(r_, &clip);
    clip_ = clip;
}

// Projects the four corners, drops what is outside the clip, then sorts the shape into one of
// three: upright and quarter-turned quads become rectangle copies or fills, anything else two
// triangles. While probing it reaches none of the drawing calls.
void FramePainter::Quad(SDL_Texture* texture, const Matrix4& toWorld, float x0, float y0, float x1, float y1,
                        float u0, float vTop, float u1, float vBottom, SDL_Color color) {
    // The order is lower left, upper left, upper right, lower right, as seen in local space. A
    // mirrored sprite arrives with x0 > x1 or y0 > y1, which shows up below as swapped screen
    // corners.
    const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = projection_(toWorld.MultiplyPoint3x4(corners[i]));
        v[i].color = color;
        v[i].tex_coord = uv[i];
    }
    // What falls wholly outside the clip (off the screen, outside the
    // camera's viewport or a clipping rectangle) is not handed to SDL at all.
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    // Touching the clip's edge still counts as inside. Because the test is negated, a first corner
    // that is not a number fails the comparisons and the quad is dropped.
    if (!(maxX >= static_cast<float>(clip_.x) && minX <= static_cast<float>(clip_.x + clip_.w) &&
          maxY >= static_cast<float>(clip_.y) && minY <= static_cast<float>(clip_.y + clip_.h)))
        return;
    // Upright rectangles (every unrotated sprite and UI element) are copied
    // as rectangles: exact texel placement, where the software renderer's
    // triangle sampling is off by up to a texel on small textures.
    const SDL_FPoint& bl = v[0].position;
    const SDL_FPoint& tl = v[1].position;
    const SDL_FPoint& tr = v[2].position;
    const SDL_FPoint& br = v[3].position;
    // In pixels: enough to absorb the rounding of the matrix arithmetic, too little to be seen.
    constexpr float kEps = 0.01f;
    const bool upright = std::fabs(bl.x - tl.x) < kEps && std::fabs(tr.x - br.x) < kEps &&
                         std::fabs(tl.y - tr.y) < kEps && std::fabs(bl.y - br.y) < kEps;
    // Turned exactly a quarter (two turns that add up land on the axes): the
    // software renderer takes such a quad for an upright copy and loses the
    // turn, so it is copied turned.
    const bool quarter = !upright && std::fabs(bl.y - tl.y) < kEps && std::fabs(tr.y - br.y) < kEps &&
                         std::fabs(tl.x - tr.x) < kEps && std::fabs(bl.x - br.x) < kEps;
    if (!upright && !quarter) {
        // A freely turned quad is not examined further and counts as not hiding the clip.
        if (probe_) return;
        // Two triangles that share the diagonal from the lower left to the upper right corner.
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, texture, v, 4, kIndices, 6);
        return;
    }
    // Mirroring swaps corners, so the smaller coordinate is the origin and the sizes are absolute;
    // the flips are worked out separately.
    SDL_FRect dst{std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::fabs(tr.x - tl.x), std::fabs(bl.y - tl.y)};
    double angle = 0.0;
    int flip = SDL_FLIP_NONE;
    if (quarter) {
        // The picture's width runs along bl -> br, its height along bl -> tl;
        // SDL turns the unturned rectangle about its centre, clockwise.
        const float w = std::fabs(br.y - bl.y);
        const float h = std::fabs(tl.x - bl.x);
        const float cx = (bl.x + tr.x) * 0.5f;
        const float cy = (bl.y + tr.y) * 0.5f;
        dst = SDL_FRect{cx - w * 0.5f, cy - h * 0.5f, w, h};
        const bool upGoesLeft = tl.x < bl.x;
        angle = upGoesLeft ? -90.0 : 90.0;
        // In a plain quarter turn up goes left exactly when right goes up. If the two disagree the
        // picture is mirrored as well; since the angle already follows the up direction, one
        // horizontal flip is enough for either kind of mirroring.
        const bool rightGoesUp = br.y < bl.y;
        if (rightGoesUp != upGoesLeft) flip |= SDL_FLIP_HORIZONTAL;
    } else {
        // Screen y grows downwards, so an upper left corner with the larger y means the picture
        // stands on its head.
        if (tr.x < tl.x) flip |= SDL_FLIP_HORIZONTAL;
        if (tl.y > bl.y) flip |= SDL_FLIP_VERTICAL;
    }
    // A quad scaled to nothing on either axis ends here.
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (texture == nullptr) {
        // A plain colour is not counted as hiding the clip, whatever its alpha.
        if (probe_) return;
        SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
        // A plain colour looks the same turned: its box on the screen.
        const SDL_FRect box{minX, minY, maxX - minX, maxY - minY};
        SDL_RenderFillRectF(r_, &box);
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float fw = static_cast<float>(tw);
    const float fh = static_cast<float>(th);
    // Texture coordinates are rounded to whole texels: 0.25 to 0.75 of a texture 256 wide is 64 to
    // 192. Taking the minimum and maximum keeps the source width from going negative.
    const int sx0 = static_cast<int>(std::lround(std::min(u0, u1) * fw));
    const int sx1 = static_cast<int>(std::lround(std::max(u0, u1) * fw));
    const int sy0 = static_cast<int>(std::lround(std::min(vTop, vBottom) * fh));
    const int sy1 = static_cast<int>(std::lround(std::max(vTop, vBottom) * fh));
    // A source that rounds to less than one texel has nothing to copy.
    if (sx1 <= sx0 || sy1 <= sy0) return;
    if (probe_) {
        // Only asked whether this copy would hide the whole clip: an opaque
        // picture at full alpha, upright, over the whole pixels SDL fills.
        if (flip == SDL_FLIP_NONE && angle == 0.0 && color.a == 255 && textures_.IsOpaque(texture)) {
            // Position and size are cut to whole pixels before the comparison. Over a clip 800
            // wide, a quad at 0.4 with width 799.8 reaches only to 799, so it does not count as
            // covering and the background is still cleared.
            const int x = static_cast<int>(dst.x);
            const int y = static_cast<int>(dst.y);
            hidesClip_ = x <= clip_.x && y <= clip_.y && x + static_cast<int>(dst.w) >= clip_.x + clip_.w &&
                         y + static_cast<int>(dst.h) >= clip_.y + clip_.h;
        }
        return;
    }
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    // A stretched picture is drawn from a copy kept at its drawn size (the
    // whole pixels SDL draws it at), where the software renderer has one.
    const int drawnW = static_cast<int>(dst.w);
    const int drawnH = static_cast<int>(dst.h);
    if (flip == SDL_FLIP_NONE && angle == 0.0 && (drawnW != src.w || drawnH != src.h)) {
        if (SDL_Texture* copy = textures_.Stretched(texture, src, drawnW, drawnH)) {
            texture = copy;
            // The copy holds just the stretched source, so all of it is taken. With dst at the
            // same whole size the draw is one to one, which also lets CopyInParts accept it.
            src = SDL_Rect{0, 0, drawnW, drawnH};
            dst.w = static_cast<float>(drawnW);
            dst.h = static_cast<float>(drawnH);
        }
    }
    // An opaque picture at full alpha covers what is under it: copied
    // without blending (the same pixels, much less work in software), from
    // its copy in the window's pixel format where there is one (copied
    // upright: SDL turns and mirrors pictures without an alpha channel
    // otherwise).
    const bool opaque = color.a == 255 && textures_.IsOpaque(texture);
    if (opaque && flip == SDL_FLIP_NONE && angle == 0.0) {
        if (SDL_Texture* ordered = textures_.InWindowOrder(texture)) texture = ordered;
    }
    // These settings stay on the texture, and cached textures are shared between draws, so they
    // are set for each copy. It has to happen after the swaps above, on the texture that is really
    // used.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // A picture with some transparency may be known in parts. If CopyInParts refuses, the ordinary
    // blended copy below still draws it.
    if (!opaque && flip == SDL_FLIP_NONE && angle == 0.0) {
        if (const SdlTextureCache::Parts* parts = textures_.PartsOf(texture)) {
            if (CopyInParts(texture, *parts, src, dst, color)) return;
        }
    }
    // The blend mode also stays on the texture, so an earlier draw's choice must be overwritten.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(r_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// True means that nothing is left to draw, which includes a picture wholly clipped away. The
// caller has already set the colour and alpha of `texture`; its blend mode is chosen here.
bool FramePainter::CopyInParts(SDL_Texture* texture, const SdlTextureCache::Parts& parts, const SDL_Rect& src,
                               const SDL_FRect& dst, SDL_Color color) {
    // Only an unstretched copy: SDL places it at the whole pixels its
    // rectangle truncates to, and so each part at its offset from there.
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    // Compared after truncation: a width of 64.9 for a source 64 wide still counts as unstretched.
    if (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h) return false;
    const SDL_Rect clip = Intersect(clip_, SDL_Rect{x, y, src.w, src.h});
    if (clip.w <= 0 || clip.h <= 0) return true;
    // Each part of the source, where it lands and is not clipped away.
    auto copy = [&](const SdlTextureCache::PixelRect& part) {
        // Cuts the part to the source rectangle, as a sprite may show just a piece of its texture.
        SDL_Rect piece{0, 0, 0, 0};
        const SDL_Rect whole{part.x, part.y, part.w, part.h};
        if (SDL_IntersectRect(&whole, &src, &piece) == SDL_FALSE) return;
        // With a source starting at x 10 and drawn at x 100, a piece at x 16 lands at 100 + 16 -
        // 10 = 106.
        const SDL_Rect at{x + piece.x - src.x, y + piece.y - src.y, piece.w, piece.h};
        // Saves the call only; a part that is half inside the clip is copied whole and cut by the
        // renderer.
        if (SDL_HasIntersection(&at, &clip) == SDL_FALSE) return;
        const SDL_FRect place{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                              static_cast<float>(at.h)};
        SDL_RenderCopyF(r_, texture, &piece, &place);
    };
    // The parts do not overlap, so their order does not matter: the opaque
    // ones first, copied without blending when nothing tints them.
    // (from the picture's copy in the window's pixel format, where it has one).
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    SDL_Texture* picture = texture;
    if (plain && !parts.opaque.empty()) {
        if (SDL_Texture* ordered = textures_.InWindowOrder(picture)) {
            texture = ordered;
            // The reordered copy is a different texture, so the caller's colour and alpha were not
            // set on it and an earlier draw's may remain.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
    }
    SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const SdlTextureCache::PixelRect& part : parts.opaque) copy(part);
    // The mixed parts need their alpha, so they come from the original picture and are blended.
    texture = picture;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (const SdlTextureCache::PixelRect& part : parts.mixed) copy(part);
    return true;
}

// Also run by HidesClip as a probe, so all its output must go through Quad.
void FramePainter::DrawSprite(const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite();
    const Vector2 size = sprite.worldSize();
    const Vector2 pivot = sprite.pivot();
    // The pivot is a fraction of the size and lies at the object's origin: for a width of 2, a
    // pivot of 0.25 gives -0.5 to 1.5.
    float x0 = -pivot.x * size.x;
    float x1 = x0 + size.x;
    float y0 = -pivot.y * size.y;
    float y1 = y0 + size.y;
    // Mirrored about the object's origin.
    if (renderer.flipX()) {
        x0 = -x0;
        x1 = -x1;
    }
    if (renderer.flipY()) {
        y0 = -y0;
        y1 = -y1;
    }
    const Matrix4 toWorld = renderer.transform().localToWorldMatrix();
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = textures_.ForPath(sprite.texture(), &tw, &th);
    if (texture == nullptr) {
        Quad(nullptr, toWorld, x0, y0, x1, y1, 0, 0, 1, 1, kMagenta);
        return;
    }
    // The sprite's rectangle is in pixels of this declared size, so dividing by it gives the right
    // fraction even if the loaded picture has another resolution: 0 to 64 of 256 is 0 to 0.25, or
    // 32 texels of a picture 128 wide. Without a declared size the loaded one is used.
    const Vector2 ts = sprite.textureSize();
    const float texW = ts.x > 0 ? ts.x : static_cast<float>(tw);
    const float texH = ts.y > 0 ? ts.y : static_cast<float>(th);
    const Rect& rc = sprite.rect();
    // The rectangle counts y from the bottom and the texture from the top, so yMax gives the upper
    // coordinate.
    Quad(texture, toWorld, x0, y0, x1, y1, rc.xMin() / texW, 1.0f - rc.yMax() / texH, rc.xMax() / texW,
         1.0f - rc.yMin() / texH, ToSdl(renderer.color()));
}

void FramePainter::DrawLine(const LineRenderer& line) {
    const int n = line.positionCount();
    // One point makes no segment, and the division by n - 1 below needs at least two.
    if (n < 2) return;
    std::vector<SDL_FPoint> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) points[static_cast<std::size_t>(i)] = projection_(line.WorldPosition(i));
    // One colour needs a single call for the whole line.
    if (line.startColor == line.endColor) {
        const SDL_Color c = ToSdl(line.startColor);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(r_, points.data(), n);
        return;
    }
    // Each segment in the colour at its middle.
    for (int i = 0; i + 1 < n; ++i) {
        // With three points the two segments take the colours at 0.25 and 0.75, so neither end
        // shows its pure colour.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n - 1);
        const SDL_Color c = ToSdl(Color::Lerp(line.startColor, line.endColor, t));
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(r_, &points[static_cast<std::size_t>(i)], 2);
    }
}

// Serves world and UI skeletons alike; they differ in unitsPerPixel, 0.01 for the world and 1 on a
// canvas.
void FramePainter::DrawSkeletonFrame(const SkeletonAnimator& animator, const Matrix4& toWorld,
                                     const Color& color, float unitsPerPixel) {
    const AnimationState* state = animator.state();
    if (state == nullptr) return;
    // Each track's frame over the ones below it, so a figure on one track and
    // a second figure on another are both seen.
    for (int track = 0; track < state->TrackCount(); ++track) {
        AnimationState::EntryPtr current = state->GetCurrent(track);
        // A track mixing out to empty still shows the frame it mixes from.
        const TrackEntry* entry = current.get();
        if (entry != nullptr && entry->isEmpty()) entry = entry->mixingFrom().get();
        // A track without frame pictures is skipped, which also guarantees DrawTrackFrame a frame
        // count above zero.
        if (entry != nullptr && entry->animation() != nullptr && !entry->animation()->frameImages.empty())
            DrawTrackFrame(*entry, toWorld, color, unitsPerPixel);
    }
}

// Picks the picture by time. The list must not be empty, since the count is used as a divisor.
void FramePainter::DrawTrackFrame(const TrackEntry& entry, const Matrix4& toWorld, const Color& color,
                                  float unitsPerPixel) {
    const AnimationData& anim = *entry.animation();
    const auto count = static_cast<long long>(anim.frameImages.size());
    // At 10 frames per second, time 1.35 is frame 13. With 8 pictures a looping track shows 13 % 8
    // = 5, while one that does not loop stays on the last, 7. Adding the count before the second
    // remainder turns a negative frame such as -1 into 7.
    long long frame = static_cast<long long>(std::floor(entry.trackTime() * static_cast<double>(anim.fps)));
    frame = entry.loop() ? ((frame % count) + count) % count : std::clamp(frame, 0LL, count - 1);
    const std::string& image = anim.frameImages[static_cast<std::size_t>(frame)];
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = textures_.ForPath(image, &tw, &th);
    // The frame is centred on the skeleton's origin at its pixel size.
    const float hw = (texture != nullptr ? static_cast<float>(tw) : 100.0f) * unitsPerPixel * 0.5f;
    const float hh = (texture != nullptr ? static_cast<float>(th) : 100.0f) * unitsPerPixel * 0.5f;
    Quad(texture, toWorld, -hw, -hh, hw, hh, 0, 0, 1, 1, texture != nullptr ? ToSdl(color) : kMagenta);
}

// The upright box around the projected corners, in whole pixels. A turned rectangle therefore gets
// a box larger than itself, both for clipping and for placing text.
SDL_Rect FramePainter::ScreenBounds(const RectTransform& rect) const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const SDL_FPoint p = projection_(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Edges are rounded before the size is taken, so rectangles that share an edge also share it
    // in pixels.
    const int x0 = static_cast<int>(std::lround(minX));
    const int y0 = static_cast<int>(std::lround(minY));
    return SDL_Rect{x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
}

// Starts the walk from the canvas's object with its projection and clip in place, as VisitUi
// assumes that the renderer already clips to the rectangle it is given.
void FramePainter::DrawCanvas(Canvas& canvas, const Projection& projection, const SDL_Rect& clip) {
    projection_ = projection;
    SetClip(clip);
    VisitUi(canvas.sceneObject(), clip);
    SetClip(clip);
}

// Draws the object's own components first and then its children in order, so children lie over
// their parent and later siblings over earlier ones. On every return the renderer clips to
// parentClip again.
void FramePainter::VisitUi(const SceneObject& object, const SDL_Rect& parentClip) {
    // Leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;
    SDL_Rect clip = parentClip;
    // The clip narrows for this object as well as its descendants, and it can only shrink: it is
    // cut with the one inherited.
    if (const ClipRect* c = object.GetComponent<ClipRect>(); c != nullptr && c->enabled())
        if (const RectTransform* rt = RectTransform::Of(object)) clip = Intersect(parentClip, ScreenBounds(*rt));
    // Nothing below could be seen, so the subtree is skipped. The renderer's clip has not been
    // touched yet.
    if (clip.w <= 0 || clip.h <= 0) return;
    SetClip(clip);
    for (Component* c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) {
            DrawImage(*image);
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            DrawRawImage(*raw);
        } else if (auto* text = dynamic_cast<Text*>(c)) {
            // The alignment is a cell of a 3 x 3 grid, read row by row: 5 gives column 2 (right)
            // and row 1 (middle). This depends on the order of the enum's values.
            const int a = static_cast<int>(text->alignment());
            DrawLabel(*text, text->text(), text->supportRichText() ? TagSet::Legacy : TagSet::None, text->layout(),
                      text->font(), static_cast<float>(text->fontSize()), a % 3, a / 3, false, -1,
                      text->verticalOverflow() == VerticalOverflow::Truncate);
        } else if (auto* mesh = dynamic_cast<MeshText*>(c)) {
            DrawMeshText(*mesh);
        } else if (auto* skeleton = dynamic_cast<UISkeleton*>(c)) {
            Color color = skeleton->color;
            // The tint is the component's colour times the skeleton's, with the group alpha
            // multiplied in. Fully transparent figures skip drawing.
            color.a *= CanvasGroup::EffectiveAlpha(object);
            if (const Skeleton* sk = skeleton->skeleton()) color = color * sk->color;
            if (color.a > 0.0f) DrawSkeletonFrame(*skeleton, skeleton->transform().localToWorldMatrix(), color, 1.0f);
        }
    }
    // Each child puts this object's clip back before it returns, so the next one starts from the
    // right state.
    for (const Transform* child : object.transform().children()) {
        VisitUi(child->sceneObject(), clip);
    }
    if (clip.x != parentClip.x || clip.y != parentClip.y || clip.w != parentClip.w || clip.h != parentClip.h)
        SetClip(parentClip);
}

// Used for labels on a canvas and for those standing in the world. Justified text is drawn from
// the left, and lines that overflow the rectangle are not cut.
void FramePainter::DrawMeshText(const MeshText& mesh) {
    const int h =
        mesh.horizontalAlignment() == MeshTextHAlign::Justified ? 0 : static_cast<int>(mesh.horizontalAlignment());
    DrawLabel(mesh, mesh.text(), mesh.richText() ? TagSet::Mesh : TagSet::None, mesh.layout(), mesh.font(),
              mesh.fontSize(), h, static_cast<int>(mesh.verticalAlignment()), mesh.isRightToLeft(),
              mesh.maxVisibleCharacters(), false);
}

// Without a sprite the image is a plain rectangle in its own colour, whereas a sprite whose
// texture cannot be had turns magenta.
void FramePainter::DrawImage(const Image& image) {
    const Color color = image.drawColor();
    if (color.a <= 0.0f) return;
    const Rect r = image.drawRect();
    const Matrix4 toWorld = image.transform().localToWorldMatrix();
    const std::shared_ptr<Sprite>& sprite = image.sprite();
    if (sprite == nullptr) {
        Quad(nullptr, toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, ToSdl(color));
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = textures_.ForPath(sprite->texture(), &tw, &th);
    if (texture == nullptr) {
        Quad(nullptr, toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, kMagenta);
        return;
    }
    const Vector2 ts = sprite->textureSize();
    const float texW = ts.x > 0 ? ts.x : static_cast<float>(tw);
    const float texH = ts.y > 0 ? ts.y : static_cast<float>(th);
    const Rect& rc = sprite->rect();
    const SDL_Color c = ToSdl(color);
    const Vector4& border = sprite->border();  // left, bottom, right, top (pixels)
    // A sliced image whose borders are all zero would have just a middle piece, so it is drawn as
    // one quad.
    const bool sliced = image.type() == ImageType::Sliced &&
                        (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
    if (!sliced) {
        Quad(texture, toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), rc.xMin() / texW, 1.0f - rc.yMax() / texH,
             rc.xMax() / texW, 1.0f - rc.yMin() / texH, c);
        return;
    }
    // Nine slices: the borders keep their size (pixels / ppu x 100 canvas
    // units), shrunk together when the rectangle is smaller than both.
    const float unit = 100.0f / sprite->pixelsPerUnit();
    float bl = border.x * unit, bb = border.y * unit, br = border.z * unit, bt = border.w * unit;
    // With borders of 30 and 30 in a width of 40 both are scaled by 40 / 60 to 20, and nothing is
    // left for the middle. The test for a positive sum avoids dividing by zero when the width is
    // negative.
    if (bl + br > r.width && bl + br > 0) {
        const float k = std::max(0.0f, r.width) / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = std::max(0.0f, r.height) / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    // These cuts use the full borders in texture pixels even when the drawn ones were shrunk, so a
    // small image squeezes its corners instead of cropping them.
    const float us[4] = {rc.xMin() / texW, (rc.xMin() + border.x) / texW, (rc.xMax() - border.z) / texW,
                         rc.xMax() / texW};
    // Texture rows run from the top in SDL, from the bottom in the sprite rect.
    const float vs[4] = {1.0f - rc.yMin() / texH, 1.0f - (rc.yMin() + border.y) / texH,
                         1.0f - (rc.yMax() - border.w) / texH, 1.0f - rc.yMax() / texH};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A side without a border, or a middle with no room, leaves an empty slice.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // vs falls as j rises, so the upper edge of a slice is vs[j + 1].
            Quad(texture, toWorld, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], c);
        }
}

void FramePainter::DrawRawImage(const RawImage& image) {
    const Color color = image.drawColor();
    if (color.a <= 0.0f) return;
    const RectTransform* rt = image.rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    const Matrix4 toWorld = image.transform().localToWorldMatrix();
    // An image without a texture is a plain rectangle; one that has a texture the cache cannot
    // supply is marked in magenta.
    if (image.texture() == nullptr) {
        Quad(nullptr, toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, ToSdl(color));
        return;
    }
    SDL_Texture* texture = textures_.ForTexture(image.texture());
    if (texture == nullptr) {
        Quad(nullptr, toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, kMagenta);
        return;
    }
    // The uv rectangle counts from the bottom: the full range 0 to 1 gives 0 at the top and 1 at
    // the bottom in SDL's terms.
    const Rect& uv = image.uvRect();
    Quad(texture, toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), 1.0f - uv.yMax(), uv.xMax(),
         1.0f - uv.yMin(), ToSdl(color));
}

// Turns a canvas label into a pixel box and a scale for PaintLabel. The text is copied upright, so
// turning the label moves its box but does not turn its letters.
void FramePainter::DrawLabel(const Graphic& label, std::string_view source, TagSet tags,
                             const TextLayoutResult& layout, const std::shared_ptr<FontAsset>& font, float fontSize,
                             int hAlign, int vAlign, bool rightToLeft, int maxVisible, bool truncate) {
    const Color color = label.drawColor();
    if (color.a <= 0.0f || layout.characters.empty()) return;
    const RectTransform* rt = label.rectTransform();
    if (rt == nullptr) return;
    const SDL_Rect box = ScreenBounds(*rt);
    // Pixels per canvas unit, measured along the rectangle's vertical axis.
    const Transform& t = label.transform();
    // One unit up is projected and its length measured, which takes in the transform's scale and
    // works at any rotation. From (100, 300) to (100, 298.5) is 1.5 pixels per unit.
    const SDL_FPoint o = projection_(t.TransformPoint(Vector3(0, 0, 0)));
    const SDL_FPoint up = projection_(t.TransformPoint(Vector3(0, 1, 0)));
    const float scale = std::hypot(up.x - o.x, up.y - o.y);
    PaintLabel(color, box, scale, source, tags, layout, font, fontSize, hAlign, vAlign, rightToLeft, maxVisible,
               truncate);
}

void FramePainter::DrawWorldText(const WorldText& text) {
    const Color color = text.color();
    const TextLayoutResult& layout = text.layout();
    if (color.a <= 0.0f || layout.characters.empty()) return;
    const Rect r = text.LocalRect();
    const Transform& t = text.transform();
    // Two opposite corners make the box, with absolute differences so that a mirrored object still
    // gets a positive size.
    const SDL_FPoint a = projection_(t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0)));
    const SDL_FPoint b = projection_(t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0)));
    const SDL_FPoint o = projection_(t.TransformPoint(Vector3(0, 0, 0)));
    const SDL_FPoint up = projection_(t.TransformPoint(Vector3(0, 1, 0)));
    // The layout is in its own units, so pixels per world unit are multiplied by world units per
    // layout unit.
    const float scale = std::hypot(up.x - o.x, up.y - o.y) * text.UnitsPerPoint();
    const SDL_Rect box{static_cast<int>(std::lround(std::min(a.x, b.x))),
                       static_cast<int>(std::lround(std::min(a.y, b.y))),
                       static_cast<int>(std::lround(std::fabs(b.x - a.x))),
                       static_cast<int>(std::lround(std::fabs(b.y - a.y)))};
    PaintLabel(color, box, scale, text.text(), text.richText() ? TagSet::Legacy : TagSet::None, layout, text.font(),
               text.EffectiveFontSize(), static_cast<int>(text.alignment()), 0, false, -1, false);
}

// Draws the laid-out lines one by one from top to bottom. Each line's pictures are fetched first,
// since alignment needs their total width before the first one is placed.
void FramePainter::PaintLabel(const Color& color, const SDL_Rect& box, float scale, std::string_view source,
                              TagSet tags, const TextLayoutResult& layout, const std::shared_ptr<FontAsset>& font,
                              float fontSize, int hAlign, int vAlign, bool rightToLeft, int maxVisible,
                              bool truncate) {
    // Written this way round so that a scale that is not a number is refused as well as zero.
    if (!(scale > 0.0f)) return;
    // Letters are rendered at whole pixel sizes: 14 at a scale of 1.5 is 21. A size that rounds to
    // zero draws nothing.
    const int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    if (pixelSize <= 0) return;

    // Must hold one entry for each line of the layout, since both are indexed by the same i below.
    const std::vector<std::vector<SdlTextRun>> lines = SdlLabelRuns::Build(source, tags, layout, color, maxVisible);
    std::string all;
    for (const auto& runs : lines)
        for (const SdlTextRun& run : runs) all += run.text;
    if (all.empty()) return;
    // The font is resolved once from the text of all lines, so every run is rendered with the same
    // result.
    const ResolvedFont resolved = text_.FontFor(font, all);

    const float blockHeight = layout.height * scale;
    float y = static_cast<float>(box.y);
    // A block taller than the box gives a negative offset: 140 in a box of 100 starts 20 pixels
    // above it and runs over equally on both sides.
    if (vAlign == 1) y += (static_cast<float>(box.h) - blockHeight) * 0.5f;
    if (vAlign == 2) y += static_cast<float>(box.h) - blockHeight;
    std::vector<const SdlTextLine*> pictures;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const float lineHeight = layout.lines[i].height * scale;
        // y moves on before any line is skipped, so an empty line keeps its height.
        const float top = y;
        y += lineHeight;
        // In a box 50 high with lines of 20, the third would end at 60, beyond 50.5, so two are
        // drawn. The first line is kept even when it does not fit, and half a pixel is allowed for
        // rounding.
        if (truncate && y > static_cast<float>(box.y + box.h) + 0.5f && i > 0) break;
        const std::vector<SdlTextRun>& runs = lines[i];
        if (runs.empty()) continue;
        pictures.clear();
        float width = 0.0f;
        bool missing = false;
        for (const SdlTextRun& run : runs) {
            // The pointers are kept until the line is drawn, so fetching a later run must not
            // invalidate an earlier picture.
            const SdlTextLine* pic = text_.Line(resolved, pixelSize, run.text, rightToLeft);
            missing = missing || pic == nullptr;
            pictures.push_back(pic);
            if (pic != nullptr) width += static_cast<float>(pic->width);
        }
        // One missing picture makes the measured sum too small, so the layout's width is used and
        // the whole line becomes a magenta bar.
        if (missing) width = layout.lines[i].width * scale;
        float x = static_cast<float>(box.x);
        if (hAlign == 1) x += (static_cast<float>(box.w) - width) * 0.5f;
        if (hAlign == 2) x += static_cast<float>(box.w) - width;
        x = std::round(x);
        if (missing) {
            const SDL_FRect place{x, top, width, lineHeight};
            SDL_SetRenderDrawColor(r_, kMagenta.r, kMagenta.g, kMagenta.b, kMagenta.a);
            SDL_RenderFillRectF(r_, &place);
            continue;
        }
        // Runs follow each other in reading order: rightwards, or leftwards
        // from the line's right end for right-to-left labels.
        float left = rightToLeft ? x + width : x;
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const SdlTextLine& pic = *pictures[k];
            const float w = static_cast<float>(pic.width);
            const float h = static_cast<float>(pic.height);
            if (rightToLeft) left -= w;
            // Runs of different height are centred in the line, then rounded so that the picture
            // falls on whole pixels.
            const SDL_FRect place{left, std::round(top + (lineHeight - h) * 0.5f), w, h};
            if (!rightToLeft) left += w;
            // The picture was requested without a colour, so the run's tint is set just before
            // each copy; the same texture may be wanted in another colour next.
            const SDL_Color c = ToSdl(runs[k].color);
            SDL_SetTextureColorMod(pic.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(pic.texture, c.a);
            SDL_RenderCopyF(r_, pic.texture, nullptr, &place);
        }
    }
}

// An SDL stream that collects what is written into a string (the PNG is
// written to its file in one atomic step afterwards).
struct MemoryStream {
    std::string bytes;
    // May lie beyond the end of bytes after a seek.
    Sint64 pos = 0;
};

// This and the callbacks below find their MemoryStream through data1, which SaveRendererPng fills
// in.
Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    // Any other value of whence counts from the end. A target before the start is refused and
    // leaves the position as it was; one past the end is accepted.
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : static_cast<Sint64>(s->bytes.size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    s->pos = to;
    return to;
}

size_t StreamRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    if (size == 0) return 0;
    const auto have = static_cast<Sint64>(s->bytes.size()) - s->pos;
    // Only whole elements are handed out: with 10 bytes left and a size of 4, two are read. A
    // position past the end reads none.
    const size_t n = have > 0 ? std::min(count, static_cast<size_t>(have) / size) : 0;
    if (n > 0) std::memcpy(out, s->bytes.data() + s->pos, n * size);
    s->pos += static_cast<Sint64>(n * size);
    return n;
}

size_t StreamWrite(SDL_RWops* rw, const void* in, size_t size, size_t count) {
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    const auto end = static_cast<size_t>(s->pos) + n;
    // Writing inside the data overwrites it without growing the string: 4 bytes at position 8 of
    // 20 leave 20. Past the end, resize fills the gap with zeros.
    if (s->bytes.size() < end) s->bytes.resize(end);
    std::memcpy(s->bytes.data() + s->pos, in, n);
    s->pos = static_cast<Sint64>(end);
    return count;
}

// Frees SDL's handle but not the MemoryStream, whose bytes are still needed after the close.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// The SDL renderer is borrowed and not destroyed here. The caches are built on it, so it must
// outlive them.
SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(std::make_unique<SdlTextureCache>(renderer)),
      text_(std::make_unique<SdlTextPainter>(renderer)) {}

// Defined where the cache and painter types are complete, as deleting them requires.
SdlSceneRenderer::~SdlSceneRenderer() = default;

void SdlSceneRenderer::Draw(World& world, int pixelWidth, int pixelHeight) {
    // An empty drawing area is skipped entirely, so the caches' frame end is not run either.
    if (renderer_ == nullptr || pixelWidth <= 0 || pixelHeight <= 0) return;
    // A new painter for each frame keeps no component pointers from the last one.
    FramePainter painter(renderer_, *textures_, *text_, pixelWidth, pixelHeight);
    painter.Run(world);
    // Comes after Run, which still uses textures from both caches while it draws.
    text_->EndFrame();
    textures_->EndFrame();
}

// Reads back what has been rendered so far, so it must be called before the picture is presented,
// after which SDL does not promise the contents. On failure `error` names the step, and nothing is
// written unless the encoding succeeded.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    if (renderer == nullptr) {
        error = "no renderer";
        return false;
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("renderer size: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("pixel buffer: ") + SDL_GetError();
        return false;
    }
    // The format matches the surface's, so rows go straight into it at its pitch.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        error = std::string("reading the pixels: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    MemoryStream stream;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        error = std::string("PNG stream: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    // The 1 makes SDL_image close the stream itself, through StreamClose, so it is not freed here.
    // The surface is no longer needed whether or not the encoding worked.
    const int saved = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (saved != 0) {
        error = std::string("PNG encoding: ") + IMG_GetError();
        return false;
    }
    const FileWriteResult written = WriteFileAtomic(path, stream.bytes, FileAccess::UserUmask);
    if (!written) {
        error = written.error;
        return false;
    }
    return true;
}

}  // namespace engine
