/*
 * Turns compiler type names into readable text, and uses it to name a box's content and to word
 * the error thrown when a box is read as the wrong type.
 */
#include "engine/core/any.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continuing after the inserted text keeps the loop finite even if the replacement
        // contains the searched text.
        pos += to.size();
    }
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    return ReadableTypeName(std::type_index(type));
}

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free, after being
    // copied; on failure it is null, which free accepts.
    std::free(demangled);
    // The full string spelling must go first: the shorter replacement below would remove the
    // "__cxx11::" it is matched by.
    ReplaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
               "std::string");
    ReplaceAll(name, "std::__cxx11::", "std::");
    return name;
}

std::string Any::TypeName() const {
    return type_ ? ReadableTypeName(*type_) : std::string("null");
}

void Any::ThrowMismatch(const std::type_info& wanted) const {
    if (IsNull()) throw ProgrammingError("Any: null box read as " + ReadableTypeName(wanted));
    throw ProgrammingError("Any: box of " + TypeName() + " read as " + ReadableTypeName(wanted));
}

}  // namespace engine
