#pragma once
// MGStar: star pieces (DragStar) dragged from their resting places onto a
// round map (MapStar). Each piece carries points (StarPoint: its stars and
// the loose ends of its lines) and lines (StarPath). A dropped piece snaps
// so that the first of its points that lies near an awake point of another
// piece (closer than outRadius + inRadius) lands on it; a piece dropped
// outside the map circle pops back to its resting place and sleeps. After
// every drop the piece's overlaps with the other pieces are counted again:
// points overlap when their centres are closer than outRadius, lines when
// their segments cross (touching ends do not). Solved when every point is
// inside the map and awake, no star lies on another star, every loose end
// lies on a star, and every line is inside, awake and crosses no other line.
// Nothing is saved; every visit starts with the pieces asleep where the
// scene puts them.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/base_object.h"
#include "gameplay/minigames/drag_area.h"
#include "gameplay/minigames/mini_game.h"

namespace Brinmor4 {

enum class PointType { Star = 0, PathPoint = 1 };

class StarPoint : public VyrGame::BaseObject {
  public:
    PointType pointType = PointType::Star;
    std::string id;
    bool awaked = false;
    bool inside = false;
    bool inStar = false;
    bool inPoint = false;
    int starCounter = 0;
    int pointCounter = 0;
    std::vector<std::string> targetID;

    engine::Vector3 Center() const { return transform().position(); }
    void Awaked(bool a);
    void Overlap(const std::string& otherId, PointType type, bool overlap);
    // Shows the point's state (named apart from the engine's per-frame
    // update hook).
    void ShowState();
    bool IsValid() const;
    bool LightOn() const;

  protected:
    void OnStart() override;

  private:
    // The child "light", looked up once.
    void FindLight();
    engine::Ref<engine::SpriteRenderer> _lightSP;
    bool _lightSearched = false;
};

class StarPath : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    std::string id;
    bool awaked = false;
    bool inside = false;
    std::vector<std::string> targetID;

    void Overlap(const std::string& otherId, bool overlap);
    void Inside(bool in);
    void ShowState();
    bool IsValid() const { return targetID.empty() && inside && awaked; }
    bool LightOn() const;

  protected:
    void OnStart() override;

  private:
    // The child "light", looked up once.
    void FindLight();
    engine::Ref<engine::SpriteRenderer> _lightSP;
    bool _lightSearched = false;
};

class MapStar;

class DragStar : public DragArea {
  public:
    engine::Ref<MapStar> handle;
    engine::DelegateList<> OnValueChange;
    engine::Ref<engine::Transform> originPoint;

    // Found on the piece and its active descendants, in hierarchy order, when
    // the piece is created (or at first use, for a piece built in code).
    const std::vector<engine::Ref<StarPoint>>& points() const {
        Collect();
        return _points;
    }
    const std::vector<engine::Ref<StarPath>>& paths() const {
        Collect();
        return _paths;
    }
    bool awaked() const { return _awaked; }
    void Awaked(bool a);

  protected:
    void OnAwake() override;
    void OnDragBegin() override;
    void OnDragEnd() override;

  private:
    void Collect() const;
    mutable std::vector<engine::Ref<StarPoint>> _points;
    mutable std::vector<engine::Ref<StarPath>> _paths;
    mutable bool _collected = false;
    engine::Ref<engine::SpriteRenderer> _sorting;
    bool _awaked = false;
};

struct StarCircle {
    float outRadius = 0.3f;
    float inRadius = 0.2f;
};

struct MapCircle {
    engine::Vector3 center;
    float radius = 3.0f;
};

class MapStar : public VyrGame::BaseObject {
  public:
    StarCircle starCircle;
    MapCircle mapCircle;

    void AddPoint(StarPoint& point);
    void AddPath(StarPath& path);
    void OnDragComplete(DragArea& target);
    void AdsorbAndSetValue(DragStar& piece);
    bool IsClear() const;

    // Segments ab and cd cross (in 3D; touching ends do not count).
    static bool IsLineIntersect(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                const engine::Vector3& d);

    const std::vector<engine::Ref<StarPoint>>& pointsList() const { return _pointsList; }
    const std::vector<engine::Ref<StarPath>>& pathsList() const { return _pathsList; }

  private:
    void CountOverlaps(DragStar& piece, const std::vector<std::pair<StarPoint*, engine::Vector3>>& others);
    std::vector<engine::Ref<StarPoint>> _pointsList;
    std::vector<engine::Ref<StarPath>> _pathsList;
};

class MGStar : public MiniGame {
  public:
    engine::Ref<MapStar> mapStar;

    bool CanUnlock() override { return mapStar && mapStar->IsClear(); }
    const std::vector<engine::Ref<DragStar>>& dragStars() const { return _dragStars; }

  protected:
    void OnInit() override;
    void OnEnabled() override;
    void OnLeave() override;

  private:
    void Subscribe();
    void Unsubscribe();
    std::vector<engine::Ref<DragStar>> _dragStars;
    engine::Delegate<> _onChange;
    bool _initialized = false;
    bool _listening = false;
};

}  // namespace Brinmor4
