/*
 * Lets star pieces be dragged onto a round map and keeps track of which stars, path points and
 * lines of different pieces overlap. When a drag ends, the map sends an outside piece back to its
 * origin, snaps the piece to a neighbour where it can, and then records overlaps on both sides, by
 * id. The lights and the validity checks read these records. After that the piece's listeners run
 * the unlock check, so they see the finished state. Ids are handed out when the game is
 * initialised, and the records depend on them being unique.
 */
#include "gameplay/minigames/mg_star.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Brinmor4 {

namespace {
constexpr float kPopTime = 0.5f;
// Used both for the test that two lines share a plane and for the test that they are parallel.
constexpr float kEpsilon = 1e-6f;

float Squared(const engine::Vector3& v) { return engine::Vector3::Dot(v, v); }
// Leaves z out, so the distance to the map's centre does not depend on the depth a piece is drawn
// at.
float Squared2D(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Gives an empty reference when the child "light" is absent, which SetLight accepts.
engine::Ref<engine::SpriteRenderer> LightOf(const engine::Transform& t) {
    engine::Transform* light = t.Find("light");
    return light ? engine::Ref<engine::SpriteRenderer>(light->sceneObject().GetComponent<engine::SpriteRenderer>())
                 : engine::Ref<engine::SpriteRenderer>();
}
void SetLight(const engine::Ref<engine::SpriteRenderer>& light, bool on) {
    if (light) light->SetEnabled(on);
}
}  // namespace

// ---- StarPoint ----

void StarPoint::OnStart() {
    BaseObject::OnStart();
    FindLight();
}

// Path points have no light to look for. The flag is set even when nothing is found, so the search
// runs once.
void StarPoint::FindLight() {
    if (_lightSearched || pointType != PointType::Star) return;
    _lightSP = LightOf(transform());
    _lightSearched = true;
}

// Waking sets just the flag; going to sleep also forgets the overlaps and lights the star,
// whatever state it was in. Counters and targetID are cleared together, since a counter is the
// number of listed ids of its type.
void StarPoint::Awaked(bool a) {
    awaked = a;
    if (a) return;
    inside = inStar = inPoint = false;
    starCounter = pointCounter = 0;
    targetID.clear();
    FindLight();
    if (pointType == PointType::Star) SetLight(_lightSP, true);
}

// The type is that of the other point and picks the counter. Reports may be repeated: the counter
// moves only when the id enters or leaves targetID, so two drops in a row on the same neighbour
// still count as one.
void StarPoint::Overlap(const std::string& otherId, PointType type, bool overlap) {
    int& counter = type == PointType::Star ? starCounter : pointCounter;
    const bool known = Contains(targetID, otherId);
    if (overlap && !known) {
        targetID.push_back(otherId);
        ++counter;
    } else if (!overlap && known) {
        targetID.erase(std::find(targetID.begin(), targetID.end(), otherId));
        --counter;
    }
}

// A sleeping point is skipped, which keeps the light that Awaked(false) switched on. For an awake
// star the light is on in the same cases in which IsValid is true.
void StarPoint::ShowState() {
    if (!awaked) return;
    inStar = starCounter > 0;
    inPoint = pointCounter > 0;
    FindLight();
    if (pointType == PointType::Star) SetLight(_lightSP, !inStar && inside);
}

// The two types need opposite things: a star has to be free of other pieces' stars, while a path
// point has to be covered by at least one.
bool StarPoint::IsValid() const {
    if (!inside || !awaked) return false;
    return pointType == PointType::Star ? starCounter == 0 : starCounter > 0;
}

bool StarPoint::LightOn() const { return _lightSP && _lightSP->enabled(); }

// ---- StarPath ----

void StarPath::OnStart() {
    BaseObject::OnStart();
    FindLight();
}

void StarPath::FindLight() {
    if (_lightSearched) return;
    _lightSP = LightOf(transform());
    _lightSearched = true;
}

// The other line's id is kept at most once, so one report of no crossing is enough to remove it.
void StarPath::Overlap(const std::string& otherId, bool overlap) {
    const bool known = Contains(targetID, otherId);
    if (overlap && !known) targetID.push_back(otherId);
    else if (!overlap && known) targetID.erase(std::find(targetID.begin(), targetID.end(), otherId));
}

// Has to follow the Overlap calls and precede ShowState. For a sleeping path it drops the
// crossings just recorded, and ShowState reads the inside flag set here.
void StarPath::Inside(bool in) {
    inside = in;
    if (awaked) return;
    targetID.clear();
    FindLight();
    SetLight(_lightSP, false);
}

void StarPath::ShowState() {
    FindLight();
    SetLight(_lightSP, targetID.empty() && inside);
}

bool StarPath::LightOn() const { return _lightSP && _lightSP->enabled(); }

// ---- DragStar ----

void DragStar::OnAwake() {
    DragArea::OnAwake();
    _sorting = GetComponent<engine::SpriteRenderer>();
    Collect();
}

// Results are cached once at least one point or path is found, so children added later are not
// noticed. While nothing is found, the next call searches again.
void DragStar::Collect() const {
    if (_collected) return;
    _points.clear();
    _paths.clear();
    for (StarPoint* p : sceneObject().GetComponentsInChildren<StarPoint>()) _points.emplace_back(p);
    for (StarPath* p : sceneObject().GetComponentsInChildren<StarPath>()) _paths.emplace_back(p);
    _collected = !_points.empty() || !_paths.empty();
}

// A call that changes nothing returns early. Points reset themselves when put to sleep; paths get
// just the flag, and their records are cleared later in Inside.
void DragStar::Awaked(bool a) {
    if (a == _awaked) return;
    _awaked = a;
    for (auto& p : _points)
        if (p) p->Awaked(a);
    for (auto& p : _paths)
        if (p) p->awaked = a;
}

void DragStar::OnDragBegin() {
    if (_sorting) _sorting->SetSortingOrder(_sorting->sortingOrder() + 1);
}

// Lowers the sorting order raised in OnDragBegin. The map has to place the piece before the
// listeners run, because they judge the new overlaps.
void DragStar::OnDragEnd() {
    if (_sorting) _sorting->SetSortingOrder(_sorting->sortingOrder() - 1);
    if (handle) handle->OnDragComplete(*this);
    OnValueChange.Invoke();
}

// ---- MapStar ----

void MapStar::AddPoint(StarPoint& point) {
    _pointsList.emplace_back(&point);
    point.id = std::to_string(_pointsList.size());
}

void MapStar::AddPath(StarPath& path) {
    _pathsList.emplace_back(&path);
    path.id = std::to_string(_pathsList.size());
}

void MapStar::OnDragComplete(DragArea& target) {
    auto* piece = dynamic_cast<DragStar*>(&target);
    if (piece == nullptr) {
        engine::Log::Error("MapStar \"" + sceneObject().name() + "\": \"" + target.sceneObject().name() +
                           "\" is not a star piece");
        return;
    }
    AdsorbAndSetValue(*piece);
}

// The steps build on each other: wake the piece, send it back if it is outside, snap, then count.
// Counting also follows a return, because that is how the neighbours it left lose their records of
// it.
void MapStar::AdsorbAndSetValue(DragStar& piece) {
    piece.Awaked(true);
    engine::Transform& t = piece.transform();
    const float r = mapCircle.radius;
    if (Squared2D(t.position(), mapCircle.center) > r * r) {
        if (piece.originPoint) t.SetPosition(piece.originPoint->position());
        // An earlier pop may still be running and would overwrite the zero scale from which the
        // new one starts.
        engine::KillTweens(&t);
        t.SetLocalScale(engine::Vector3::zero());
        engine::TweenLocalScale(t, 1.0f, kPopTime);
        piece.Awaked(false);
    }

    // The other pieces' awake points, with their centres taken once.
    std::vector<std::pair<StarPoint*, engine::Vector3>> others;
    others.reserve(_pointsList.size());
    for (const auto& o : _pointsList) {
        StarPoint* point = o.get();
        if (point == nullptr || !point->awaked) continue;
        bool mine = false;
        for (const auto& own : piece.points()) mine = mine || own.get() == point;
        if (!mine) others.emplace_back(point, point->Center());
    }

    // Snap: the first point of the piece near an awake point of another.
    const float snap = starCircle.outRadius + starCircle.inRadius;
    for (const auto& p : piece.points()) {
        if (!p) continue;
        const engine::Vector3 at = p->Center();
        const engine::Vector3* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const auto& [point, centre] : others) {
            const float d = Squared(centre - at);
            if (d < best) {
                best = d;
                nearest = &centre;
            }
        }
        // The first point in order with a neighbour in reach decides, even if a later one is
        // closer. Moving the whole piece by the difference brings the two centres together: from
        // 1.0 to 1.2 shifts it by 0.2. A second snap would undo the first, hence the break.
        if (nearest != nullptr && best < snap * snap) {
            t.SetPosition(t.position() + (*nearest - at));
            break;
        }
    }
    CountOverlaps(piece, others);
}

