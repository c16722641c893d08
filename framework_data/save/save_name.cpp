/*
 * Tests names byte by byte against an ASCII whitelist and, when one fails, builds the sentence
 * that callers log or pass on.
 */
#include "framework_data/save/save_name.h"

namespace VyrGame {

bool SaveName::IsSafe(std::string_view name) {
    if (name.size() > kMaxLength) return false;
    for (const char c : name) {
        // Explicit ranges ignore the locale; each byte of a UTF-8 accented letter lies outside
        // them, so such names fail.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string SaveName::Check(std::string_view name, std::string_view what) {
    if (IsSafe(name)) return {};
    std::string reason(what);
    reason += " \"";
    // The name is outside text: show at most its first 64 bytes.
    reason += name.substr(0, kMaxLength);
    if (name.size() > kMaxLength) reason += "...";
    reason += "\" is not allowed (only A-Z, a-z, 0-9, '_' and '-', at most 64 characters)";
    return reason;
}

}  // namespace VyrGame
