/*
 * Draws each segment with one line renderer taken from a pool kept in cacheLines. OnAwake fills
 * the pool from the lines already under parent, TakeLine hands out a switched-off one or copies
 * the template, and DrawLineBy writes the segment into it. The active flag is the only mark of a
 * free line, so switching a pooled line off elsewhere lets the next draw take it over.
 */
#include "framework/effect/draw_line.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::DrawLineVO, "VyrGame.DrawLineVO") {
    t.Field("from", &VyrGame::DrawLineVO::from);
    t.Field("to", &VyrGame::DrawLineVO::to);
    t.Field("color", &VyrGame::DrawLineVO::color);
}

ENGINE_REFLECT(VyrGame::DrawLine, "VyrGame.DrawLine") {
    using C = VyrGame::DrawLine;
    t.Base<VyrGame::BaseObject>();
    t.Field("lineInstance", &C::lineInstance);
    t.Field("parent", &C::parent);
    t.Field("useWorldSpace", &C::useWorldSpace);
    t.Field("thick", &C::thick);
    t.Field("sortLayerName", &C::sortLayerName);
    t.Field("sortOrder", &C::sortOrder);
}

namespace VyrGame {

// Only direct children with a LineRenderer are pooled. One that is active here counts as in use
// until it is switched off.
void DrawLine::OnAwake() {
    BaseObject::OnAwake();
    if (!parent) return;
    for (engine::Transform* child : parent->children())
        if (auto* line = child->GetComponent<engine::LineRenderer>()) cacheLines.emplace_back(line);
}

engine::LineRenderer* DrawLine::TakeLine() {
    for (const engine::Ref<engine::LineRenderer>& line : cacheLines) {
        // A reference that has become null is skipped rather than removed from the pool.
        if (line && !line->sceneObject().activeSelf()) {
            line->sceneObject().SetActive(true);
            return line.get();
        }
    }
    engine::SceneObject* copy = VyrTool::Instance(lineInstance.get(), parent.get());
    if (copy == nullptr) return nullptr;
    auto* line = copy->GetComponent<engine::LineRenderer>();
    if (line == nullptr) return nullptr;
    cacheLines.emplace_back(line);
    // A template kept switched off gives a switched-off copy; a line that is
    // drawn must show (and must not be taken again as free).
    copy->SetActive(true);
    return line;
}

// A reused line still holds its last values, so width, colours, sorting and points are all written
// again. The material is the exception: when none is set, the line keeps the one it has.
void DrawLine::DrawLineBy(const DrawLineVO& vo) {
    engine::LineRenderer* line = TakeLine();
    if (line == nullptr) return;
    line->useWorldSpace = useWorldSpace;
    line->SetSortingLayerName(sortLayerName.empty() ? "Default" : sortLayerName);
    line->SetSortingOrder(sortOrder);
    if (material) line->SetMaterial(material);
    line->startWidth = thick;
    line->endWidth = thick;
    line->startColor = vo.color;
    line->endColor = vo.color;
    line->SetPositions({vo.from, vo.to});
}

// Lines from earlier draws stay visible; call Clean first to replace them instead of adding to
// them.
void DrawLine::DrawByPoints(const std::vector<DrawLineVO>& lines) {
    for (const DrawLineVO& vo : lines) DrawLineBy(vo);
}

void DrawLine::Clean() {
    // Hidden lines stay in cacheLines for reuse while playing; outside play mode the children of
    // parent are cleaned instead.
    if (engine::Application::InPlayMode()) {
        for (const engine::Ref<engine::LineRenderer>& line : cacheLines)
            if (line) line->sceneObject().SetActive(false);
        return;
    }
    VyrTool::CleanChildren(parent.get());
}

}  // namespace VyrGame
