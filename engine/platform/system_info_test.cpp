/*
 * Checks the locale mapping, the order of the environment variables, the device model's
 * placeholders, the stored unique id and the settable strings. Values that depend on the host are
 * only checked for being present or in range, while set values are compared exactly. Tests that
 * need files use a temporary folder, and the fixture clears the shared state after each test.
 */
#include "engine/platform/system_info.h"

#include <cctype>

#include <gtest/gtest.h>

#include "engine/platform/data_path.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/testing/scoped_env.h"
#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

using testing::ScopedEnv;

class SystemInfoTest : public ::testing::Test {
protected:
    // SystemInfo, the preference store and the data path keep static state that outlives a test,
    // so overrides would otherwise reach the next one.
    void TearDown() override {
        SystemInfo::ResetForTests();
        PreferenceStore::ResetInstanceForTests();
        DataPath::ClearOverride();
    }
};

// Lower-case 8-4-4-4-12 hex with the version 4 and RFC 4122 variant marks.
bool IsUuid4(const std::string& id) {
    // The exact length also makes the fixed positions 14 and 19 below valid to read.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    // Position 14 is the first digit of the third group and holds the version. Position 19 opens
    // the fourth group, where the top bits 10 leave only 8, 9, a or b.
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

// The language is a plain number, so the table also pins the enum's values: renumbering an
// enumerator makes its cases fail.
struct LocaleCase {
    const char* locale;
    int language;
};

TEST_F(SystemInfoTest, LocaleNamesMapToTheLanguageNumbers) {
    // Besides ordinary names, the table covers a script that outranks a region ("zh_Hans_HK"), old
    // codes ("iw_IL"), mixed case ("EN_us") and well-formed names whose language is not listed
    // ("ms_MY").
    const LocaleCase cases[] = {
        {"zh_CN.UTF-8", 40},  {"zh_SG", 40},        {"zh_TW.UTF-8", 41}, {"zh_HK", 41},
        {"zh_MO", 41},        {"zh-Hans", 40},      {"zh-Hant-TW", 41},  {"zh_Hans_HK", 40},
        {"zh", 6},            {"zh.UTF-8", 6},      {"en_US.UTF-8", 10}, {"en_GB", 10},
        {"en", 10},           {"fr_FR.UTF-8", 14},  {"fr_CA", 14},       {"ar_EG.UTF-8", 1},
        {"de_DE@euro", 15},   {"ja_JP.eucJP", 22},  {"ko_KR", 23},       {"ru_RU", 30},
        {"es_ES", 34},        {"pt_BR", 28},        {"it_IT", 21},       {"nb_NO", 26},
        {"nn_NO", 26},        {"sr_RS@latin", 31},  {"hr_HR", 31},       {"he_IL", 17},
        {"iw_IL", 17},        {"id_ID", 20},        {"uk_UA", 38},       {"vi_VN", 39},
        {"af_ZA", 0},         {"eu_ES", 2},         {"tr_TR", 37},       {"th_TH", 36},
        {"EN_us", 10},        {"C", 42},            {"C.UTF-8", 42},     {"POSIX", 42},
        {"", 42},             {"xx_YY", 42},        {"ms_MY", 42},
    };
    for (const auto& c : cases) {
        // The locale is added to the message because a failure in the loop would not otherwise
        // show which case it was.
        EXPECT_EQ(static_cast<int>(SystemInfo::LanguageFromLocale(c.locale)), c.language) << c.locale;
    }
}

TEST_F(SystemInfoTest, LanguageReadsLcAllThenLcMessagesThenLang) {
    {
        // Each variable names a different language, so the result shows which one was read.
        ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
        ScopedEnv msg("LC_MESSAGES", "de_DE.UTF-8");
        ScopedEnv lang("LANG", "ja_JP.UTF-8");
        EXPECT_EQ(SystemInfo::Language(), SystemLanguage::French);
    }
    {
        ScopedEnv all("LC_ALL", "");  // empty counts as unset
        ScopedEnv msg("LC_MESSAGES", "zh_TW.UTF-8");
        ScopedEnv lang("LANG", "ja_JP.UTF-8");
        EXPECT_EQ(SystemInfo::Language(), SystemLanguage::ChineseTraditional);
    }
    {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv msg("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", "zh_CN.UTF-8");
        EXPECT_EQ(SystemInfo::Language(), SystemLanguage::ChineseSimplified);
        // The override hides the environment, and removing it brings the LANG value back, which
        // shows that the override is not kept as a cached result.
        SystemInfo::SetLanguageOverride(SystemLanguage::Arabic);
        EXPECT_EQ(SystemInfo::Language(), SystemLanguage::Arabic);
        SystemInfo::SetLanguageOverride(std::nullopt);
        EXPECT_EQ(SystemInfo::Language(), SystemLanguage::ChineseSimplified);
    }
    {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv msg("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", nullptr);
        // With no variable to read, the answer is Unknown rather than a default language.
        EXPECT_EQ(SystemInfo::Language(), SystemLanguage::Unknown);
    }
}

TEST_F(SystemInfoTest, DeviceModelFromDmiWithPlaceholdersAndSetting) {
    testing::TempFolder dir;
    const auto file = dir / "product_name";
    const auto write = [&](const char* text) {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
    };
    write("ThinkPad X1 Carbon\n");
    EXPECT_EQ(SystemInfo::ReadDeviceModel(file), "ThinkPad X1 Carbon");
    // Mixed case on purpose: the comparison is made in lower case.
    write("To Be Filled By O.E.M.\n");
    EXPECT_EQ(SystemInfo::ReadDeviceModel(file), "Linux PC");
    // Trimming leaves nothing of a blank line, so it is treated like an empty file.
    write("   \n");
    EXPECT_EQ(SystemInfo::ReadDeviceModel(file), "Linux PC");
    EXPECT_EQ(SystemInfo::ReadDeviceModel(dir / "missing"), "Linux PC");

    SystemInfo::SetDeviceModel("iPhone10,3");
    EXPECT_EQ(SystemInfo::DeviceModel(), "iPhone10,3");
    SystemInfo::ResetForTests();
    // After the reset the model is detected from the machine running the test, so only its
    // presence can be checked.
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
}

TEST_F(SystemInfoTest, UniqueIdIsAUuidKeptInThePreferences) {
    testing::TempFolder dir;
    // Set before the first id request, so that the preferences are kept in this test's folder.
    DataPath::SetOverride(dir.Path());
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsUuid4(id)) << id;
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
    // Written at once: a fresh read of the file finds it.
    PreferenceStore::ResetInstanceForTests();
    // Had the id not been saved, the new store would be without one and a different random id
    // would come back.
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
    EXPECT_NE(SystemInfo::NewUuid(), SystemInfo::NewUuid());
}

TEST_F(SystemInfoTest, HostStringsHaveValuesAndCanBeSet) {
    // These hold on any host because detection has fallbacks: the kernel name for the system, and
    // the machine name or "n/a" for the processor.
    EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
    EXPECT_FALSE(SystemInfo::ProcessorType().empty());
    EXPECT_GE(SystemInfo::ProcessorCount(), 1);
    EXPECT_GT(SystemInfo::SystemMemorySizeMB(), 0);
    EXPECT_GE(SystemInfo::AllocatedMemoryBytes(), 0);  // 0 under sanitizers, which replace malloc
    // Has to come before SetGraphicsStrings below, as the default is gone after that until a
    // reset.
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "n/a");
    EXPECT_EQ(SystemInfo::DeviceType(), "Desktop");
    SystemInfo::SetOperatingSystem("Test OS");
    SystemInfo::SetDeviceName("bench-01");
    SystemInfo::SetGraphicsStrings("Virtual GPU", "Nobody", "1.0");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Test OS");
    EXPECT_EQ(SystemInfo::DeviceName(), "bench-01");
    EXPECT_EQ(SystemInfo::GraphicsDeviceVendor(), "Nobody");
}

}  // namespace
}  // namespace engine
