/*
 * Rewrites a file through a global PCRE2 substitution. Replace reads the lines, joins and
 * sanitizes them, compiles the pattern, substitutes into a memory buffer and only then writes the
 * file. Every failure before that write logs and returns false with the file untouched. The
 * file-local helpers free the PCRE2 objects on each return path and turn error codes into text.
 */
#include "framework_data/util/read_write_txt.h"

// Must come before the include: pcre2.h uses it to map the unsuffixed names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/reflect/type_registry.h"
#include "engine/text/utf.h"
#include "framework_data/util/file_controll.h"

namespace VyrGame {

namespace {

// Bounds the matcher's internal work per match; going past it makes the substitution return a
// negative code, handled like any other match error.
constexpr std::uint32_t kMatchLimit = 2'000'000;

std::string PcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct ContextDeleter {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};

}  // namespace

bool ReadWriteTXT::Replace() {
    const std::string where = "ReadWriteTXT.Replace: ";
    std::optional<std::vector<std::string>> lines = FileControll::ReadTxtFileLine(path);
    if (!lines) {
        engine::Log::Error(where + "cannot read " + path);
        return false;
    }
    std::string text;
    for (const std::string& line : *lines) text += line + "\n";
    // With PCRE2_UTF the subject must be valid UTF-8 or matching fails, so this has to run before
    // the substitution.
    text = engine::utf::Sanitize(text);

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(regex.data()), regex.size(), PCRE2_UTF, &errorCode, &errorOffset,
                      nullptr));
    if (!code) {
        engine::Log::Error(where + "bad pattern \"" + regex + "\" at " + std::to_string(errorOffset) + ": " +
                           PcreMessage(errorCode));
        return false;
    }
    std::unique_ptr<pcre2_match_context, ContextDeleter> context(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context.get(), kMatchLimit);

    // With the overflow option, a buffer that is too small still yields the required length,
    // terminating zero included, which makes a single retry enough.
    const std::uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::vector<PCRE2_UCHAR> output(text.size() + newTxt.size() + 64);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The length is both input and output: capacity going in, result size coming out, so it is
        // set afresh for each attempt.
        PCRE2_SIZE length = output.size();
        const int rc = pcre2_substitute(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                        options, nullptr, context.get(), reinterpret_cast<PCRE2_SPTR>(newTxt.data()),
                                        newTxt.size(), output.data(), &length);
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            output.resize(length + 1);  // the length needed was reported
            continue;
        }
        // Non-negative codes are the number of replacements. Zero matches is no failure: the file
        // is still rewritten with its extra line end.
        if (rc < 0) {
            engine::Log::Error(where + "replacing \"" + regex + "\" in " + path + ": " + PcreMessage(rc));
            return false;
        }
        std::string result(reinterpret_cast<const char*>(output.data()), length);
        result += "\n";
        engine::FileWriteResult written = engine::WriteFileAtomic(path, result);
        if (!written.ok) {
            engine::Log::Error(where + written.error);
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::ReadWriteTXT, "VyrGame.ReadWriteTXT") {
    t.Field("path", &VyrGame::ReadWriteTXT::path);
    t.Field("regex", &VyrGame::ReadWriteTXT::regex);
    t.Field("newTxt", &VyrGame::ReadWriteTXT::newTxt);
}
