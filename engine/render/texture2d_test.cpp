/*
 * Checks pixel access, PNG encoding and decoding, and size limits of Texture2D through its public
 * calls. The pixel test writes colours and reads them back for RGBA32 and RGB24, the round trip
 * feeds EncodePng output to LoadImage, and the last test passes hand-built headers to LoadImage.
 * LogCapture shows which refusals must also be reported as errors.
 */
#include "engine/render/texture2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"

namespace engine {
namespace {

TEST(Texture2DTest, PixelsAndFormats) {
    Texture2D rgba(3, 2);
    EXPECT_EQ(rgba.format(), TextureFormat::RGBA32);
    EXPECT_EQ(rgba.GetPixel(0, 0), Color8(0, 0, 0, 0));
    rgba.SetPixel(2, 1, Color8(10, 20, 30, 40));
    EXPECT_EQ(rgba.GetPixel(2, 1), Color8(10, 20, 30, 40));
    EXPECT_EQ(rgba.GetPixel(3, 0), Color8(0, 0, 0, 0)) << "outside reads transparent black";
    rgba.SetPixel(-1, 0, Color8(1, 1, 1, 1));  // ignored

    // RGB24 stores no alpha, so the 4 written here is lost and reads give 255.
    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color8(1, 2, 3, 4));
    EXPECT_EQ(rgb.GetPixel(0, 0), Color8(1, 2, 3, 255)) << "no alpha: reads 255";
    rgb.Fill(Color8(9, 8, 7));
    EXPECT_EQ(rgb.GetPixels32(), std::vector<Color8>(4, Color8(9, 8, 7, 255)));

    LogCapture log;
    // A 2 x 2 texture needs 4 colours, so 3 are refused as a whole with one logged error.
    EXPECT_FALSE(rgb.SetPixels32(std::vector<Color8>(3)));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // Sizes below 1 are raised to 1 instead of failing.
    EXPECT_EQ(Texture2D(0, -4).width(), 1);
}

TEST(Texture2DTest, PngRoundTripKeepsRowsAndIgnoresTrailingBytes) {
    Texture2D source(4, 3);
    // Each pixel gets its own red and green pair (red up to 180, green up to 200), so flipped rows
    // or swapped columns would show in the comparison below. Alpha runs from 255 down to 252 to
    // prove it is kept exactly.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y, Color8(static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 7,
                                         static_cast<std::uint8_t>(255 - x)));
    std::vector<std::uint8_t> png = source.EncodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // The first row of the file is the top row of the picture.
    std::vector<std::uint8_t> withTrailer = png;
    const std::string trailer = "\nextra data";
    withTrailer.insert(withTrailer.end(), trailer.begin(), trailer.end());

    // Starting from another size and format proves that both are taken from the file.
    Texture2D loaded(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(loaded.LoadImage(withTrailer));
    EXPECT_EQ(loaded.width(), 4);
    EXPECT_EQ(loaded.height(), 3);
    EXPECT_EQ(loaded.format(), TextureFormat::RGBA32) << "a PNG with alpha brings its alpha";
    EXPECT_EQ(loaded.GetPixels32(), source.GetPixels32());

    Texture2D rgb(2, 1, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color8(255, 0, 0));
    rgb.SetPixel(1, 0, Color8(0, 0, 255));
    Texture2D back(8, 8, TextureFormat::RGB24);
    ASSERT_TRUE(back.LoadImage(rgb.EncodePng()));
    EXPECT_EQ(back.format(), TextureFormat::RGB24);
    EXPECT_EQ(back.GetPixel(1, 0), Color8(0, 0, 255, 255));

    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(back.LoadImage(junk));
    EXPECT_EQ(back.width(), 2) << "a failed load keeps the texture";
    EXPECT_FALSE(back.LoadImage({}));
}

// A PNG signature and header announcing a width x height RGBA picture.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian: 20000 is 0x4E20 and becomes the bytes 00 00 4E 20.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    for (std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);
    return bytes;
}

TEST(Texture2DTest, APictureAnnouncedTooLargeIsRefusedBeforeDecoding) {
    Texture2D texture(2, 2);
    LogCapture log;
    EXPECT_FALSE(texture.LoadImage(PngHeader(20000, 10)));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Texture2D.LoadImage: a 20000x10 picture is too large"));
    // The first picture has one very long side but only 200,000 pixels; this one has shorter sides
    // but 81 million pixels.
    EXPECT_FALSE(texture.LoadImage(PngHeader(9000, 9000)));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Texture2D.LoadImage: a 9000x9000 picture is too large"));
    EXPECT_EQ(texture.width(), 2);
}

}  // namespace
}  // namespace engine
