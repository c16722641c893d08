/*
 * Checks that Blit copies under an unknown shader name, runs a registered function otherwise, and
 * counts only blits whose sizes match.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"

namespace engine {
namespace {

TEST(MaterialTest, BlitThroughRegisteredOrPlainShader) {
    Texture2D source(2, 1);
    source.SetPixel(0, 0, Color8(10, 20, 30, 255));
    source.SetPixel(1, 0, Color8(40, 50, 60, 255));
    Texture2D out(2, 1);

    Material plain("NoSuchShader");
    EXPECT_TRUE(plain.Blit(source, out));
    EXPECT_EQ(out.GetPixel(1, 0), Color8(40, 50, 60, 255)) << "an unknown shader copies";
    EXPECT_EQ(plain.GetFloat("missing"), 0.0f);

    Material::RegisterShader("TestInvert", [](const Material& m, const Texture2D& s, Texture2D& d) {
        for (int x = 0; x < s.width(); ++x) {
            const Color8 c = s.GetPixel(x, 0);
            // Inverts red alone and takes alpha from the material's float, which shows that the
            // shader receives the material: red 10 becomes 255 - 10 = 245 and alpha becomes 7.
            d.SetPixel(x, 0, Color8(static_cast<std::uint8_t>(255 - c.r), c.g, c.b, static_cast<std::uint8_t>(m.GetFloat("a"))));
        }
    });
    Material invert("TestInvert");
    invert.SetFloat("a", 7.0f);
    EXPECT_TRUE(invert.Blit(source, out));
    EXPECT_EQ(out.GetPixel(0, 0), Color8(245, 20, 30, 7));
    EXPECT_EQ(invert.blitCount(), 1);

    Texture2D wrongSize(3, 1);
    EXPECT_FALSE(invert.Blit(source, wrongSize));
    // The refused blit leaves the count at 1.
    EXPECT_EQ(invert.blitCount(), 1);
}

}  // namespace
}  // namespace engine
