/*
 * Compares byte strings with only ASCII letters folded; differing lengths fail before any byte is
 * read.
 */
#include "engine/core/ascii_text.h"

#include <cstddef>

namespace engine {

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

}  // namespace engine