// Reads the centres of the piece anew, so it has to run after the snap. Both partners are told
// about each result, including a negative one, which removes overlaps left from the previous
// place.
void MapStar::CountOverlaps(DragStar& piece, const std::vector<std::pair<StarPoint*, engine::Vector3>>& others) {
    const float out = starCircle.outRadius;
    const float r = mapCircle.radius;
    for (const auto& p : piece.points()) {
        if (!p) continue;
        const engine::Vector3 at = p->Center();
        for (const auto& [o, centre] : others) {
            const bool overlap = Squared(centre - at) < out * out;
            o->Overlap(p->id, p->pointType, overlap);
            p->Overlap(o->id, o->pointType, overlap);
            // The neighbour's counter may just have changed, so its light is refreshed too; its
            // inside flag stays, as it did not move.
            o->ShowState();
        }
        // The whole circle of the point has to lie within the map: with radius 5 and outRadius 1,
        // the centre must be less than 4 from the middle. The square makes the order of the
        // subtraction irrelevant, provided that outRadius is not larger than the map's radius.
        p->inside = Squared2D(at, mapCircle.center) < (out - r) * (out - r);
        p->ShowState();
    }
    // The other pieces' awake lines, with their ends taken once.
    struct Line {
        StarPath* path;
        engine::Vector3 a, b;
    };
    std::vector<Line> lines;
    lines.reserve(_pathsList.size());
    for (const auto& q : _pathsList) {
        StarPath* path = q.get();
        // A path without both ends can't be tested against others and is left out here, as in the
        // loop over the piece's own paths.
        if (path == nullptr || !path->awaked || !path->start || !path->end) continue;
        bool mine = false;
        for (const auto& own : piece.paths()) mine = mine || own.get() == path;
        if (!mine) lines.push_back({path, path->start->position(), path->end->position()});
    }
    for (const auto& a : piece.paths()) {
        if (!a || !a->start || !a->end) continue;
        const engine::Vector3 from = a->start->position();
        const engine::Vector3 to = a->end->position();
        for (const Line& b : lines) {
            const bool overlap = IsLineIntersect(from, to, b.a, b.b);
            b.path->Overlap(a->id, overlap);
            a->Overlap(b.path->id, overlap);
            b.path->ShowState();
        }
        // Line ends keep twice the distance from the edge: with radius 5 and outRadius 1 the limit
        // is 3. If both ends lie within a circle, so does the line between them.
        const float limit = (2.0f * out - r) * (2.0f * out - r);
        a->Inside(Squared2D(from, mapCircle.center) < limit && Squared2D(to, mapCircle.center) < limit);
        a->ShowState();
    }
}

