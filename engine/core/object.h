#pragma once
// Object: the common base of scene objects and components. It carries the
// instance id (positive, increasing, never reused), the handle slot Refs
// check, and the destroy marks. Objects are created and owned by the World
// (world.h); do not create them on the stack or with new.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class World;
struct TypeInfo;

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return instanceId_; }
    // A scene object's own name; a component's object's name.
    virtual const std::string& name() const = 0;
    // Registered type of the dynamic type, or null when the class is not
    // registered (reflect/type_registry.h).
    const TypeInfo* typeInfo() const;
    // Registered simple name of the dynamic type, else the C++ class name.
    std::string typeName() const;
    // "<name> (<TypeName>)", the form used in log lines.
    std::string LogName() const;

    // True from Destroy until removal at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    // True once removed (only observable through a raw pointer kept too long
    // or inside the destroy hooks).
    bool removed() const { return removed_; }

    World* world() const { return world_; }

  private:
    friend class World;
    friend std::uint32_t detail::SlotIndexOf(const Object&);
    friend std::uint32_t detail::SlotGenerationOf(const Object&);

    void ReleaseSlot();  // invalidates every Ref to this object

    int instanceId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
    bool destroyRequested_ = false;
    bool removed_ = false;
    World* world_ = nullptr;
};

}  // namespace engine
