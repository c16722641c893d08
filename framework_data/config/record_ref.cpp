/*
 * Finds a record's type entry in the registry and uses it to copy the record without knowing its
 * C++ type.
 */
#include "framework_data/config/record_ref.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

const engine::TypeInfo* RecordRef::Info() const {
    if (!_record) return nullptr;
    return engine::TypeRegistry::Instance().Find(_type);
}

RecordRef RecordRef::CopyByFields() const {
    const engine::TypeInfo* info = Info();
    if (info == nullptr || info->create == nullptr || info->destroy == nullptr) return {};
    // The registry's destroy function is the deleter, since a void pointer does not say how to
    // free the object.
    std::shared_ptr<void> copy(info->create(), info->destroy);
    engine::CopyFields(*info, copy.get(), _record.get());
    return RecordRef(std::move(copy), _type);
}

}  // namespace VyrGame
