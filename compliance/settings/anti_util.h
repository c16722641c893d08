#pragma once
// Resident ID number and name helpers of the compliance layer, and the
// tolerant text formatter its server texts go through.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct LocalDateTime;
}

class AntiUtil {
  public:
    // "yyyy-MM-dd" from an 18-character number, "yy-MM-dd" from a
    // 15-character one, "1900-01-01" for any other length.
    static std::string GetBrithdayFromIdCard(std::string_view idCard);
    // Full years from the birthday to today's local date; nullopt when the
    // text does not read as a date. A two-digit year reads as 19yy.
    static std::optional<int> GetAge(std::string_view date);
    static bool IsBeyondAge(std::string_view date, int age);
    static bool CheckIDCard(std::string_view idCard);
    // "男" or "女"; another length is a programming error.
    static std::string GetSexFromIdCard(std::string_view idCard);
    static bool IsChineseName(std::string_view text);
    static bool ContainChinese(std::string_view text);
    static float MinutesToHour(int minutes) { return static_cast<float>(minutes) / 60.0f; }

    // "yyyy-MM-dd" or "yy-MM-dd" as (year, month, day); nullopt when it is
    // not a valid date.
    struct Date {
        int year, month, day;
    };
    static std::optional<Date> ParseDate(std::string_view date);
    // "yyyy-MM-dd" of a local reading.
    static std::string DateText(const engine::LocalDateTime& now);
    // The ID number with every character but the first and last replaced by
    // '*'; the name with every character but the first replaced.
    static std::string MaskIdNumber(std::string_view idCard);
    static std::string MaskName(std::string_view name);
};

// {0} and {1} replaced, "{{" and "}}" unescaped, anything else verbatim;
// never throws.
std::string AntiFormat(std::string_view format, std::string_view arg0, std::string_view arg1 = {});
