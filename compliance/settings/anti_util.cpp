/*
 * Checks and takes apart identity-card numbers, dates and Chinese names, masks them for display,
 * and fills the placeholders of the server's texts. Card numbers have 18 or 15 characters; the
 * short form has a two-digit year and no check character. Birth dates pass as text:
 * GetBrithdayFromIdCard cuts one out, and GetAge and IsBeyondAge read it through ParseDate. The
 * functions keep no state, but ages depend on the local clock.
 */
#include "compliance/settings/anti_util.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/platform/local_clock.h"

namespace {

// The size must equal the number of codes: extra places would be filled with 0 and make ProvinceOk
// accept "00".
constexpr std::array<int, 35> kProvinces = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                            44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};

// Runs before Digits, which would take a minus sign and gives 0 for text it cannot read. Empty
// text counts as not digits.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Digits(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

bool ProvinceOk(std::string_view id) {
    if (!AllDigits(id.substr(0, 2))) return false;
    const int code = Digits(id.substr(0, 2));
    for (int p : kProvinces)
        if (p == code) return true;
    return false;
}

// Code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::vector<char32_t>> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 110 two bytes, 1110 three, 11110 four. A
        // continuation byte in this place gives 0 and ends the decoding.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return std::nullopt;
        // Keeps the payload bits of the first byte; each later byte adds six. E4 B8 AD goes 0x4,
        // 0x138, 0x4E2D.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

bool IsChineseChar(char32_t c) { return c >= 0x4E00 && c <= 0x9FBB; }

}  // namespace

// Cuts by position without checking the digits: "19900307" gives "1990-03-07", and the short
// form's "900307" gives "90-03-07". Another length gives the fixed "1900-01-01".
std::string AntiUtil::GetBrithdayFromIdCard(std::string_view id) {
    if (id.size() == 18) {
        std::string d(id.substr(6, 8));
        return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2);
    }
    if (id.size() == 15) {
        std::string d(id.substr(6, 6));
        return d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2);
    }
    return "1900-01-01";
}

// Takes YYYY-MM-DD or YY-MM-DD, told apart by length and dash positions. Two-digit years belong to
// the 1900s, so "90-03-07" is 7 March 1990.
std::optional<AntiUtil::Date> AntiUtil::ParseDate(std::string_view text) {
    std::string_view y, m, d;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    } else if (text.size() == 8 && text[2] == '-' && text[5] == '-') {
        y = text.substr(0, 2), m = text.substr(3, 2), d = text.substr(6, 2);
    } else {
        return std::nullopt;
    }
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
    Date date{Digits(y), Digits(m), Digits(d)};
    if (y.size() == 2) date.year += 1900;
    if (date.year < 1 || !engine::LocalClock::IsValidDate(date.year, date.month, date.day)) return std::nullopt;
    return date;
}

// Writes the long form that ParseDate reads, padded with zeros. The buffer gets no terminator, so
// the length 10 is passed to the string.
std::string AntiUtil::DateText(const engine::LocalDateTime& now) {
    char buf[16];
    auto two = [](int v, char* p) {
        p[0] = static_cast<char>('0' + (v / 10) % 10);
        p[1] = static_cast<char>('0' + v % 10);
    };
    buf[0] = static_cast<char>('0' + (now.year / 1000) % 10);
    buf[1] = static_cast<char>('0' + (now.year / 100) % 10);
    two(now.year % 100, buf + 2);
    buf[4] = '-';
    two(now.month, buf + 5);
    buf[7] = '-';
    two(now.day, buf + 8);
    return std::string(buf, 10);
}

std::optional<int> AntiUtil::GetAge(std::string_view date) {
    auto birth = ParseDate(date);
    if (!birth) return std::nullopt;
    const engine::LocalDateTime now = engine::LocalClock::Now();
    int age = now.year - birth->year;
    // The year difference is one too high until the birthday arrives: born 2000-08-15, the age on
    // 2024-08-14 is 23 and a day later 24.
    if (now.month < birth->month || (now.month == birth->month && now.day < birth->day)) --age;
    return age;
}

// The limit itself counts: with 18, someone turning 18 today passes. An unreadable date gives
// false.
bool AntiUtil::IsBeyondAge(std::string_view date, int age) {
    auto a = GetAge(date);
    return a && *a >= age;
}