// An empty reference counts as not valid, so a destroyed point or path keeps this false. With both
// lists empty the result is true.
bool MapStar::IsClear() const {
    for (const auto& p : _pointsList)
        if (!p || !p->IsValid()) return false;
    for (const auto& p : _pathsList)
        if (!p || !p->IsValid()) return false;
    return true;
}

// True for two segments that properly cross. Touching at an end does not count, so lines that meet
// at a shared point are no crossing. Example: (0, 0) to (2, 0) and (1, -1) to (1, 1) cross; if the
// second ends at (1, 0), it does not.
bool MapStar::IsLineIntersect(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                              const engine::Vector3& d) {
    using engine::Vector3;
    const Vector3 ab = b - a;
    const Vector3 cd = d - c;
    // The triple product is zero when the four points lie in one plane; segments in different
    // planes can't meet.
    if (std::fabs(Vector3::Dot(ab, Vector3::Cross(a - c, cd))) > kEpsilon) return false;
    // A cross product near zero means parallel, so lines lying on top of each other are not
    // counted either.
    if (Squared(Vector3::Cross(ab, cd)) <= kEpsilon) return false;
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, pc[3] = {c.x, c.y, c.z}, pd[3] = {d.x, d.y, d.z};
    // Quick rejection: if the ranges on one axis are apart, the segments can't meet.
    for (int i = 0; i < 3; ++i) {
        if (std::min(pa[i], pb[i]) > std::max(pc[i], pd[i])) return false;
        if (std::max(pa[i], pb[i]) < std::min(pc[i], pd[i])) return false;
    }
    // Positive when c and d lie on opposite sides of the line through a and b; zero means that one
    // of them is on it. In the example both factors are 2, which gives 4. The last test does the
    // same for a and b against the other line.
    if (Vector3::Dot(Vector3::Cross(c - a, ab), Vector3::Cross(ab, d - a)) <= 0) return false;
    return Vector3::Dot(Vector3::Cross(a - c, cd), Vector3::Cross(cd, b - c)) > 0;
}

