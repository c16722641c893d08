#pragma once
// Texts of a registered record's fields, for the table editor's export and
// id lookups. Fields are those registered with ENGINE_REFLECT, bases first.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/ordered_map.h"

namespace engine {
struct TypeInfo;
}

namespace VyrGame {

// A record's texts by field name, in field order.
using TableData = engine::OrderedMap<std::string, std::string>;

class RecordText {
  public:
    // One entry per field that has a text form:
    // - a list: empty text when empty, else its elements' texts joined by
    //   ';' (ConfigUtil::KeyDatasToText); lists of records are left out;
    // - a composite value (a registered type derived from BaseKeyData): its
    //   text export;
    // - a 32-bit integer, single-precision number, text or boolean: its
    //   invariant text, booleans "True" or "False";
    // - an enumeration member: its number;
    // every other field (other number widths, records, vectors, references)
    // is left out.
    static TableData Fields(const engine::TypeInfo& type, const void* record);

    // The text of one field by the rules above, except that an enumeration
    // member gives its name; none when the type has no field of that name,
    // empty text when the field has no text form.
    static std::optional<std::string> Field(const engine::TypeInfo& type, const void* record, std::string_view name);
};

}  // namespace VyrGame
