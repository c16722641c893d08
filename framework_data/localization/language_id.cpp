/*
 * Converts LanguageId values to and from their member names, and to language codes. Both name
 * directions read the reflected enum table registered at the end, so a member takes part only once
 * it has a Value line there. The codes come from a separate array indexed by the member number.
 * Adding a language therefore means changing the enum, the registration and the codes together.
 */
#include "framework_data/localization/language_id.h"

#include <iterator>

#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

namespace {

const engine::TypeInfo& LanguageIdType() {
    // Looked up once and kept for later calls, so the enum has to be registered before the first
    // call.
    static const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find<LanguageId>();
    return *type;
}

}  // namespace

std::string LanguageIdName(LanguageId id) {
    std::string_view name = LanguageIdType().EnumName(static_cast<std::int64_t>(id));
    if (!name.empty()) return std::string(name);
    // For example 40, which names no member, gives the text "40"; LanguageIdFromName does not turn
    // that back into a value.
    return engine::json::IntToText(static_cast<std::int64_t>(id));
}

std::optional<LanguageId> LanguageIdFromName(std::string_view name) {
    std::int64_t value = 0;
    if (name.empty() || !LanguageIdType().EnumValueOf(name, value)) return std::nullopt;
    return static_cast<LanguageId>(value);
}

bool IsDefinedLanguageId(LanguageId id) {
    return !LanguageIdType().EnumName(static_cast<std::int64_t>(id)).empty();
}

std::string LanguageCode(LanguageId id) {
    // Indexed by the member number 0..39; 40 is not a member.
    static constexpr const char* kCodes[] = {"af", "ar", "eu", "be", "bg", "ca", "zh-cn", "cs", "da", "nl",
                                             "en", "et", "fo", "fi", "fr", "de", "el",    "he", "hu", "is",
                                             "id", "it", "ja", "ko", "lv", "lt", "no",    "pl", "pt", "ro",
                                             "ru", "sr", "sk", "sl", "es", "sv", "th",    "tr", "uk", "vi"};
    const auto n = static_cast<int>(id);
    // Its number 41 lies beyond the last array index 39, so it has to be answered before the range
    // check.
    if (id == LanguageId::ChineseTraditional) return "zh-tw";
    // None (-1) fails the lower bound; 40 and Unknown (42) fail the upper one.
    if (n < 0 || n >= static_cast<int>(std::size(kCodes))) return std::string();
    return kCodes[n];
}

}  // namespace VyrGame

// These strings are what LanguageIdName returns and what LanguageIdFromName accepts, so renaming
// one changes which rows of the language table are recognised.
ENGINE_REFLECT_ENUM(VyrGame::LanguageId, "VyrGame.LanguageId") {
    using L = VyrGame::LanguageId;
    t.Value("None", L::None);
    t.Value("Afrikaans", L::Afrikaans);
    t.Value("Arabic", L::Arabic);
    t.Value("Basque", L::Basque);
    t.Value("Belarusian", L::Belarusian);
    t.Value("Bulgarian", L::Bulgarian);
    t.Value("Catalan", L::Catalan);
    t.Value("Chinese", L::Chinese);
    t.Value("Czech", L::Czech);
    t.Value("Danish", L::Danish);
    t.Value("Dutch", L::Dutch);
    t.Value("English", L::English);
    t.Value("Estonian", L::Estonian);
    t.Value("Faroese", L::Faroese);
    t.Value("Finnish", L::Finnish);
    t.Value("French", L::French);
    t.Value("German", L::German);
    t.Value("Greek", L::Greek);
    t.Value("Hebrew", L::Hebrew);
    t.Value("Hungarian", L::Hungarian);
    t.Value("Icelandic", L::Icelandic);
    t.Value("Indonesian", L::Indonesian);
    t.Value("Italian", L::Italian);
    t.Value("Japanese", L::Japanese);
    t.Value("Korean", L::Korean);
    t.Value("Latvian", L::Latvian);
    t.Value("Lithuanian", L::Lithuanian);
    t.Value("Norwegian", L::Norwegian);
    t.Value("Polish", L::Polish);
    t.Value("Portuguese", L::Portuguese);
    t.Value("Romanian", L::Romanian);
    t.Value("Russian", L::Russian);
    t.Value("SerboCroatian", L::SerboCroatian);
    t.Value("Slovak", L::Slovak);
    t.Value("Slovenian", L::Slovenian);
    t.Value("Spanish", L::Spanish);
    t.Value("Swedish", L::Swedish);
    t.Value("Thai", L::Thai);
    t.Value("Turkish", L::Turkish);
    t.Value("Ukrainian", L::Ukrainian);
    t.Value("Vietnamese", L::Vietnamese);
    t.Value("ChineseTraditional", L::ChineseTraditional);
    t.Value("Unknown", L::Unknown);
}
