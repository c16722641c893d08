/*
 * Scans a text once from left to right and builds a new string from plain stretches, replaced tags
 * and untouched tags. For each tag, GetTagKeyAndValue yields a name and a value; the name selects
 * a definition in RichTagSettings, and the definition turns both into the replacement.
 */
#include "framework_data/localization/rich_tag_manager.h"

#include "framework_data/localization/rich_tag_settings.h"

namespace VyrGame {

RichTagManager& RichTagManager::Instance() {
    static RichTagManager manager;
    return manager;
}

void RichTagManager::GetTagKeyAndValue(std::string_view text, std::string& returnTag,
                                       std::string& returnValue) {
    while (!text.empty() && text.front() == '<') text.remove_prefix(1);
    while (!text.empty() && text.back() == '>') text.remove_suffix(1);
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        returnTag = std::string(text);
        returnValue.clear();
        return;
    }
    returnTag = std::string(text.substr(0, eq));
    std::string_view rest = text.substr(eq + 1);
    // A second "=" ends the value: "soft=x" gives "soft". Without one, find returns npos and
    // substr keeps the whole rest.
    returnValue = std::string(rest.substr(0, rest.find('=')));
}

std::string RichTagManager::CovertText(std::string_view text) const {
    if (text.empty()) return std::string();
    std::string out;
    out.reserve(text.size());
    // Past the last ">", no "<" starts a tag.
    const std::size_t lastClose = text.rfind('>');
    std::string name;
    std::string value;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        // Ensures that the search for ">" below succeeds. With npos, close + 1 would wrap to 0 and
        // the scan would start again.
        if (open == std::string_view::npos || lastClose == std::string_view::npos || open > lastClose) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const std::size_t close = text.find('>', open);
        const std::string_view tag = text.substr(open, close - open + 1);
        pos = close + 1;
        GetTagKeyAndValue(tag, name, value);
        if (!name.empty()) {
            // Asked only for a named tag, so text without one neither loads the settings nor logs
            // their absence.
            if (RichTagSettings* settings = RichTagSettings::Instance()) {
                if (const BaseRichTagData* data = settings->FindMatchTagData(name)) {
                    std::optional<std::string> result = data->GetResult(name, value);
                    if (result && !result->empty()) {
                        out.append(*result);
                        continue;
                    }
                }
            }
        }
        out.append(tag);
    }
    return out;
}

}  // namespace VyrGame
