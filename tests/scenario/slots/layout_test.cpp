// The shipped slot titles' screens, in portrait and on a landscape screen: played through each demo
// script and then through the menu's screens, the bet panel's popups and the deposit popup, no text
// may stand over a button of the same screen. A screen starts at a picture over the whole screen
// that hides or dims what is under it (a backdrop, a popup's veil); a text or a button that an
// opaque picture drawn after it hides whole doesn't count, and neither do screens sliding or fading
// past each other: a pair counts once it has stood still for a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "slots/SlotGameUI.h"
#include "support/DemoPlay.h"
#include "support/GameHarness.h"

namespace {

// A rectangle on the screen, y up.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 - x0 < 1 || y1 - y0 < 1; }
    Box operator&(const Box &o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const Box &) const = default;
    bool contains(const Box &o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
};

Box bounds(const engine::GameObject &go) {
    engine::Vector3 c[4];
    go.transform().worldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto &p : c) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The least alpha of a sprite's pixels (the texture keeps them once decoded); a plain colour has
// none below 1.
float leastAlpha(const engine::Sprite *s) {
    if (!s) return 1;
    auto *px = s->pixels();
    if (!px || !s->texture()) return 0;
    float least = 1;
    auto w = static_cast<std::size_t>(s->texture()->width());
    auto r = s->rect();
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            if (std::size_t at = (std::size_t(y) * w + std::size_t(x)) * 4 + 3; at < px->size())
                least = std::min(least, (*px)[at] / 255.f);
    return least;
}

// What a frame shows, in drawing order (the renderer's walk: canvases by sorting order, switched-off
// canvases hide their objects, rect masks clip): texts, buttons and opaque pictures, each with the
// screen it belongs to.
struct Shown {
    enum Kind { Text, Button, Cover } kind;
    engine::GameObject *go;
    Box box;
    int screen = 0;
};

void walk(engine::GameObject *go, bool unitRoot, Box clip, const Box &whole, int &screen, std::vector<Shown> &out) {
    if (!go || !go->activeSelf() || go->isDestroying()) return;
    if (auto *c = go->getComponent<engine::ui::Canvas>(); !unitRoot && c && (!c->enabled() || c->overrideSorting)) return;
    Box box = bounds(*go) & clip;
    for (auto &c : go->components()) {
        if (box.empty()) break;
        if (!c->enabled() || c->isDestroying()) continue;
        if (auto *t = dynamic_cast<engine::ui::Text *>(c.get()); t && t->visibleAlpha() > 0.05f)
            out.push_back({Shown::Text, go, box, screen});
        auto *img = dynamic_cast<engine::ui::Image *>(c.get());
        if (!img || img->visibleAlpha() <= 0.05f) continue;
        float opacity = img->type == engine::ui::Image::Type::Filled ? 0.f
                                                                     : img->visibleAlpha() * leastAlpha(img->sprite.get());
        if (opacity >= 0.4f && box.contains(whole)) ++screen;
        if (go->getComponent<engine::ui::Button>()) out.push_back({Shown::Button, go, box, screen});
        if (opacity >= 0.85f) out.push_back({Shown::Cover, go, box, screen});
    }
    if (auto *m = go->getComponent<engine::ui::RectMask2D>(); m && m->enabled()) clip = box;
    if (clip.empty()) return;
    for (std::size_t i = 0; i < go->childCount(); ++i) walk(go->child(i), false, clip, whole, screen, out);
}

std::vector<Shown> shownNow() {
    struct Unit {
        engine::GameObject *go;
        int order;
        std::size_t seq;
    };
    std::vector<Unit> units;
    std::function<void(engine::GameObject *)> find = [&](engine::GameObject *go) {
        if (!go || !go->activeSelf() || go->isDestroying()) return;
        auto *c = go->getComponent<engine::ui::Canvas>();
        if (c && !c->enabled()) return;
        if (c && (c->isRootCanvas() || c->overrideSorting)) units.push_back({go, c->sortingOrder, units.size()});
        for (std::size_t i = 0; i < go->childCount(); ++i) find(go->child(i));
    };
    for (engine::Scene *s : engine::Engine::get().loadedScenes())
        for (auto &r : s->roots()) find(r.get());
    std::stable_sort(units.begin(), units.end(),
                     [](auto &a, auto &b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    for (engine::ui::Canvas *c : engine::findObjectsOfType<engine::ui::Canvas>())
        if (c->isRootCanvas()) c->refresh();
    std::vector<Shown> out;
    Box whole{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    int screen = 0;
    for (auto &u : units) walk(u.go, true, whole, whole, screen, out);
    return out;
}

std::string pathOf(const engine::GameObject *go) {
    std::string p = go->name();
    for (auto *t = go->transform().parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

// x, y from the top left, as the host counts.
std::string describe(const Box &b) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.0f,%.0f %.0fx%.0f]", b.x0, engine::Screen::height() - b.y1, b.x1 - b.x0, b.y1 - b.y0);
    return s;
}

// The texts standing over buttons, each pair once, with where it was first seen.
struct Overlaps {
    static constexpr int kStill = 10;   // checks a tenth of a second apart
    struct Seen {
        std::string what;
        Box text, button;
        int checks = 1;
    };
    std::map<std::string, Seen> standing;
    std::map<std::string, std::string> found;

    // Whether an opaque picture drawn after item `at`, other than the item's own, hides it whole.
    static bool hidden(const std::vector<Shown> &shown, std::size_t at) {
        const Shown &item = shown[at];
        for (std::size_t k = at + 1; k < shown.size(); ++k)
            if (shown[k].kind == Shown::Cover && shown[k].box.contains(item.box) && shown[k].go != item.go &&
                !shown[k].go->isChildOf(item.go))
                return true;
        return false;
    }

    void check(const std::string &where) {
        auto shown = shownNow();
        std::map<std::string, Seen> now;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Shown &t = shown[i];
            if (t.kind != Shown::Text || t.box.empty() || hidden(shown, i)) continue;
            for (std::size_t j = 0; j < shown.size(); ++j) {
                const Shown &b = shown[j];
                if (b.kind != Shown::Button || b.screen != t.screen || t.go->isChildOf(b.go) || t.go == b.go ||
                    (t.box & b.box).empty() || hidden(shown, j))
                    continue;
                std::string key = pathOf(t.go) + " over " + pathOf(b.go);
                Seen s{where + ": text " + pathOf(t.go) + " " + describe(t.box) + " \"" +
                           t.go->getComponent<engine::ui::Text>()->text + "\" over button " + pathOf(b.go) + " " +
                           describe(b.box),
                       t.box, b.box};
                if (auto before = standing.find(key);
                    before != standing.end() && before->second.text == s.text && before->second.button == s.button)
                    s.checks = before->second.checks + 1;
                if (s.checks >= kStill && !found.count(key)) found[key] = s.what;
                now[key] = s;
            }
        }
        standing.swap(now);
    }
    // A screen that has come up, checked as it stands.
    void checkStill(const std::string &where) {
        for (int k = 0; k < kStill; ++k) check(where);
    }
};

struct Layout {
    const char *game;
    int width, height, device;
};

class SlotLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(SlotLayout, NoTextStandsOverAButton) {
    const Layout &l = GetParam();
    GameHarness g(l.game);
    g.h.autorotateAnswer = 1;   // the screen turns with the device
    ASSERT_TRUE(g.road());
    cm_screen(g.h.module, l.width, l.height, l.device);
    g.run(0.2);
    g.take();
    const std::string root = std::string(l.game) + "(Clone)";
    const std::string at = l.device == CM_DEVICE_PORTRAIT ? "portrait " : "landscape ";
    Overlaps overlaps;
    // Whatever stops the walk, what it found so far is told.
    std::shared_ptr<void> report(nullptr, [&](void *) {
        for (auto &[pair, what] : overlaps.found) ADD_FAILURE() << what;
    });

    EXPECT_EQ(playDemo(g, 60 * 400, nullptr,
                       [&](int frame) {
                           if (frame % 6 == 0) overlaps.check(at + "demo at " + std::to_string(frame / 60) + " s");
                       }),
              "");
    g.run(3);

    // The menu's screens, each opened from the tab bar of the one before.
    std::function<engine::GameObject *(engine::GameObject *)> tabBar = [&](engine::GameObject *go) {
        if (!go || !go->activeInHierarchy()) return static_cast<engine::GameObject *>(nullptr);
        if (go->name() == "TabBar") return go;
        engine::GameObject *found = nullptr;
        for (std::size_t i = 0; i < go->childCount() && !found; ++i) found = tabBar(go->child(i));
        return found;
    };
    auto tapTab = [&](const std::string &tab) {
        auto *bar = tabBar(engine::GameObject::findByName(root + "/Menu"));
        auto *b = bar ? bar->find(tab) : nullptr;
        return b ? g.tapPath(pathOf(b)) : ::testing::AssertionFailure() << "no tab " << tab;
    };
    ASSERT_TRUE(g.tap("menu"));
    g.run(1);
    overlaps.checkStill(at + "menu");
    for (std::string tab : {"Paytable", "Bet", "AutoSpin", "Help", "Settings"}) {
        ASSERT_TRUE(tapTab(tab));
        g.run(1);
        overlaps.checkStill(at + "menu " + tab);
        if (tab == "AutoSpin") {
            ASSERT_TRUE(g.tap("autoLoss"));
            g.run(1);
            overlaps.checkStill(at + "auto-spin keypad");
            ASSERT_TRUE(g.tap("key:back"));
            g.run(1);
        }
    }
    ASSERT_TRUE(tapTab("Back"));
    g.run(1);
    // The deposit popup that a balance below the bet brings up.
    Casino::Slots::SlotGameUI::Instance()->ShowDepositPopUp();
    g.run(0.5);
    overlaps.checkStill(at + "deposit popup");
    ASSERT_TRUE(g.tap("depositNo"));
    g.run(0.5);
    if (g.tapMap()->path("betOpen"))
        for (auto [open, close] : {std::pair{"betOpen", "betClose"}, std::pair{"autoOpen", "autoClose"}}) {
            ASSERT_TRUE(g.tap(open));
            g.run(1);
            overlaps.checkStill(at + open);
            ASSERT_TRUE(g.tap(close));
            g.run(1);
        }
}

INSTANTIATE_TEST_SUITE_P(Titles, SlotLayout,
                         ::testing::Values(Layout{"zudyakrage", 1080, 1920, CM_DEVICE_PORTRAIT},
                                           Layout{"zudqrvcrownmints", 1080, 1920, CM_DEVICE_PORTRAIT},
                                           Layout{"zudhalvenorcoinwhirl", 1080, 1920, CM_DEVICE_PORTRAIT},
                                           Layout{"zudyakrage", 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT},
                                           Layout{"zudqrvcrownmints", 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT},
                                           Layout{"zudhalvenorcoinwhirl", 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT}),
                         [](const ::testing::TestParamInfo<Layout> &info) {
                             return std::string(info.param.game) +
                                    (info.param.device == CM_DEVICE_PORTRAIT ? "_portrait" : "_landscape");
                         });

} // namespace
