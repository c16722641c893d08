/*
 * Converts between UTF-8 and other encodings, with separate paths for UTF-8 and UTF-16 and iconv
 * for the rest. The factories and ByName fix kind, name, code page and mark when a value is made;
 * Decode and Encode then branch on the kind alone. Bad input is replaced in the output rather than
 * reported.
 */
#include "framework_data/util/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "engine/text/utf.h"

namespace VyrGame {

namespace {

constexpr const char kReplacementUtf8[] = "\xEF\xBF\xBD";

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Comparing i + 1 leaves an odd last byte out of the loop and, unlike size() - 1, cannot wrap
    // around on empty input.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Goes through unsigned char because plain char may be signed, and a byte such as 0xE9
        // would then fill the unit's upper half with ones. Little-endian 2D 4E becomes (0x4E << 8)
        // | 0x2D = 0x4E2D.
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
    }
    std::string out = engine::utf::Utf16ToUtf8(units);
    if (bytes.size() % 2 != 0) out += kReplacementUtf8;  // a cut-off unit
    return out;
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
    const std::u16string units = engine::utf::Utf8ToUtf16(utf8);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        const char hi = static_cast<char>((u >> 8) & 0xFF);
        const char lo = static_cast<char>(u & 0xFF);
        if (bigEndian) {
            out += hi;
            out += lo;
        } else {
            out += lo;
            out += hi;
        }
    }
    return out;
}

// Owns one iconv descriptor; copying is deleted because two owners would close it twice.
// iconv_open reports failure as -1 cast to iconv_t, not as null, which is what valid() tests.
class IconvHandle {
  public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

// Converts with iconv; `onInvalid` is appended for each byte that cannot be
// read (and skipped), so the conversion always reaches the end.
std::string Convert(const std::string& to, const std::string& from, std::string_view input, std::string_view onInvalid,
                    bool skipWholeCharacter) {
    IconvHandle cd(to.c_str(), from.c_str());
    if (!cd.valid()) return std::string();
    std::string out;
    std::string in(input);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv advances inPtr and inLeft past what it consumed. The output is appended before the
        // result is examined, since a failing call may already have converted a good stretch.
        const std::size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (r != static_cast<std::size_t>(-1)) continue;
        // The buffer was full and has just been emptied, so the next pass carries on from inPtr.
        if (errno == E2BIG) continue;
        // EILSEQ (a bad sequence) or EINVAL (cut off at the end).
        out.append(onInvalid);
        std::size_t skip = 1;
        // For UTF-8 input the whole character is stepped over, so a four-byte emoji gives one "?"
        // and not four. For other input one byte is dropped and the next is tried as a new start.
        if (skipWholeCharacter) {
            std::size_t pos = 0;
            engine::utf::DecodeUtf8(std::string_view(inPtr, inLeft), pos);
            skip = pos;
        }
        inPtr += skip;
        inLeft -= skip;
    }
    // Flush any shift state.
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return out;
}

// Compares exactly, so the name must already be in upper case, as ByName passes it.
int CodePageOf(std::string_view upperName) {
    if (upperName == "GBK" || upperName == "CP936") return 936;
    if (upperName == "GB2312" || upperName == "EUC-CN") return 20936;
    if (upperName == "UTF-8") return TextEncoding::kUtf8CodePage;
    if (upperName == "UTF-16LE") return 1200;
    if (upperName == "UTF-16BE") return 1201;
    return 0;
}

}  // namespace

TextEncoding TextEncoding::Utf8() {
    return TextEncoding(Kind::Utf8, "UTF-8", kUtf8CodePage, true);
}

TextEncoding TextEncoding::Utf8NoBom() {
    return TextEncoding(Kind::Utf8, "UTF-8", kUtf8CodePage, false);
}

TextEncoding TextEncoding::Utf16LE() {
    return TextEncoding(Kind::Utf16LE, "UTF-16LE", 1200, true);
}

TextEncoding TextEncoding::Utf16BE() {
    return TextEncoding(Kind::Utf16BE, "UTF-16BE", 1201, true);
}

// Upper-cases ASCII letters without consulting the locale, then answers the UTF names before iconv
// is asked. "gbk" becomes "GBK", is opened once as a test, closed again when probe goes out of
// scope, and gets code page 936.
std::optional<TextEncoding> TextEncoding::ByName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // By name, UTF-8 comes without a mark, so the result does not compare equal to Utf8(), while
    // the UTF-16 names do carry one.
    if (upper == "UTF-8" || upper == "UTF8") return Utf8NoBom();
    if (upper == "UTF-16LE" || upper == "UTF-16" || upper == "UNICODE") return Utf16LE();
    if (upper == "UTF-16BE") return Utf16BE();
    IconvHandle probe("UTF-8", upper.c_str());
    if (!probe.valid()) return std::nullopt;
    return TextEncoding(Kind::Iconv, upper, CodePageOf(upper), false);
}

std::string TextEncoding::Preamble() const {
    if (!bom_) return std::string();
    switch (kind_) {
        case Kind::Utf8:
            return "\xEF\xBB\xBF";
        case Kind::Utf16LE:
            return "\xFF\xFE";
        case Kind::Utf16BE:
            return "\xFE\xFF";
        // Iconv encodings are made with bom_ false, so they already return at the first check.
        case Kind::Iconv:
            break;
    }
    return std::string();
}

std::string TextEncoding::Decode(std::string_view bytes) const {
    switch (kind_) {
        case Kind::Utf8:
            return engine::utf::Sanitize(bytes);
        case Kind::Utf16LE:
            return DecodeUtf16(bytes, false);
        case Kind::Utf16BE:
            return DecodeUtf16(bytes, true);
        case Kind::Iconv:
            break;
    }
    return Convert("UTF-8", name_, bytes, kReplacementUtf8, false);
}

std::string TextEncoding::Encode(std::string_view utf8) const {
    // Cleaning first leaves only well-formed characters, so Convert can measure and skip a
    // character the target cannot hold.
    const std::string clean = engine::utf::Sanitize(utf8);
    switch (kind_) {
        case Kind::Utf8:
            return clean;
        case Kind::Utf16LE:
            return EncodeUtf16(clean, false);
        case Kind::Utf16BE:
            return EncodeUtf16(clean, true);
        case Kind::Iconv:
            break;
    }
    return Convert(name_, "UTF-8", clean, "?", true);
}

}  // namespace VyrGame
