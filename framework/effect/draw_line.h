#pragma once
// DrawLine: draws coloured straight segments with a reusable set of line
// renderers under `parent`. Clean() (while playing) only switches the lines
// off; the next draws reuse them before copying lineInstance again, so the
// number of line objects never exceeds the most segments drawn at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace engine {
class LineRenderer;
class Material;
class SceneObject;
class Transform;
}  // namespace engine

namespace VyrGame {

struct DrawLineVO {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
};

class DrawLine : public BaseObject {
  public:
    engine::Ref<engine::SceneObject> lineInstance;
    engine::Ref<engine::Transform> parent;
    std::shared_ptr<engine::Material> material;
    bool useWorldSpace = false;
    float thick = 0.1f;
    std::string sortLayerName;
    int sortOrder = 0;
    std::vector<engine::Ref<engine::LineRenderer>> cacheLines;

    void DrawByPoints(const std::vector<DrawLineVO>& lines);
    void DrawLineBy(const DrawLineVO& vo);
    void Clean();

  protected:
    void OnAwake() override;

  private:
    engine::LineRenderer* TakeLine();
};

}  // namespace VyrGame
