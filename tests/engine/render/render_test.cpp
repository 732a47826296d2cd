/*
 * Draws small object trees described in JSON through the software renderer and checks the RGBA
 * pixels that come out, both against stored PNG goldens and at hand-picked points. A tree goes
 * from text to a prefab, to live objects, through one engine frame and then into a pixel buffer
 * that the test owns. Trees place things from the screen's centre with y upwards, while pixels are
 * read from the top-left with y downwards, so the sample points have to be converted. The screen
 * size is set before a tree is loaded, and a frame asked for at another size is refused. The last
 * two tests turn to bad input and to the limits of the renderer's caches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A texture made of pixels given in code (through a PNG, as bundles deliver them).
std::shared_ptr<Texture> makeTexture(const testsupport::TempDir &dir, const std::string &name, int w, int h,
                                     const std::function<std::array<std::uint8_t, 4>(int, int)> &pixel) {
    // Four bytes a pixel in rows without padding, so pixel (x, y) starts at (y * w + x) * 4; in a
    // 32-wide texture, (16, 1) starts at byte 192.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto p = pixel(x, y);
            std::copy(p.begin(), p.end(), rgba.begin() + (y * w + x) * 4);
        }
    fs::path file = dir / (name + ".png");
    EXPECT_TRUE(render::writePng(file.string(), rgba.data(), w, h, w * 4));
    // The encoded file is read back whole, so the texture is built from PNG bytes and not from
    // rgba. The file stays in dir afterwards, and a later test reads one again by its name.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Texture::fromPng(name, std::move(bytes));
}

// Members are built in declaration order and torn down in reverse: the engine takes its paths from
// dir, so dir has to come first, and it outlives the engine. The sprites map is what load()
// searches when a tree names a sprite, so a test can add its own entry before loading.
struct RenderTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    std::map<std::string, std::shared_ptr<Asset>> sprites;

    RenderTest() {
        // Quadrants: red, green, blue, yellow (top-left, top-right, bottom-left, bottom-right).
        auto quads = makeTexture(dir, "quads", 32, 32, [](int x, int y) -> std::array<std::uint8_t, 4> {
            // Hard edges at 16 keep each quadrant one flat colour, so a sample well inside it has
            // an exact value even if scaling blends the seams.
            bool right = x >= 16, bottom = y >= 16;
            if (!right && !bottom) return {255, 0, 0, 255};
            if (right && !bottom) return {0, 255, 0, 255};
            if (!right) return {0, 0, 255, 255};
            return {255, 255, 0, 255};
        });
        sprites["quads"] = std::make_shared<Sprite>("quads", quads);
        // A frame 4 pixels wide round a grey middle, for nine-slicing.
        auto frame = makeTexture(dir, "frame", 16, 16, [](int x, int y) -> std::array<std::uint8_t, 4> {
            // With 16 pixels a side the edge is 0 to 3 and 12 to 15, which leaves an 8 x 8 middle.
            // The border set below uses the same 4 pixels; the two have to agree, or part of the
            // frame's edge would be sliced together with the middle.
            bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
            return edge ? std::array<std::uint8_t, 4>{255, 255, 255, 255} : std::array<std::uint8_t, 4>{90, 90, 90, 255};
        });
        auto framed = std::make_shared<Sprite>("frame", frame);
        framed->setBorder({4, 4, 4, 4});
        sprites["frame"] = framed;
        // The right half of the quads texture, as a sheet's sprite.
        sprites["quadsRight"] = std::make_shared<Sprite>("quadsRight", quads, Rect{16, 0, 16, 32});
    }

    // Parses the tree, instantiates it without a parent and returns its root, or null after
    // marking the test as failed. The prefab dies with this call, so afterwards it keeps no sprite
    // alive; the cache test relies on that.
    GameObject *load(const std::string &tree) {
        auto prefab = Prefab::parse("Fixture", tree, "fixture.json",
                                    [this](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
                                        // The view is copied into a string because the map's find
                                        // takes its std::string key type. An unknown name, or an
                                        // asset type other than a sprite, gives null.
                                        auto it = sprites.find(std::string(name));
                                        return type == Sprite::kAssetType && it != sprites.end() ? it->second : nullptr;
                                    });
        EXPECT_TRUE(prefab);
        std::string error;
        // The checks here do not stop the function, so a failed parse must be kept away from the
        // dereference. The pointer is then null and the next check reports it too, with an empty
        // error.
        GameObject *go = prefab ? instantiate(*prefab, nullptr, &error) : nullptr;
        EXPECT_TRUE(go) << error;
        engine.tick(0.02);
        return go;
    }

    // Returns a frame with a row stride of w * 4. The render call gives 0 on success; on failure
    // the test is marked with the reason, but a buffer of full size still comes back, so callers
    // can index it either way.
    std::vector<std::uint8_t> draw(int w, int h) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        std::string why;
        EXPECT_EQ(engine.service<render::SoftwareFrame>().render(px.data(), w, h, w * 4, &why), 0) << why;
        return px;
    }

    // Compares with tests/fixtures/render/<name>.png; a missing golden (or CASINO_UPDATE_GOLDEN=1)
    // writes it. On a difference the actual frame and a difference image go to the build folder.
    void expectGolden(const std::string &name, int w, int h) {
        auto px = draw(w, h);
        fs::path golden = fs::path(CASINO_FIXTURES) / "render" / (name + ".png");
        const char *update = std::getenv("CASINO_UPDATE_GOLDEN");
        // An update run and a missing golden both write the file here, but a golden that was
        // merely missing is also reported as a failure. A first run therefore cannot pass
        // unnoticed with nothing to compare against.
        if ((update && std::string(update) == "1") || !fs::exists(golden)) {
            ASSERT_TRUE(render::writePng(golden.string(), px.data(), w, h, w * 4));
            if (!(update && std::string(update) == "1")) ADD_FAILURE() << "wrote a new golden " << golden << "; check it in";
            return;
        }
        std::vector<std::uint8_t> want;
        int gw = 0, gh = 0;
        std::string why;
        // The ASSERT macros return from this function alone, so the calling test goes on to its
        // own pixel checks even when the golden cannot be read or has another size. Equal sizes
        // also keep the index into want within range below.
        ASSERT_TRUE(render::readPng(golden.string(), want, gw, gh, &why)) << why;
        ASSERT_EQ(gw, w);
        ASSERT_EQ(gh, h);
        std::vector<std::uint8_t> diff(px.size(), 0);
        int bad = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            // A pixel is judged by its worst channel. A difference of 5 shows as 40 in the red of
            // the difference image, and from 32 upwards it saturates at 255. Up to 12 is
            // tolerated, so a pixel can be visibly red there without counting as bad.
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(px[i + c]) - int(want[i + c])));
            diff[i] = static_cast<std::uint8_t>(std::min(255, worst * 8));
            // Full alpha makes matching pixels show as black instead of transparent.
            diff[i + 3] = 255;
            if (worst > 12) ++bad;
        }
        if (bad > 0) {
            fs::path out = fs::current_path() / "render-failures";
            fs::create_directories(out);
            render::writePng((out / (name + ".actual.png")).string(), px.data(), w, h, w * 4);
            render::writePng((out / (name + ".diff.png")).string(), diff.data(), w, h, w * 4);
            ADD_FAILURE() << name << ": " << bad << " pixels differ from the golden; see " << out;
        }
    }

    // Reads one pixel of a tightly packed frame that is w pixels wide; x and y must lie inside it.
    // With w = 320, pixel (95, 15) starts at byte (15 * 320 + 95) * 4 = 19580.
    static std::array<int, 4> at(const std::vector<std::uint8_t> &px, int w, int x, int y) {
        std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

// A cell of the image sheet: a 60 x 60 image at a column and row of a 320 x 240 screen.
std::string cell(const std::string &name, int col, int row, const std::string &fields) {
    // Positions count from the screen's centre with y upwards. Column 1, row 0 gives (-40, 80),
    // which is pixel (160 - 40, 120 - 80) = (120, 40) from the top-left. Steps of 80 leave a gap
    // of 20 between cells.
    int x = -120 + col * 80, y = 80 - row * 80;
    return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "sizeDelta": [60, 60]}, "components": [{"type": "Image", "fields": )" + fields +
           "}]}";
}

TEST_F(RenderTest, ImageTypesAndFills) {
    Screen::setSize(320, 240);
    // Twelve cells fill the four columns and three rows of the screen. The samples below depend on
    // the column and row given here, so moving a cell means moving its samples and renewing the
    // golden.
    std::vector<std::string> cells = {
        cell("Plain", 0, 0, R"({"color": [0.2, 0.6, 1, 1]})"),
        cell("Simple", 1, 0, R"({"sprite": "quads"})"),
        cell("Aspect", 2, 0, R"({"sprite": "quadsRight", "preserveAspect": true})"),
        cell("Sliced", 3, 0, R"({"sprite": "frame", "type": "Sliced", "color": [1, 0.5, 0.5, 1]})"),
        cell("Tiled", 0, 1, R"({"sprite": "quads", "type": "Tiled"})"),
        cell("Horizontal", 1, 1, R"({"sprite": "quads", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.3})"),
        cell("VerticalTop", 2, 1, R"({"sprite": "quads", "type": "Filled", "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0.6})"),
        cell("Radial90", 3, 1, R"({"sprite": "quads", "type": "Filled", "fillMethod": "Radial90", "fillAmount": 0.5})"),
        cell("Radial180", 0, 2, R"({"sprite": "quads", "type": "Filled", "fillMethod": "Radial180", "fillOrigin": 2, "fillAmount": 0.75, "fillClockwise": false})"),
        cell("Radial360", 1, 2, R"({"sprite": "quads", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.625})"),
        cell("Timer", 2, 2, R"({"color": [1, 1, 1, 1], "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25})"),
        cell("Tint", 3, 2, R"({"sprite": "quads", "color": [0.5, 0.5, 0.5, 0.5]})"),
    };
    std::string children;
    for (auto &c : cells) children += (children.empty() ? "" : ",") + c;
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}");
    expectGolden("images", 320, 240);

    // These samples are exact and need no file, so they still catch a golden that was written from
    // a wrong frame.
    auto px = draw(320, 240);
    // Simple: the texture's top-left quadrant is red, drawn at the cell's top-left (screen 50, 50).
    EXPECT_EQ(at(px, 320, 120 - 25, 40 - 25), (std::array<int, 4>{255, 0, 0, 255}));
    // The cell is centred on (120, 40) and reaches 30 pixels each way, so 25 away on both axes
    // lands well inside a quadrant; the bottom-right one is yellow.
    EXPECT_EQ(at(px, 320, 120 + 25, 40 + 25), (std::array<int, 4>{255, 255, 0, 255}));
    // A horizontal fill of 0.3 from the left covers 18 of the 60 pixels.
    EXPECT_NE(at(px, 320, 120 - 28, 120), (std::array<int, 4>{0, 0, 0, 255}));
    // The cell spans 90 to 150 and the fill ends at 108. The pixel at 92 above is lit, while this
    // one at 115 is bare background, which comes out as opaque black.
    EXPECT_EQ(at(px, 320, 120 - 5, 120), (std::array<int, 4>{0, 0, 0, 255}));
    // A radial 360 fill of a quarter from the top, clockwise: the top-right quadrant only.
    EXPECT_EQ(at(px, 320, 200 + 20, 200 - 20), (std::array<int, 4>{255, 255, 255, 255}));
    // The cell is centred on (200, 200). A dark pixel to the left shows that the sweep does not
    // run backwards, and the next one, below on the right, that it stops at 90 degrees.
    EXPECT_EQ(at(px, 320, 200 - 20, 200 - 20), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(at(px, 320, 200 + 20, 200 + 20), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(RenderTest, TransformsGroupsMasksAndSorting) {
    Screen::setSize(320, 240);
    // An anchored position (x, y) lands on pixel (160 + x, 120 - y), so Faded at (20, 40) is
    // centred on (180, 80). Turned and its stretched child are checked by the golden alone; the
    // other objects also have samples below.
    load(R"({"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [
      {"name": "Turned", "rect": {"anchoredPosition": [-90, 40], "sizeDelta": [80, 80], "localEulerAngles": [0, 0, 30]},
       "components": [{"type": "Image", "fields": {"color": [0.9, 0.3, 0.1, 1]}}],
       "children": [{"name": "Child", "rect": {"anchoredPosition": [30, 0], "sizeDelta": [20, 20], "localScale": [2, 1, 1]},
                     "components": [{"type": "Image", "fields": {"sprite": "quads"}}]}]},
      {"name": "Faded", "rect": {"anchoredPosition": [20, 40], "sizeDelta": [80, 80]},
       "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}, {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}],
       "children": [{"name": "Inner", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]}]},
      {"name": "Clip", "rect": {"anchoredPosition": [110, 40], "sizeDelta": [60, 60]},
       "components": [{"type": "RectMask2D"}],
       "children": [{"name": "Big", "rect": {"sizeDelta": [120, 30]}, "components": [{"type": "Image", "fields": {"color": [0.3, 0.3, 1, 1]}}]}]},
      {"name": "Stencil", "rect": {"anchoredPosition": [-90, -70], "sizeDelta": [50, 50]},
       "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 1]}}, {"type": "Mask", "fields": {"showMaskGraphic": false}}],
       "children": [{"name": "Wide", "rect": {"sizeDelta": [100, 20]}, "components": [{"type": "Image", "fields": {"color": [1, 0, 1, 1]}}]}]},
      {"name": "Under", "rect": {"anchoredPosition": [60, -70], "sizeDelta": [100, 60]},
       "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}
    ]})");
    // A canvas of a lower sorting order, loaded later, still draws below.
    load(R"({"name": "Front", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}], "children": [
      {"name": "Hidden", "rect": {"anchoredPosition": [60, -70], "sizeDelta": [60, 30]},
       "components": [{"type": "Image", "fields": {"color": [0, 0, 1, 1]}}]}]})");
    expectGolden("transforms", 320, 240);

    auto px = draw(320, 240);
    // The group halves white over black, and the inner green too.
    auto faded = at(px, 320, 180 - 35, 80);
    // Faded covers 140 to 220 and its child 160 to 200, so x = 145 shows the parent by itself:
    // half of 255, rounded to 128.
    EXPECT_NEAR(faded[0], 128, 2);
    auto inner = at(px, 320, 180, 80);
    // The group's alpha has to reach the child as well: 255 * 0.5 + 128 * 0.5 is about 191. An
    // opaque child would give 255.
    EXPECT_NEAR(inner[1], 191, 3);   // green at half over the half-white
    // The rect mask cuts its 120-wide child to 60.
    EXPECT_EQ(at(px, 320, 270, 80)[2], 255);
    // The child would reach from 210 to 330 and the mask runs from 240 to 300, so x = 235 is a
    // pixel that would be coloured without the mask.
    EXPECT_EQ(at(px, 320, 235, 80), (std::array<int, 4>{0, 0, 0, 255}));
    // The mask hides its own graphic and cuts the wide child to its 50 pixels.
    EXPECT_EQ(at(px, 320, 70, 190), (std::array<int, 4>{255, 0, 255, 255}));
    // Row 175 is inside the mask but above the child's rows, 180 to 200, so white here would mean
    // that the mask's own graphic is showing.
    EXPECT_EQ(at(px, 320, 70, 190 - 15), (std::array<int, 4>{0, 0, 0, 255}));
    // x = 30 lies inside the wide child, which starts at 20, and outside the mask, which starts at
    // 45.
    EXPECT_EQ(at(px, 320, 70 - 40, 190), (std::array<int, 4>{0, 0, 0, 255}));
    // The back canvas (order 1) covers the front one (order 0).
    EXPECT_EQ(at(px, 320, 220, 190), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(RenderTest, TextWrapsAlignsAndColours) {
    Screen::setSize(320, 240);
    // Wrapped ends at x = 155 and Centred starts at 165. The column tested at the end, 158, lies
    // in that gap, so a lit pixel there would come from text running out of its box.
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Wrapped", "rect": {"anchoredPosition": [-80, 60], "sizeDelta": [150, 100]},
       "components": [{"type": "Image", "fields": {"color": [0.15, 0.15, 0.2, 1]}},
                      {"type": "Text", "fields": {"text": "A long line that wraps inside its box", "fontSize": 16}}]},
      {"name": "Centred", "rect": {"anchoredPosition": [80, 60], "sizeDelta": [150, 100]},
       "components": [{"type": "Text", "fields": {"text": "Middle\nCentre", "fontSize": 18, "alignment": "MiddleCenter", "color": [1, 0.8, 0, 1]}}]},
      {"name": "Rich", "rect": {"anchoredPosition": [-80, -60], "sizeDelta": [150, 100]},
       "components": [{"type": "Text", "fields": {"text": "<color=#FF0000>red</color> <b>bold</b> <i>it</i> <size=24>big</size>", "fontSize": 16, "alignment": "LowerRight"}}]},
      {"name": "Outlined", "rect": {"anchoredPosition": [80, -60], "sizeDelta": [150, 100], "localEulerAngles": [0, 0, 10]},
       "components": [{"type": "RichText", "fields": {"text": "WIN 2.50", "fontSize": 22, "alignment": "MiddleCenter", "outlineWidth": 0.5, "outlineColor": [0, 0, 1, 1]}}]}
    ]})");
    expectGolden("texts", 320, 240);

    auto px = draw(320, 240);
    // Red appears in the rich text's box, in its lower right part.
    bool red = false;
    // The box spans x 5 to 155 and y 130 to 230, and the scan leaves out its top 20 rows. One
    // strongly red pixel is enough, because the exact place of a glyph depends on the font.
    for (int y = 150; y < 230 && !red; ++y)
        for (int x = 5; x < 155 && !red; ++x) {
            auto p = at(px, 320, x, y);
            red = p[0] > 200 && p[1] < 60 && p[2] < 60;
        }
    EXPECT_TRUE(red);
    // Wrapped text stays inside its box: nothing lit right of it on its rows.
    for (int y = 10; y < 110; ++y) EXPECT_EQ(at(px, 320, 158, y), (std::array<int, 4>{0, 0, 0, 255})) << y;
}

TEST_F(RenderTest, BadInputIsRefusedOrShownPlainly) {
    Screen::setSize(64, 64);
    // A PNG signature and a sane header, then damage: the size reads, the pixels do not.
    auto good = makeTexture(dir, "tiny", 4, 4, [](int, int) { return std::array<std::uint8_t, 4>{1, 2, 3, 255}; });
    // Building the texture above also left tiny.png in dir, and those bytes are what gets damaged
    // here.
    std::ifstream in(dir / "tiny.png", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The PNG signature takes 8 bytes and the header chunk 25, so both end at byte 33. Starting at
    // 40 leaves the size readable and damages what follows.
    for (std::size_t i = 40; i < bytes.size(); ++i) bytes[i] ^= 0x5A;
    auto broken = Texture::fromPng("broken", bytes);
    // Making the texture succeeds in spite of the damage, so the fault has to come to light later,
    // when the pixels are needed.
    ASSERT_TRUE(broken);
    sprites["broken"] = std::make_shared<Sprite>("broken", broken);
    testsupport::LogCapture log;
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bad", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image", "fields": {"sprite": "broken"}}]},
      {"name": "Font", "rect": {"anchoredPosition": [0, 25], "sizeDelta": [60, 14]},
       "components": [{"type": "Text", "fields": {"text": "x", "font": "NoSuchFont"}}]}]})");
    auto px = draw(64, 64);
    EXPECT_EQ(at(px, 64, 32, 32), (std::array<int, 4>{255, 0, 255, 255}));
    // A second frame is drawn so that a report repeated per frame would be counted twice below.
    draw(64, 64);
    int reports = 0;
    for (auto &l : log.lines()) reports += l.find("'broken'") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.contains("font 'NoSuchFont' not found"));

    auto &frame = engine.service<render::SoftwareFrame>();
    // Sixteen bytes are just enough for 2 x 2 pixels and far too few for 64 x 64, so a call that
    // wrongly went ahead would write past them. The fill value shows whether a refused call wrote
    // anything before it gave up.
    std::vector<std::uint8_t> small(16, 0xEE);
    EXPECT_NE(frame.render(nullptr, 64, 64, 256), 0);
    EXPECT_NE(frame.render(small.data(), 2, 2, 8), 0);     // not the screen's size
    EXPECT_NE(frame.render(small.data(), 64, 64, 100), 0); // rows too short
    EXPECT_EQ(small, std::vector<std::uint8_t>(16, 0xEE));
}

TEST_F(RenderTest, GlyphCacheStaysBoundedAndTexturesGoWithTheirOwners) {
    Screen::setSize(200, 100);
    GameObject *root = load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Counter", "rect": {"sizeDelta": [180, 40]}, "components": [{"type": "Text", "fields": {"fontSize": 20}}]},
      {"name": "Pic", "rect": {"anchoredPosition": [0, 30], "sizeDelta": [10, 10]}, "components": [{"type": "Image", "fields": {"sprite": "quads"}}]}]})");
    auto *counter = root->find("Counter")->getComponent<ui::Text>();
    auto &frame = engine.service<render::SoftwareFrame>();
    // Each pass shows a different number, so 3000 distinct texts meet a limit of 2048 runs. The
    // largest, 2999 * 7919 = 23749081, fits an int.
    for (int i = 0; i < 3000; ++i) {
        counter->setText(std::to_string(i * 7919));
        draw(200, 100);
    }
    EXPECT_LE(frame.renderer()->glyphs().runCount(), 2048u);
    // The shift gives 16 MiB, a limit on memory beside the one on the number of runs.
    EXPECT_LE(frame.renderer()->glyphs().bytes(), 16u << 20);
    // The fixture made two textures, but this tree draws just one of them.
    EXPECT_EQ(frame.renderer()->textures().size(), 1u);
    // Once nothing holds the texture, its copy goes.
    root->find("Pic")->getComponent<ui::Image>()->sprite.reset();
    // Both quads and quadsRight hold the same texture, so the map has to be emptied as well as the
    // image's sprite. The count is read after one more frame.
    sprites.clear();
    draw(200, 100);
    EXPECT_EQ(frame.renderer()->textures().size(), 0u);
}

} // namespace
