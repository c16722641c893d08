#pragma once
// TransformExtension: one-axis setters and getters of a transform. Every
// setter replaces one axis and keeps the other two. Angles are Euler angles
// in degrees (read back in [0, 360)).

namespace engine {
class Transform;
}

namespace VyrGame {

class TransformExtension {
  public:
    TransformExtension() = delete;

    // World position.
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);
    static float GetX(const engine::Transform& t);
    static float GetY(const engine::Transform& t);
    static float GetZ(const engine::Transform& t);

    // Position relative to the parent.
    static void SetLocalX(engine::Transform& t, float x);
    static void SetLocalY(engine::Transform& t, float y);
    static void SetLocalZ(engine::Transform& t, float z);
    static float GetLocalX(const engine::Transform& t);
    static float GetLocalY(const engine::Transform& t);
    static float GetLocalZ(const engine::Transform& t);

    // Euler angles relative to the parent.
    static void SetLocalAngleX(engine::Transform& t, float degrees);
    static void SetLocalAngleY(engine::Transform& t, float degrees);
    static void SetLocalAngleZ(engine::Transform& t, float degrees);

    // Euler angles in world space.
    static void SetAngleX(engine::Transform& t, float degrees);
    static void SetAngleY(engine::Transform& t, float degrees);
    static void SetAngleZ(engine::Transform& t, float degrees);

    // Scale relative to the parent.
    static void SetLocalScaleX(engine::Transform& t, float x);
    static void SetLocalScaleY(engine::Transform& t, float y);
    static void SetLocalScaleZ(engine::Transform& t, float z);
};

}  // namespace VyrGame
