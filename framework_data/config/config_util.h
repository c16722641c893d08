#pragma once
// The text form of composite table values and the editor dropdowns of
// tables and enumerations. Stateless.
//
// A composite value is written as nested lists: the top level separated by
// ';', a value list by '#', sub-values by '$'. An element that itself holds
// separators is wrapped in braces so an outer split leaves it whole, and a
// span between double quotes is kept whole as well. The split that honours
// this marks the top-level brace groups by number, so one text holds at most
// ten of them (numbers 0 to 9), and it keeps one quoted span: every quoted
// span comes back as the first one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/config/enum_text.h"
#include "framework_data/config/parser_type.h"
#include "framework_data/config/pop_up_data_collection.h"
#include "framework_data/config/value_dropdown.h"

namespace VyrGame {

class BaseKeyData;
class IConfig;

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

std::string DoubleText(double value);
std::string EnumMemberText(std::type_index type, std::int64_t value);
std::string KeyDataElementText(const BaseKeyData* keyData);
}  // namespace detail

class ConfigUtil {
  public:
    // ----- Scalars
    // The text as a whole / single-precision number (invariant_number.h);
    // 0 when it is not one.
    static int ToInt(std::string_view value);
    static float ToFloat(std::string_view value);
    // False for empty text, "0" and "false" in any letter case; true for
    // every other text.
    static bool ToBool(std::string_view value);
    // The text as a member of E by its number (no range check).
    template <class E>
    static E ToIntEnum(std::string_view value) {
        static_assert(std::is_enum_v<E>, "ToIntEnum needs an enumeration");
        return static_cast<E>(ToInt(value));
    }
    // The text as a member of a registered E by name (exact letter case) or
    // number; the value 0 when it is neither.
    template <class E>
    static E ToStringEnum(std::string_view value) {
        return EnumFromText<E>(value).value_or(E{});
    }

    // ----- Lists
    // The ';' list of the text, empty items left out.
    static std::vector<std::string> Parser2Array(std::string_view text);
    static std::vector<std::string> Parser2ArrayV2(std::string_view text) { return Parser2Array(text); }
    static std::vector<std::string> Parser2List(std::string_view text) { return Parser2Array(text); }
    // The same, each item as a whole number (0 when it is not one).
    static std::vector<int> Parser2IntList(std::string_view text);
    static std::string Array2Text(const std::vector<std::string>& arr);
    // x, y and optionally z from the '#' list; fewer than two items give the
    // zero vector; an item that is not a number reads 0.
    static engine::Vector3 Parser2Vector3(std::string_view text);
    // The '#' list, empty items kept; empty text gives an empty list.
    static std::vector<std::string> ParserValueList(std::string_view text);
    static std::vector<std::string> ParserValueListV2(std::string_view text) { return ParserValueList(text); }
    // The text split at every '$', empty items kept (no brace or quote
    // protection).
    static std::vector<std::string> ParserSubValueList(std::string_view text);
    // By codec; `normalSub` gives an empty list.
    static std::vector<std::string> ParserValueList(std::string_view text, ParserType parserType);
    // The elements joined with '#'. An element that a ';' split would cut is
    // first wrapped in braces, in the caller's list. `nesting` changes
    // nothing.
    static std::string ValueListToText(std::vector<std::string>& valueList, bool nesting);
    static std::string SubValueListToText(const std::vector<std::string>& valueList);
    // By codec; `normalSub` gives empty text.
    static std::string ValueListToText(std::vector<std::string>& valueList, ParserType parserType, bool nesting);

