/*
 * Draws real text with SdlTextPainter into an offscreen renderer and checks the chosen font
 * families, the pixels read back, the cache size and the logged errors. The fixture gives each
 * test a temporary content root and a 256 by 128 target; the tests that draw build their own
 * painter and pass a resolved font to Line. The results depend on the fonts installed on the
 * machine: DejaVu Sans, a WenQuanYi font and Amiri have to be present.
 */
#include "engine/render/sdl_text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/text/font_asset.h"
#include "engine/text/utf.h"

namespace engine {
namespace {

class SdlTextPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved so that TearDown can put it back, which GoogleTest runs even when the assertion
        // below fails. That assertion keeps the test body from running without a renderer.
        previousRoot_ = ContentPath::Root();
        ContentPath::SetRoot(content_.Path());
        Resources::Clear();
        FontAsset::RegisterKind();
        ASSERT_NE(offscreen_.renderer(), nullptr) << offscreen_.error();
    }
    void TearDown() override {
        Resources::Clear();
        ContentPath::SetRoot(previousRoot_);
    }

    // The line's picture drawn at the upper left of a cleared target, read
    // back as alpha-over-black grey levels (row by row).
    std::vector<Uint8> Picture(const SdlTextLine& line) {
        SDL_Renderer* r = offscreen_.renderer();
        // White text blended over opaque black leaves its coverage in each colour channel, so
        // reading red alone is enough. The line has to fit the target, since nothing outside it is
        // drawn.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Rect dst{0, 0, line.width, line.height};
        SDL_RenderCopy(r, line.texture, nullptr, &dst);
        std::vector<Uint8> rgba(static_cast<std::size_t>(line.width * line.height * 4));
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // returns a vector.
        EXPECT_EQ(SDL_RenderReadPixels(r, &dst, SDL_PIXELFORMAT_RGBA32, rgba.data(), line.width * 4), 0);
        std::vector<Uint8> grey;
        for (std::size_t i = 0; i < rgba.size(); i += 4) grey.push_back(rgba[i]);
        return grey;
    }

    testing::TempFolder content_;
    std::filesystem::path previousRoot_;
    // Painters are locals of the test bodies and so are gone before this renderer is destroyed,
    // which their textures require.
    SdlOffscreen offscreen_{256, 128};
};

TEST_F(SdlTextPainterTest, LanguageFollowsTheScriptOfTheText) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hello, world", ""},
        {"", ""},
        {"开始游戏", "zh-cn"},
        {"Level 3: 灯塔", "zh-cn"},
        {"مرحبا", "ar"},
        {"\xEF\xBB\xB7\xEF\xBA\x8E", "ar"},  // presentation forms, as the shaper leaves them
        {"中文 and عربي", "ar"},
    };
    // The last row has Chinese before Arabic, so it passes only if the scan goes on after the
    // first CJK character.
    for (const auto& [text, language] : cases) EXPECT_EQ(SdlTextPainter::LanguageOf(text), language) << text;
}

std::shared_ptr<FontAsset> Font(std::vector<std::pair<std::string, std::string>> patterns,
                                std::vector<std::string> fallbacks = {}) {
    auto font = std::make_shared<FontAsset>();
    for (auto& [code, pattern] : patterns) font->SetPattern(code, pattern);
    font->SetFallbacks(std::move(fallbacks));
    return font;
}

struct FontCase {
    const char* name;
    std::shared_ptr<FontAsset> asset;
    const char* text;
    const char* family;  // part of the family name expected
};

TEST_F(SdlTextPainterTest, FontsAreChosenPerScriptWithFallbacks) {
    std::filesystem::create_directories(content_.Path() / "Fonts");
    // Has to exist before FontFor is called, because Resolve loads the fallback "Fonts/Arabic"
    // then. That case's asset has only a "default" pattern; this file supplies "ar".
    ASSERT_TRUE(WriteFileAtomic(content_.Path() / "Fonts" / "Arabic.font.json",
                                R"({"patterns": {"ar": "Amiri:lang=ar"}})"));
    const FontCase cases[] = {
        {"Chinese asset", Font({{"zh-cn", "WenQuanYi Micro Hei:lang=zh-cn"}}), "开始", "WenQuanYi"},
        {"Latin text in the default font", Font({{"default", "DejaVu Sans"}}), "Start", "DejaVu"},
        // The default font has no Chinese: a font that covers it is taken
        // instead of drawing empty boxes.
        {"Chinese text, default asset", Font({{"default", "DejaVu Sans"}}), "开始", "WenQuanYi"},
        {"Arabic through a fallback asset", Font({{"default", "DejaVu Sans"}}, {"Fonts/Arabic"}), "مرحبا", "Amiri"},
        {"no asset, Chinese text", nullptr, "开始", "WenQuanYi"},
    };
    SdlTextPainter painter(offscreen_.renderer());
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ResolvedFont font = painter.FontFor(c.asset, c.text);
        EXPECT_FALSE(font.file.empty());
        EXPECT_NE(font.family.find(c.family), std::string::npos) << font.family;
    }
}