// Digits are tested before the checksum, which turns characters into numbers by subtraction. The
// short form has no checksum, so its digits, province and date decide.
bool AntiUtil::CheckIDCard(std::string_view id) {
    if (id.size() == 18) {
        if (!AllDigits(id.substr(0, 17))) return false;
        if (id[0] == '0') return false;  // at least 10^16
        const char last = id[17];
        if (!(last == 'x' || last == 'X' || (last >= '0' && last <= '9'))) return false;
        if (!ProvinceOk(id)) return false;
        std::string d(id.substr(6, 8));
        if (!ParseDate(d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2))) return false;
        static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
        static constexpr char kCheck[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};
        int sum = 0;
        // The weighted sum modulo 11 picks the expected last character: a sum of 13 leaves 2, so
        // 'x' is expected. A capital X is lowered first to match the table.
        for (int i = 0; i < 17; ++i) sum += (id[i] - '0') * kWeights[i];
        const char lower = last == 'X' ? 'x' : last;
        return kCheck[sum % 11] == lower;
    }
    if (id.size() == 15) {
        if (!AllDigits(id) || id[0] == '0') return false;
        if (!ProvinceOk(id)) return false;
        std::string d(id.substr(6, 6));
        return ParseDate(d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2)).has_value();
    }
    return false;
}

// Parity of the three-digit sequence code decides: "013" is odd and gives "男", "008" gives "女". A
// wrong length or a non-digit in the code throws, so callers check the number first.
std::string AntiUtil::GetSexFromIdCard(std::string_view id) {
    std::string_view seq;
    if (id.size() == 18) {
        seq = id.substr(14, 3);
    } else if (id.size() == 15) {
        seq = id.substr(12);
    } else {
        throw engine::ProgrammingError("GetSexFromIdCard: the ID number must have 15 or 18 characters");
    }
    if (!AllDigits(seq)) throw engine::ProgrammingError("GetSexFromIdCard: the sequence code is not a number");
    return Digits(seq) % 2 == 0 ? "女" : "男";
}

// Counts code points, not bytes: a single Chinese character takes three bytes but is still too
// short.
bool AntiUtil::IsChineseName(std::string_view text) {
    auto cps = CodePoints(text);
    if (!cps || cps->size() < 2) return false;
    for (char32_t c : *cps)
        if (!IsChineseChar(c)) return false;
    return true;
}

bool AntiUtil::ContainChinese(std::string_view text) {
    auto cps = CodePoints(text);
    if (!cps) return false;
    for (char32_t c : *cps)
        if (IsChineseChar(c)) return true;
    return false;
}

std::string AntiUtil::MaskIdNumber(std::string_view id) {
    // With two characters or fewer, showing the first and last would reveal everything.
    if (id.size() <= 2) return std::string(id.size(), '*');
    return std::string(1, id.front()) + std::string(id.size() - 2, '*') + std::string(1, id.back());
}

std::string AntiUtil::MaskName(std::string_view name) {
    auto cps = CodePoints(name);
    if (!cps || cps->empty()) return name.empty() ? std::string() : std::string("*");
    // Keep the first code point's bytes.
    std::size_t firstLen = 1;
    // CodePoints has already accepted the text, so this byte starts a character and its value
    // alone tells the length. A name of three Chinese characters keeps its first 3 bytes and gets
    // two stars.
    const auto c = static_cast<unsigned char>(name[0]);
    if (c >= 0xF0) firstLen = 4;
    else if (c >= 0xE0) firstLen = 3;
    else if (c >= 0xC0) firstLen = 2;
    return std::string(name.substr(0, firstLen)) + std::string(cps->size() - 1, '*');
}

// Doubled braces are tested before placeholders, so "{{0}}" gives the plain text "{0}". Inserted
// text is not scanned again, and an unknown placeholder such as "{2}" stays as it is. "{0}/{1}"
// with 30 and 60 gives "30/60".
std::string AntiFormat(std::string_view format, std::string_view arg0, std::string_view arg1) {
    std::string out;
    out.reserve(format.size() + arg0.size() + arg1.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
                   (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? arg0 : arg1;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
