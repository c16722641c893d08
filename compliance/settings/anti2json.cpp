/*
 * Turns the two records into JSON text and hands it to the clipboard. Copying a single record
 * first writes both and then cuts one out, so its text matches the same part of the full copy. The
 * reflection block registers the three copy methods by name.
 */
#include "compliance/settings/anti2json.h"

#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/platform/clipboard.h"
#include "engine/reflect/type_registry.h"

namespace {
// One of the two records out of the whole data text.
std::string Part(const std::string& all, const char* key) {
    engine::json::ParseResult parsed = engine::json::Parse(all);
    // Text that does not parse, or lacks the key, gives an empty object, so the clipboard still
    // receives valid JSON.
    if (!parsed.ok || !parsed.value.contains(key)) return "{}";
    return engine::json::Dump(parsed.value[key]);
}
}  // namespace

void Anti2Json::Copy(const std::string& text) {
    engine::Clipboard::SetText(text);
    engine::Log::Info("已将数据复制到剪贴板");
}

void Anti2Json::CopyProjectDataToJson() {
    Copy(Part(AntiSettingDataToJson({projectSettingData, generalSettingData}), "projectSettingData"));
}

void Anti2Json::CopyGeneralDataToJson() {
    Copy(Part(AntiSettingDataToJson({projectSettingData, generalSettingData}), "generalSettingData"));
}

void Anti2Json::CopyAllToJson() { Copy(AntiSettingDataToJson({projectSettingData, generalSettingData})); }

ENGINE_REFLECT(Anti2Json, "Anti2Json") {
    t.Method("CopyProjectDataToJson", &Anti2Json::CopyProjectDataToJson);
    t.Method("CopyGeneralDataToJson", &Anti2Json::CopyGeneralDataToJson);
    t.Method("CopyAllToJson", &Anti2Json::CopyAllToJson);
}