TEST_F(SdlTextPainterTest, RightToLeftLinesAreLaidOutFromTheRight) {
    SdlTextPainter painter(offscreen_.renderer());
    const ResolvedFont font = painter.FontFor(Font({{"default", "DejaVu Sans"}}), "ab");
    ASSERT_FALSE(font.file.empty());
    // Right to left, "a" sits at the right edge, just as in "ba" drawn left to right. This holds
    // whether HarfBuzz lays the line out or Render reverses the code points.
    const SdlTextLine* rtl = painter.Line(font, 40, "ab", true);
    ASSERT_NE(rtl, nullptr);
    const std::vector<Uint8> rtlPicture = Picture(*rtl);
    const SdlTextLine* ltrReversed = painter.Line(font, 40, "ba", false);
    ASSERT_NE(ltrReversed, nullptr);
    const std::vector<Uint8> reversedPicture = Picture(*ltrReversed);
    const SdlTextLine* ltr = painter.Line(font, 40, "ab", false);
    ASSERT_NE(ltr, nullptr);
    const std::vector<Uint8> ltrPicture = Picture(*ltr);
    EXPECT_EQ(rtlPicture, reversedPicture);
    // Guards against blank pictures, which would make the comparison above pass for nothing.
    EXPECT_NE(rtlPicture, ltrPicture);
}

TEST_F(SdlTextPainterTest, CharactersTheFontLacksComeFromAFontForTheirScript) {
    SdlTextPainter painter(offscreen_.renderer());
    const ResolvedFont latin = painter.FontFor(Font({{"default", "DejaVu Sans"}}), "x");
    const ResolvedFont chinese = painter.FontFor(nullptr, "中文");
    ASSERT_NE(chinese.family.find("WenQuanYi"), std::string::npos) << chinese.family;
    auto ink = [&](const SdlTextLine* line) {
        long sum = 0;
        for (Uint8 v : Picture(*line)) sum += v;
        return sum;
    };
    const SdlTextLine* own = painter.Line(chinese, 40, "中文", false);
    ASSERT_NE(own, nullptr);
    const long expected = ink(own);
    const int expectedWidth = own->width;
    // Drawn with the Latin font, the Chinese characters still show their glyphs
    // (not the font's empty boxes).
    const SdlTextLine* borrowed = painter.Line(latin, 40, "中文", false);
    ASSERT_NE(borrowed, nullptr);
    // The Latin font has no Chinese glyphs, so Line opens what ForLanguage gives for "zh-cn", the
    // same font FontFor chose without an asset. The text is one piece of equal width; the ink may
    // differ by 2 percent.
    EXPECT_EQ(borrowed->width, expectedWidth);
    EXPECT_NEAR(static_cast<double>(ink(borrowed)), static_cast<double>(expected), expected * 0.02);
    // Mixed with Latin text: wider than either part, one picture.
    const SdlTextLine* mixed = painter.Line(latin, 40, "ab 中文", false);
    ASSERT_NE(mixed, nullptr);
    EXPECT_GT(mixed->width, expectedWidth);
    EXPECT_GT(ink(mixed), expected);
}

TEST_F(SdlTextPainterTest, LinePicturesAreKeptWhileUsedAndDroppedAfter) {
    SdlTextPainter painter(offscreen_.renderer());
    const ResolvedFont font = painter.FontFor(nullptr, "x");
    const SdlTextLine* first = painter.Line(font, 20, "kept", false);
    ASSERT_NE(first, nullptr);
    painter.Line(font, 20, "dropped", false);
    EXPECT_EQ(painter.cachedLines(), 2);
    // Frames count from 1, so "dropped" goes at the 32nd EndFrame. "kept" is used in each frame
    // and returns the same address, because its map entry does not move.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(painter.Line(font, 20, "kept", false), first);
        painter.EndFrame();
    }
    EXPECT_EQ(painter.cachedLines(), 1);
    EXPECT_EQ(painter.Line(font, 20, "", false), nullptr);  // nothing to draw

    // Texts that change every frame: the pictures stay bounded.
    for (int i = 0; i < 2100; ++i) painter.Line(font, 8, std::to_string(i), false);
    // The cache holds 2101 lines now, over the bound of 2048, so "kept", last used one frame
    // earlier, goes and the 2100 numbers stay. The next EndFrame is still over the bound and
    // leaves just the line drawn since.
    painter.EndFrame();
    EXPECT_GT(painter.cachedLines(), 2048);  // all drawn in that frame
    painter.Line(font, 20, "kept", false);
    painter.EndFrame();
    EXPECT_EQ(painter.cachedLines(), 1);
}

