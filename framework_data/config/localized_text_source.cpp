/*
 * Holds the installed text lookup and dropdown functions and forwards requests to them, giving
 * empty results while none is set.
 */
#include "framework_data/config/localized_text_source.h"

#include <utility>

namespace VyrGame {

namespace {

// A function-local static is built on first use, so installing a lookup works even during another
// file's static initialization.
LocalizedTextSource::TextLookup& Lookup() {
    static LocalizedTextSource::TextLookup lookup;
    return lookup;
}

LocalizedTextSource::TextDropdown& Dropdown() {
    static LocalizedTextSource::TextDropdown dropdown;
    return dropdown;
}

}  // namespace

void LocalizedTextSource::SetTextLookup(TextLookup lookup) { Lookup() = std::move(lookup); }
void LocalizedTextSource::SetTextDropdown(TextDropdown dropdown) { Dropdown() = std::move(dropdown); }

std::string LocalizedTextSource::GetText(std::string_view key) {
    const TextLookup& lookup = Lookup();
    // Calling an empty std::function throws, hence the test first.
    return lookup ? lookup(key) : std::string();
}

ValueDropdownList LocalizedTextSource::GetTextDropdown() {
    const TextDropdown& dropdown = Dropdown();
    return dropdown ? dropdown() : ValueDropdownList();
}

}  // namespace VyrGame