// ---- MGStar ----

void MGStar::OnInit() {
    MiniGame::OnInit();
    _onChange = engine::Delegate<>(static_cast<MiniGame*>(this), &MiniGame::CheckCanUnlock);
    _dragStars.clear();
    if (engine::Transform* root = transform().Find("star"))
        for (engine::Transform* child : root->children())
            if (DragStar* piece = child->sceneObject().GetComponent<DragStar>()) _dragStars.emplace_back(piece);
    Subscribe();
    if (mapStar)
        for (auto& piece : _dragStars) {
            for (const auto& p : piece->points())
                if (p) mapStar->AddPoint(*p);
            for (const auto& p : piece->paths())
                if (p) mapStar->AddPath(*p);
        }
    _initialized = true;
}

// The flag keeps a piece from getting the same delegate twice, as OnInit and OnEnabled both come
// here.
void MGStar::Subscribe() {
    if (_listening) return;
    for (auto& piece : _dragStars)
        if (piece) piece->OnValueChange.Add(_onChange);
    _listening = true;
}

void MGStar::Unsubscribe() {
    if (!_listening) return;
    for (auto& piece : _dragStars)
        if (piece) piece->OnValueChange.Remove(_onChange);
    _listening = false;
}

void MGStar::OnEnabled() {
    MiniGame::OnEnabled();
    // Before OnInit the piece list is not filled; subscribing then would set _listening with
    // nothing attached, and the call in OnInit would return early.
    if (_initialized) Subscribe();
}

// Drops on the pieces no longer run the unlock check after this, until OnEnabled subscribes again.
void MGStar::OnLeave() {
    MiniGame::OnLeave();
    Unsubscribe();
}

}  // namespace Brinmor4

ENGINE_REFLECT_ENUM(Brinmor4::PointType, "Brinmor4.PointType") {
    t.Value("Star", Brinmor4::PointType::Star);
    t.Value("PathPoint", Brinmor4::PointType::PathPoint);
}
ENGINE_REFLECT(Brinmor4::StarPoint, "Brinmor4.StarPoint") {
    t.Base<VyrGame::BaseObject>();
    t.Field("pointType", &Brinmor4::StarPoint::pointType);
}
ENGINE_REFLECT(Brinmor4::StarPath, "Brinmor4.StarPath") {
    t.Base<VyrGame::BaseObject>();
    t.Field("start", &Brinmor4::StarPath::start);
    t.Field("end", &Brinmor4::StarPath::end);
}
// The awake flag and the collected points and paths are not registered; they are found and set at
// run time.
ENGINE_REFLECT(Brinmor4::DragStar, "Brinmor4.DragStar") {
    t.Base<Brinmor4::DragArea>();
    t.Field("handle", &Brinmor4::DragStar::handle);
    t.Field("originPoint", &Brinmor4::DragStar::originPoint);
}
// outRadius decides overlaps and the distance kept from the map's edge; inRadius only widens the
// reach of the snap.
ENGINE_REFLECT(Brinmor4::StarCircle, "Brinmor4.StarCircle") {
    t.Field("outRadius", &Brinmor4::StarCircle::outRadius);
    t.Field("inRadius", &Brinmor4::StarCircle::inRadius);
}
ENGINE_REFLECT(Brinmor4::MapCircle, "Brinmor4.MapCircle") {
    t.Field("center", &Brinmor4::MapCircle::center);
    t.Field("radius", &Brinmor4::MapCircle::radius);
}
// Just the two circles are registered. The lists of points and paths are filled by MGStar::OnInit.
ENGINE_REFLECT(Brinmor4::MapStar, "Brinmor4.MapStar") {
    t.Base<VyrGame::BaseObject>();
    t.Field("starCircle", &Brinmor4::MapStar::starCircle);
    t.Field("mapCircle", &Brinmor4::MapStar::mapCircle);
}
ENGINE_REFLECT(Brinmor4::MGStar, "Brinmor4.MGStar") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("mapStar", &Brinmor4::MGStar::mapStar);
}