TEST_F(SdlTextPainterTest, AFontThatDoesNotOpenLogsOnceAndDrawsNothing) {
    LogCapture log;
    SdlTextPainter painter(offscreen_.renderer());
    const ResolvedFont missing{(content_.Path() / "gone.ttf").string(), "Gone", 0, true};
    EXPECT_EQ(painter.Line(missing, 20, "one", false), nullptr);
    // A new size means a new key in the font cache, so the file is tried again, but the error is
    // remembered by file name alone. FontHeight then finds the stored null for size 20.
    EXPECT_EQ(painter.Line(missing, 30, "two", false), nullptr);
    EXPECT_EQ(painter.FontHeight(missing, 20), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("font could not be opened: " + missing.file));
}

// The alpha of a glyph picture, row by row, with its size in front.
std::vector<Uint8> GlyphCoverage(TTF_Font* font, char32_t cp) {
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (glyph == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyph);
    if (rgba == nullptr) return {};
    // Sizes are kept modulo 256, so a width of 300 is stored as 44. They tell apart pictures of
    // different shape but equal pixel count.
    std::vector<Uint8> out{static_cast<Uint8>(rgba->w & 0xFF), static_cast<Uint8>(rgba->h & 0xFF)};
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    // Rows are stepped by pitch, which may exceed w * 4. Byte 3 of a pixel is alpha, since RGBA32
    // fixes the byte order on every platform.
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) out.push_back(pixels[y * rgba->pitch + x * 4 + 3]);
    SDL_FreeSurface(rgba);
    return out;
}

TEST_F(SdlTextPainterTest, TheBundledChineseFontDrawsTheMenuLabelsWithRealGlyphs) {
    // The game's Chinese font asset, as the menu uses it: every character of
    // the menu labels must have a glyph of its own in the font it resolves
    // to, and none may come out as the font's missing-glyph box.
    ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
    Resources::Clear();
    const std::shared_ptr<FontAsset> asset = Resources::Load<FontAsset>("Fonts/Chinese");
    ASSERT_NE(asset, nullptr);
    SdlTextPainter painter(offscreen_.renderer());
    const std::string labels[] = {"新游戏", "继续游戏", "设置", "成就", "标题画面", "退出", "注销", "更多游戏"};
    // One lookup serves all labels, because each of them is Chinese and so gives the same
    // language.
    const ResolvedFont resolved = painter.FontFor(asset, labels[0]);
    ASSERT_FALSE(resolved.file.empty()) << "no installed font for the Chinese asset";
    // A separate handle, not the painter's. It needs the TTF_Init done by the painter's
    // constructor and must be closed before the painter's destructor calls TTF_Quit.
    TTF_Font* font = TTF_OpenFontIndex(resolved.file.c_str(), 48, resolved.index);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // A private-use code point no font maps: its picture is the box.
    constexpr char32_t kUnmapped = 0x10FFFD;
    ASSERT_FALSE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(kUnmapped)));
    const std::vector<Uint8> box = GlyphCoverage(font, kUnmapped);
    for (const std::string& label : labels) {
        SCOPED_TRACE(label);
        for (std::size_t pos = 0; pos < label.size();) {
            const char32_t cp = utf::DecodeUtf8(label, pos);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) << "U+" << std::hex << unsigned(cp);
            const std::vector<Uint8> glyph = GlyphCoverage(font, cp);
            // A failed render gives an empty vector, which would also differ from the box, so it
            // is checked on its own.
            EXPECT_FALSE(glyph.empty());
            EXPECT_NE(glyph, box) << "U+" << std::hex << unsigned(cp) << " is drawn as the missing-glyph box";
        }
        const SdlTextLine* line = painter.Line(resolved, 48, label, false);
        ASSERT_NE(line, nullptr);
        long ink = 0;
        for (Uint8 v : Picture(*line)) ink += v;
        EXPECT_GT(ink, 0);
    }
    TTF_CloseFont(font);
}

}  // namespace
}  // namespace engine
