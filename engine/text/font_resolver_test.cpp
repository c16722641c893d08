/*
 * Runs font lookups against the fonts really installed on the machine, so the checks that need a
 * particular package skip when its file is absent. The tests read two signals together: the
 * `exact` flag of the result, and the warnings the fixture's log capture has collected. Since a
 * cached match logs nothing more, the cache state at the start of a test decides what its warning
 * checks can see.
 */
#include "engine/text/font_resolver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log_capture.h"
#include "engine/text/font_asset.h"

namespace engine {
namespace {

class FontResolverTest : public ::testing::Test {
  protected:
    // The cache is static and outlives a fixture. A miss cached by an earlier test would swallow
    // the warning a later one waits for.
    void SetUp() override { FontResolver::ClearCache(); }
    void TearDown() override { FontResolver::ClearCache(); }
    LogCapture log{true};
};

TEST_F(FontResolverTest, ChineseResolvesToAnInstalledCjkFont) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        GTEST_SKIP() << "fonts-wqy-microhei is not installed (scripts/install-deps.sh installs it)";
    }
    const ResolvedFont font = FontResolver::ForLanguage("zh-cn");
    EXPECT_TRUE(font.exact);
    EXPECT_NE(font.file.find("wqy"), std::string::npos) << font.file;
    EXPECT_TRUE(std::filesystem::exists(font.file));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(FontResolverTest, AFontAskedForByAnyOfItsNamesIsTheExactMatch) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        GTEST_SKIP() << "fonts-wqy-microhei is not installed (scripts/install-deps.sh installs it)";
    }
    // The font has a name per language; the session's language decides
    // which one fontconfig lists first, so each must count.
    for (const char* pattern : {"WenQuanYi Micro Hei:lang=zh-cn", "文泉驿微米黑:lang=zh-cn"}) {
        const ResolvedFont font = FontResolver::Resolve(pattern);
        EXPECT_TRUE(font.exact) << pattern;
        EXPECT_NE(font.file.find("wqy-microhei"), std::string::npos) << font.file;
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(FontResolverTest, ArabicResolvesToAFontCoveringArabic) {
    const ResolvedFont font = FontResolver::Resolve("sans:lang=ar");
    EXPECT_TRUE(font.exact);
    EXPECT_TRUE(std::filesystem::exists(font.file)) << font.file;
    // The generic sans checks above have already run on any machine; the skip leaves out only the
    // named family below.
    if (!std::filesystem::exists("/usr/share/fonts/opentype/fonts-hosny-amiri")) {
        GTEST_SKIP() << "fonts-hosny-amiri is not installed (scripts/install-deps.sh installs it)";
    }
    const ResolvedFont amiri = FontResolver::Resolve("Amiri:lang=ar");
    EXPECT_TRUE(amiri.exact);
    EXPECT_NE(amiri.file.find("Amiri"), std::string::npos) << amiri.file;
}

TEST_F(FontResolverTest, AMissingFontFallsBackToTheDefaultWithAWarning) {
    const ResolvedFont font = FontResolver::Resolve("NoSuchFamilyAnywhere");
    EXPECT_FALSE(font.exact);
    EXPECT_TRUE(log.Contains("font not found: NoSuchFamilyAnywhere, using "));
    // Cached: asked again, no second warning.
    FontResolver::Resolve("NoSuchFamilyAnywhere");
    // The count covers both calls, so 1 shows that the second was answered without logging again.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(FontResolverTest, AnAssetUsesItsBundledFileOrItsLanguagePattern) {
    FontAsset missingFile;
    missingFile.SetFile("Fonts/NotThere.ttf");
    const ResolvedFont fallback = FontResolver::ForAsset(missingFile, "en");
    EXPECT_FALSE(fallback.exact);
    EXPECT_TRUE(log.Contains("font not found: Fonts/NotThere.ttf, using "));

    FontAsset patterns;
    patterns.SetPattern("default", "sans");
    patterns.SetPattern("zh-cn", "NoSuchFamilyAnywhere:lang=zh-cn");
    // Drops the warning for the missing file, so the zero expected next speaks for "en" alone.
    log.Clear();
    // "en" has no pattern of its own here, which leaves "default" to serve it.
    FontResolver::ForAsset(patterns, "en");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    FontResolver::ForAsset(patterns, "zh-cn");
    EXPECT_TRUE(log.Contains("font not found: NoSuchFamilyAnywhere:lang=zh-cn"));
}

}  // namespace
}  // namespace engine
