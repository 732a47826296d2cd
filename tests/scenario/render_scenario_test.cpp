/*
 * Renders the first scene before and after an error message arrives and compares how many pixels
 * are lit. Screen size, ticks, the message and both renders go through the module's C functions,
 * and the second picture is also written as a PNG to the working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ModuleHarness.h"
#include "casino/module.h"
#include "engine/render/PngFile.h"

namespace {

// Pixels are four bytes and the fourth is ignored: 0,0,0,255 counts as dark, 0,0,1,0 as lit.
int litPixels(const std::vector<unsigned char> &px) {
    int n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) n += (px[i] | px[i + 1] | px[i + 2]) != 0;
    return n;
}

TEST(RenderScenario, TheFirstScenesErrorDialogIsDrawnThroughTheCApi) {
    ModuleHarness h(ModuleHarness::realContent());
    ASSERT_TRUE(h.module);
    const int w = 540, hgt = 960;
    cm_screen(h.module, w, hgt, CM_DEVICE_PORTRAIT);
    cm_tick(h.module, 0.02);
    std::vector<unsigned char> before(static_cast<std::size_t>(w * hgt * 4));
    ASSERT_EQ(cm_render(h.module, before.data(), w, hgt, w * 4), 0);

    cm_message_from_native(h.module,
                           R"({"type":"message","args":{"messageType":"error","data":{"message":"k","actions":{"RETRY":2,"CLOSE":1}}}})");
    for (int i = 0; i < 3; ++i) cm_tick(h.module, 0.02);
    std::vector<unsigned char> after(before.size());
    ASSERT_EQ(cm_render(h.module, after.data(), w, hgt, w * 4), 0);
    EXPECT_GT(litPixels(after), litPixels(before) + 1000);
    engine::render::writePng((std::filesystem::current_path() / "error-dialog.png").string(), after.data(), w, hgt,
                             w * 4);

    // Wrong sizes and null buffers are refused without a write.
    std::vector<unsigned char> small(64, 0xAB);
    // The buffer does hold 4 × 4 × 4 = 64 bytes, so the refusal is about the size differing from
    // the 540 × 960 screen, not about room.
    EXPECT_NE(cm_render(h.module, small.data(), 4, 4, 16), 0);
    EXPECT_NE(cm_render(h.module, nullptr, w, hgt, w * 4), 0);
    EXPECT_NE(cm_render(nullptr, after.data(), w, hgt, w * 4), 0);
    EXPECT_EQ(small, std::vector<unsigned char>(64, 0xAB));
}

} // namespace
