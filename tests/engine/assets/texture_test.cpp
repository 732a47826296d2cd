/*
 * Checks that a texture learns its size from the PNG header, decodes when pixels are asked for,
 * and can drop and rebuild them. Bad headers are refused at creation, damaged image data at
 * decoding.
 */
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/assets/BundleFixture.h"

using testbundle::encodePng;
using testbundle::pattern;

TEST(Texture, SizeFromHeaderAndPixelsOnlyWhenAsked) {
    auto px = pattern(5, 3);
    std::string error;
    auto tex = engine::Texture::fromPng("t", encodePng(5, 3, px), &error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->height(), 3);
    EXPECT_FALSE(tex->isDecoded());

    engine::Sprite sprite("s", tex, engine::Rect{1, 1, 2, 2}, {0.f, 1.f});
    EXPECT_EQ(sprite.textureSize(), (engine::Vector2{5, 3}));
    EXPECT_FALSE(tex->isDecoded());
    // The sprite covers 2 x 2, but this returns the pixels of the whole 5 x 3 texture.
    const auto *decoded = sprite.pixels(&error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, px);
    EXPECT_TRUE(tex->isDecoded());

    tex->releasePixels();
    EXPECT_FALSE(tex->isDecoded());
    ASSERT_TRUE(tex->pixels());
    EXPECT_EQ(*tex->pixels(), px);
}

TEST(Texture, RefusesWhatIsNotASanePng) {
    auto good = encodePng(4, 4, pattern(4, 4));
    std::string error;
    EXPECT_FALSE(engine::Texture::fromPng("text", {'h', 'e', 'l', 'l', 'o'}, &error));
    EXPECT_NE(error.find("text"), std::string::npos);

    auto huge = good;   // the header claims 100000 x 4
    // Bytes 16 to 19 hold the width, highest byte first: 0x000186A0 is 100000.
    huge[16] = 0; huge[17] = 1; huge[18] = 0x86; huge[19] = 0xa0;
    EXPECT_FALSE(engine::Texture::fromPng("huge", huge, &error));

    // A good header over damaged image data: the texture exists, its pixels do not.
    auto damaged = good;
    damaged.resize(damaged.size() - 20);
    // The signature and header chunk end at byte 33, so starting at 40 leaves the size readable.
    for (std::size_t i = 40; i < damaged.size(); ++i) damaged[i] ^= 0x5a;
    auto tex = engine::Texture::fromPng("damaged", damaged, &error);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->pixels(&error), nullptr);
    EXPECT_NE(error.find("damaged"), std::string::npos);
    EXPECT_FALSE(tex->isDecoded());
}
