/*
 * Tests ids against the empty and "None" placeholders and converts world points to design units of
 * the root canvas.
 */
#include "game/utility/game_utility.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_setting.h"

namespace Brinmor4 {

// The comparison is exact, so "none" and " None" count as valid.
bool GameUtility::IsValidGameID(std::string_view gameID) { return !gameID.empty() && gameID != "None"; }

bool GameUtility::IsValidAnimID(std::string_view animID) { return !animID.empty() && animID != "None"; }

engine::Vector2 GameUtility::WorldToScreenPos(const engine::Vector3& worldPos) {
    engine::RectTransform* rect = VyrGame::Visitor::CanvasRect.get();
    if (rect == nullptr) return engine::Vector2(0.0f, 0.0f);
    const engine::Vector3 local = rect->transform().InverseTransformPoint(worldPos);
    const float height = rect->rect().size().y;
    if (height == 0.0f) return engine::Vector2(local.x, local.y);
    // One factor serves both axes: 1080 over a height of 540 turns a local (3, 4) into (6, 8).
    const float scale = VyrGame::Visitor::Settings().designHeight / height;
    return engine::Vector2(local.x * scale, local.y * scale);
}

}  // namespace Brinmor4
