/*
 * Tests font assets through the resource loader and through Parse directly: the lookup by
 * language, the conversion to and from references, and the messages for bad input. The fixture
 * points the process-wide content root at the test data and puts the earlier root back afterwards.
 */
#include "engine/text/font_asset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log_capture.h"
#include "engine/res/content_path.h"

namespace engine {
namespace {

class FontAssetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = ContentPath::Root();
        ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/engine/text/testdata");
        // Both clears run while the test root is set, so that assets do not carry over from one
        // root to the other.
        Resources::Clear();
    }
    void TearDown() override {
        Resources::Clear();
        ContentPath::SetRoot(saved_);
    }

  private:
    std::filesystem::path saved_;
};

TEST_F(FontAssetTest, LoadsPatternsPerLanguageAndFiles) {
    auto font = Resources::Load<FontAsset>("Fonts/Main");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->PatternFor("ar"), "sans:lang=ar");
    EXPECT_EQ(font->PatternFor("fr"), "sans");  // the default
    EXPECT_EQ(font->fallbacks(), (std::vector<std::string>{"Fonts/Bundled"}));
    auto bundled = Resources::Load<FontAsset>("Fonts/Bundled");
    ASSERT_NE(bundled, nullptr);
    EXPECT_EQ(bundled->file(), "Fonts/Bundled.ttf");
    // With neither an "ar" nor a "default" pattern the lookup ends in an empty string.
    EXPECT_EQ(bundled->PatternFor("ar"), "");
    EXPECT_EQ(ToAssetRef(bundled).path, "Fonts/Bundled");
}

TEST_F(FontAssetTest, BadOrMissingFontsAreReported) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<FontAsset>("Fonts/Broken"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Fonts/Broken.font.json: names neither \"file\" nor \"patterns\""));
    EXPECT_EQ(LoadFontAsset(AssetRef<FontAsset>{"Fonts/Nowhere"}), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "font asset not found: Fonts/Nowhere"));
    // An empty reference returns before the loader is asked, unlike the named path above.
    EXPECT_EQ(LoadFontAsset(AssetRef<FontAsset>{}), nullptr);

    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {"{\"file\": 3}", "\"file\" is not a string"},
        {"{\"patterns\": {\"ar\": 1}}", "pattern \"ar\" is not a string"},
        {"{\"file\": \"a.ttf\", \"fallbacks\": [1]}", "a fallback is not a string"},
    };
    // Parse gives the bare reason; the file name seen in the log above is added by the kind's
    // reader.
    for (const auto& c : cases) {
        FontAsset f;
        std::string error;
        EXPECT_FALSE(FontAsset::Parse(c.json, f, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

}  // namespace
}  // namespace engine
