#pragma once
// A shared record of any type together with its C++ type: the untyped
// "object" slots of the table editing support (editor items, record lists).
// Typed access is checked: As<T>() is null for another type.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {
struct TypeInfo;
}

namespace VyrGame {

class RecordRef {
  public:
    RecordRef() = default;
    template <class T>
    explicit RecordRef(std::shared_ptr<T> record)
        : _record(std::const_pointer_cast<std::remove_const_t<T>>(std::move(record))), _type(typeid(T)) {
        if (!_record) _type = typeid(void);
    }

    template <class T>
    T* As() const {
        return _type == typeid(T) ? static_cast<T*>(_record.get()) : nullptr;
    }
    void* Get() const { return _record.get(); }
    std::type_index Type() const { return _type; }
    // The registry entry of the record's type, or null when not registered.
    const engine::TypeInfo* Info() const;
    explicit operator bool() const { return _record != nullptr; }
    // Same object.
    bool operator==(const RecordRef& other) const { return _record == other._record; }

    // A new record of the same registered type with every registered field
    // copied; empty when the type is not registered or cannot be made.
    RecordRef CopyByFields() const;

  private:
    RecordRef(std::shared_ptr<void> record, std::type_index type) : _record(std::move(record)), _type(type) {}

    std::shared_ptr<void> _record;
    std::type_index _type = typeid(void);
};

}  // namespace VyrGame