    // ----- Composite values
    static std::string KeyDataToText(const BaseKeyData& keyData, bool nesting);
    static std::string KeyDataToText(const BaseKeyData& keyData, ParserType parserType, bool nesting);
    // One text per element joined by ';' (normal), '$' (subValue) or a space
    // (normalSub); wrapped in braces with isChild. A key-data element gives
    // its text export, texts themselves, numbers their invariant text,
    // booleans "True" or "False", enumeration members their names.
    template <class E>
    static std::string KeyDatasToText(const std::vector<E>& list, ParserType parserType = ParserType::normal,
                                      bool isChild = false) {
        std::vector<std::string> texts;
        texts.reserve(list.size());
        for (const E& element : list) texts.push_back(ElementText(element));
        return JoinKeyDataTexts(texts, parserType, isChild);
    }
    template <class E>
    static std::string KeyDatasChildToText(const std::vector<E>& list) {
        return KeyDatasToText(list, ParserType::normal, true);
    }
    template <class T>
    static void InitKeyData(T& result, std::string_view text) {
        result.Init(std::string(text), ParserType::normal);
    }
    template <class T>
    static std::shared_ptr<T> ParserToKeyData(std::string_view text, ParserType parserType = ParserType::normal) {
        auto result = std::make_shared<T>();
        result->Init(std::string(text), parserType);
        return result;
    }
    template <class T>
    static std::shared_ptr<T> ParserToKeyData(std::vector<std::string> valueList) {
        return ParserToKeyData<T>(ValueListToText(valueList, true), ParserType::normal);
    }
    // The same with an object of a registered type, which must derive from
    // T; null when it does not or cannot be made.
    template <class T>
    static std::shared_ptr<T> ParserToKeyData(std::string_view text, ParserType parserType,
                                              const engine::TypeInfo& type) {
        std::unique_ptr<T> made = type.Create<T>();
        if (!made) return nullptr;
        std::shared_ptr<T> result(std::move(made));
        result->Init(std::string(text), parserType);
        return result;
    }
    // The ';' list of the text, each non-empty item read as one key data.
    template <class T>
    static std::vector<std::shared_ptr<T>> ParserToKeyDatas(std::string_view text,
                                                            ParserType parserType = ParserType::normal) {
        std::vector<std::shared_ptr<T>> result;
        for (const std::string& item : Parser2Array(text)) {
            if (!item.empty()) result.push_back(ParserToKeyData<T>(item, parserType));
        }
        return result;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> ParserToKeyDatas(std::string_view text, ParserType parserType,
                                                            const engine::TypeInfo& type) {
        std::vector<std::shared_ptr<T>> result;
        for (const std::string& item : Parser2Array(text)) {
            if (item.empty()) continue;
            if (auto data = ParserToKeyData<T>(item, parserType, type)) result.push_back(std::move(data));
        }
        return result;
    }

    // ----- Dropdowns
    // ("None", "") and then (display name, id value) per editor item of the
    // table; only the first item without a table.
    static ValueDropdownList GetConfigDropdownItems(IConfig* csvConfig);
    // (id value, display name) per editor item; no "None" entry.
    static std::vector<PopUpDataCollection> GetConfigDropdownList(IConfig* csvConfig);
    // ("None", "") and then (name, name) per member in declaration order;
    // only the first item without a type.
    static ValueDropdownList GetStringEnumDropdownItems(const engine::TypeInfo* enumType);
    static std::vector<PopUpDataCollection> GetStringEnumDropdownList(const engine::TypeInfo* enumType);
    // ("None", "") and then ("{value}({name})", value) per member.
    static ValueDropdownList GetIntEnumDropdownItems(const engine::TypeInfo* enumType);
    static std::vector<PopUpDataCollection> GetIntEnumDropdownList(const engine::TypeInfo* enumType);
    template <class E>
    static ValueDropdownList GetStringEnumDropdownItems() {
        return GetStringEnumDropdownItems(engine::TypeRegistry::Instance().Find<E>());
    }
    template <class E>
    static ValueDropdownList GetIntEnumDropdownItems() {
        return GetIntEnumDropdownItems(engine::TypeRegistry::Instance().Find<E>());
    }
    // One item with empty text and value.
    static ValueDropdownList LevelDropDownItems();
    // The primary localization table's texts (localized_text_source.h).
    static ValueDropdownList TextDropDownItems();

    // The ';'-style split behind the lists above: brace groups and one
    // quoted span stay whole (see the top of this file).
    static std::vector<std::string> SplitEx(std::string_view text, char separator, bool removeEmptyEntries);

  private:
    static std::string JoinKeyDataTexts(const std::vector<std::string>& texts, ParserType parserType, bool isChild);

    template <class E>
    static std::string ElementText(const E& element) {
        if constexpr (std::is_same_v<E, std::string> || std::is_same_v<E, std::string_view>) {
            return std::string(element);
        } else if constexpr (std::is_same_v<E, const char*>) {
            return element == nullptr ? std::string() : std::string(element);
        } else if constexpr (std::is_same_v<E, bool>) {
            return element ? "True" : "False";
        } else if constexpr (std::is_integral_v<E>) {
            if constexpr (std::is_signed_v<E>) return engine::json::IntToText(element);
            else return engine::json::UIntToText(element);
        } else if constexpr (std::is_same_v<E, float>) {
            return engine::json::FloatToText(element);
        } else if constexpr (std::is_same_v<E, double>) {
            return detail::DoubleText(element);
        } else if constexpr (std::is_enum_v<E>) {
            return detail::EnumMemberText(typeid(E), static_cast<std::int64_t>(element));
        } else if constexpr (detail::IsSharedPtr<E>::value) {
            return detail::KeyDataElementText(element.get());
        } else {
            static_assert(std::is_base_of_v<BaseKeyData, E>, "no text form for this element type");
            return detail::KeyDataElementText(&element);
        }
    }
};

}  // namespace VyrGame
