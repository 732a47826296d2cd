/*
 * Drives the UI through injected pointer input and engine ticks, then checks what was hit, which
 * handlers ran and what the widgets and tweens ended up holding. The fixture sets a 1000 by 1000
 * screen with one root canvas, so world positions equal screen pixels and the centre is (500,
 * 500). Input goes through the shared EventSystem: a ray cast picks the front graphic, and the
 * event then goes to a handler on it or on an ancestor. Recorder components append to one log per
 * test, which makes the order of events across objects checkable. Screen size is global state and
 * is reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Records the pointer events an object gets.
struct Recorder : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                  IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler, IDropHandler {
    // Not owned, and add() dereferences it without a check, so it must be set before the first
    // pointer event arrives; recorder() does this.
    std::vector<std::string> *log = nullptr;
    void add(const char *what) { log->push_back(gameObject()->name() + "." + what); }
    void onPointerEnter(PointerEventData &) override { add("enter"); }
    void onPointerExit(PointerEventData &) override { add("exit"); }
    void onPointerDown(PointerEventData &) override { add("down"); }
    void onPointerUp(PointerEventData &) override { add("up"); }
    void onPointerClick(PointerEventData &) override { add("click"); }
    void onBeginDrag(PointerEventData &) override { add("beginDrag"); }
    void onDrag(PointerEventData &) override { add("drag"); }
    void onEndDrag(PointerEventData &) override { add("endDrag"); }
    void onDrop(PointerEventData &) override { add("drop"); }
};

// The log lives in the fixture, so several recorders write to the same list and their events
// interleave in the order they happened.
struct UiTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    GameObject *root;
    Canvas *canvas;
    std::vector<std::string> log;

    UiTest() {
        // Raises the cap on a frame's time step so that the half and one second ticks used to run
        // tweens fit under it.
        Time::setMaximumDeltaTime(10);
        // Set before the canvas is created, so the canvas starts out with this screen size.
        Screen::setSize(1000, 1000);
        root = GameObject::create("Canvas");
        canvas = root->addComponent<Canvas>();
    }
    ~UiTest() override { Screen::reset(); }
    EventSystem &events() { return EventSystem::get(); }
    // A box centred at `center` (screen pixels, for children of the root canvas) of a size.
    GameObject *box(const std::string &name, GameObject *parent, Vector2 center, Vector2 size, bool image = true) {
        GameObject *go = GameObject::create(name, parent);
        Vector3 world = parent->transform().position();
        // setPosition() places the pivot in world space, so the box is centred on the point only
        // while the pivot is in the middle. Depth is copied from the parent to keep the box in its
        // plane. Passing image = false gives a plain container that ray casts do not hit.
        go->transform().setSizeDelta(size);
        go->transform().setPosition({center.x, center.y, world.z});
        if (image) go->addComponent<Image>();
        return go;
    }
    // Gives the name of the front object at a point, or "-" when nothing is hit, so a miss
    // compares like any other result.
    std::string top(Vector2 p) {
        auto hit = events().raycast(p);
        return hit.gameObject ? hit.gameObject->name() : "-";
    }
    Recorder *recorder(GameObject *go) {
        auto *r = go->addComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(UiTest, RaycastsFollowDrawOrderTargetsAndCanvases) {
    GameObject *back = box("Back", root, {500, 500}, {400, 400});
    box("Front", root, {600, 500}, {200, 200});
    GameObject *ghost = box("Ghost", root, {400, 500}, {100, 100});
    // Ghost is drawn over Back at x 350 to 450, so without this flag the point (400, 500) would
    // report Ghost.
    ghost->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(top({650, 500}), "Front");    // later sibling draws over
    EXPECT_EQ(top({400, 500}), "Back");     // not a ray-cast target
    EXPECT_EQ(top({900, 900}), "-");
    // Back covers x 300 to 700 and Front 500 to 700, so both contain this point. Results run from
    // front to back, which puts Back second.
    auto all = events().raycastAll({650, 500});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject, back);

    // A second canvas with a higher sorting order draws over the first, whatever the hierarchy.
    GameObject *popupRoot = GameObject::create("PopupCanvas");
    popupRoot->addComponent<Canvas>()->sortingOrder = 5;
    box("Popup", popupRoot, {500, 500}, {100, 100});
    GameObject *other = GameObject::create("LowCanvas");
    // Low is created last and covers (650, 500), yet its order of -1 keeps it behind Front on the
    // root canvas.
    other->addComponent<Canvas>()->sortingOrder = -1;
    box("Low", other, {650, 500}, {500, 500});
    EXPECT_EQ(top({500, 500}), "Popup");
    EXPECT_EQ(top({650, 500}), "Front");

    // A nested canvas overriding the sorting lifts its subtree.
    GameObject *lifted = box("Lifted", back, {600, 500}, {50, 50}, false);
    // Lifted sits inside Back, which is drawn before Front. Without its own sorting its image
    // would stay under Front at (600, 500).
    auto *nested = lifted->addComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 1;
    box("LiftedImage", lifted, {600, 500}, {50, 50});
    EXPECT_EQ(top({600, 500}), "LiftedImage");

    // Inactive and disabled graphics are not hit.
    popupRoot->setActive(false);
    back->getComponent<Image>()->setEnabled(false);
    // Low spans x 400 to 900, so this point lies exactly on its left edge and counts as inside.
    // Ghost is still skipped.
    EXPECT_EQ(top({400, 500}), "Low");
}

TEST_F(UiTest, CanvasGroupsAndMasksLimitRaycasts) {
    GameObject *under = box("Under", root, {500, 500}, {600, 600});
    GameObject *panel = box("Panel", root, {500, 500}, {400, 400});
    GameObject *button = box("Button", panel, {500, 500}, {100, 100});
    auto *b = button->addComponent<Button>();
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    // Added to the panel, the group governs the button as well, since its flags reach down to
    // child objects.
    auto *group = panel->addComponent<CanvasGroup>();

    events().injectClick({500, 500});
    EXPECT_EQ(clicks, 1);
    // This flag blocks the click but not the ray cast: the button still absorbs the pointer, so
    // nothing beneath it is clicked either.
    group->interactable = false;   // hit but not interactable
    EXPECT_EQ(top({500, 500}), "Button");
    events().injectClick({500, 500});
    EXPECT_EQ(clicks, 1);
    group->blocksRaycasts = false;   // the panel lets the pointer through
    EXPECT_EQ(top({500, 500}), "Under");
    auto *inner = button->addComponent<CanvasGroup>();
    // Cuts the button off from the panel's group, so it is hit again although the panel around it
    // still lets the pointer through.
    inner->ignoreParentGroups = true;
    EXPECT_EQ(top({500, 500}), "Button");
    (void)under;

    // A mask clips its children to its rect; a rect mask also by its insets.
    GameObject *masked = box("Masked", root, {200, 200}, {100, 100});
    masked->addComponent<Mask>();
    // Big covers 50 to 350 on both axes, but the mask leaves only 150 to 250 of it. At (300, 200)
    // the pointer is therefore inside Big yet reaches Under.
    box("Big", masked, {200, 200}, {300, 300});
    EXPECT_EQ(top({200, 200}), "Big");
    EXPECT_EQ(top({300, 200}), "Under");   // outside the mask: the graphic beneath
    GameObject *clip = box("Clip", root, {800, 200}, {100, 100}, false);
    // The insets start with the left and have the right third, so the clip's x range of 750 to 850
    // narrows to 760 to 820. Under ends at x 800, which is why 755 falls through to it while 825
    // hits nothing.
    clip->addComponent<RectMask2D>()->setPadding(10, 0, 30, 0);
    box("Clipped", clip, {800, 200}, {100, 100});
    EXPECT_EQ(top({765, 200}), "Clipped");
    EXPECT_EQ(top({755, 200}), "Under");   // inside the rect, within the left inset
    EXPECT_EQ(top({825, 200}), "-");       // within the right inset
}

TEST_F(UiTest, PointerEventsReachHandlersInOrder) {
    GameObject *a = box("A", root, {300, 500}, {200, 200});
    GameObject *b = box("B", root, {700, 500}, {200, 200});
    recorder(a);
    recorder(b);
    events().injectPointerMove({300, 500});
    events().injectPointerMove({700, 500});
    events().injectPointerMove({50, 50});
    // The old object's exit comes before the new one's enter, and moving onto empty canvas still
    // sends an exit.
    EXPECT_EQ(log, (Strings{"A.enter", "A.exit", "B.enter", "B.exit"}));

    log.clear();
    events().injectClick({300, 500});
    // The release also ends the hover, so a full click closes with an exit and leaves nothing
    // hovered for the next step.
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));

    log.clear();   // pressed on A, released over B: no click, the drag ends with a drop on B
    // Two steps put the pointer at x 500, between the boxes, then at 700. The first step leaves A
    // and starts its drag; the second enters B while A keeps getting drag events. On release the
    // order is up on A, drop on B, then the end of A's drag.
    events().injectDrag({300, 500}, {700, 500}, 2);
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "A.exit", "A.beginDrag", "A.drag", "B.enter", "A.drag", "A.up",
                            "B.drop", "A.endDrag", "B.exit"}));

    log.clear();   // a move below the drag threshold is still a click
    events().injectPointerDown({300, 500});
    // Five pixels stay under the threshold, so no drag event may appear in the log and the click
    // survives.
    events().injectPointerMove({305, 500});
    events().injectPointerUp({305, 500});
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(UiTest, ClicksBubbleToTheNearestHandlerAndSurviveDestroyedTargets) {
    GameObject *button = box("Button", root, {500, 500}, {200, 100});
    box("Label", button, {500, 500}, {200, 100});   // a child graphic takes the hit
    // The button component is on the parent while Label is what the ray cast finds, so the click
    // has to climb one level to be counted.
    auto *b = button->addComponent<Button>();
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    events().injectClick({500, 500});
    EXPECT_EQ(clicks, 1);
    b->onClick.removeAllListeners();
    events().injectClick({500, 500});
    EXPECT_EQ(clicks, 1);

    b->onClick.addListener([&] { ++clicks; });
    events().injectPointerDown({500, 500});
    // The pressed object, its child and its listeners go away between press and release, so the
    // release must cope with a press target that no longer exists.
    destroyImmediate(button);
    events().injectPointerUp({500, 500});   // nothing left to receive it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DraggingAScrollViewCancelsTheClickUnderIt) {
    GameObject *view = box("View", root, {500, 500}, {400, 400});
    view->addComponent<RectMask2D>();
    // Content spans y -100 to 700 and the view 300 to 700, so their tops meet and 800 - 400 = 400
    // of travel is hidden below.
    GameObject *content = box("Content", view, {500, 300}, {400, 800});
    auto *scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // The item fills y 450 to 550 at the start, so the first drag presses on a button while the
    // scroll view above it takes the drag.
    GameObject *item = box("Item", content, {500, 500}, {400, 100});
    int clicks = 0;
    item->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    std::vector<Vector2> changes;
    scroll->onValueChanged += [&](Vector2 v) { changes.push_back(v); };

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);   // content top at the view's top
    // Dragging up by 100 moves the content from 300 to 400, a quarter of the 400 travel, so the
    // position falls from 1 to 0.75. The item moves up to 600 with it.
    events().injectDrag({500, 500}, {500, 600}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->transform().position().y, 400, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5);
    EXPECT_FALSE(changes.empty());
    // Only 300 of travel remains for a drag of 400, so the content stops at y 700. That carries
    // the item to y 900, outside the view.
    events().injectDrag({500, 500}, {500, 900}, 4);   // clamped at the bottom end
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    events().injectClick({500, 500});
    EXPECT_EQ(clicks, 0);   // the item has scrolled away from under the pointer

    // Halfway is 300 + 0.5 * 400 = 500 for the content's centre.
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->transform().position().y, 500, 1e-3);
    tween::verticalNormalizedPos(*scroll, 1, 1)->setEase(Ease::Linear);
    engine.tick(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
}

TEST_F(UiTest, SliderValuesAndEvents) {
    GameObject *go = box("Slider", root, {500, 500}, {200, 20});
    GameObject *area = box("FillArea", go, {500, 500}, {200, 20}, false);
    GameObject *fill = box("Fill", area, {500, 500}, {0, 0});
    auto *s = go->addComponent<Slider>();
    s->fillRect = fill;
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    // The maximum is raised first because setValue() clamps to the current range.
    s->setMaxValue(10);
    s->setValue(4);
    s->setValue(4);    // unchanged: no event
    s->setValue(25);   // clamped
    s->setWholeNumbers(true);
    s->setValue(3.6f);
    s->setValueWithoutNotify(1);
    // The events are 4, then 25 clamped to 10, then 3.6 rounded to 4. Turning on whole numbers at
    // 10 changes nothing, and the silent set to 1 still moves the fill to 1 / 10 = 0.1.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 4}));
    EXPECT_FLOAT_EQ(fill->transform().anchorMax().x, 0.1f);

    seen.clear();
    // The track runs from x 400 to 600, so 450 gives 0.25 * 10 = 2.5 and 550 gives 7.5; both
    // halves round up. The repeated move adds no event because the value is the same.
    events().injectPointerDown({450, 500});   // a quarter along the track
    events().injectPointerMove({550, 500});
    events().injectPointerMove({550, 500});
    events().injectPointerUp({550, 500});
    EXPECT_EQ(seen, (std::vector<float>{3, 8}));   // 2.5 and 7.5, rounded to whole numbers
    // A press on the handle keeps the value; dragging moves it by the pointer's travel.
    GameObject *slide = box("SlideArea", go, {500, 500}, {200, 20}, false);
    GameObject *handle = box("Handle", slide, {500, 500}, {20, 20});
    s->handleRect = handle;
    // This moves the value from 8 to 5 and reports it, so the list is cleared again before the
    // press is tested.
    s->setValue(5);
    EXPECT_NEAR(handle->transform().position().x, 500, 1e-3);
    seen.clear();
    // The handle covers x 490 to 510, so this press is 8 right of its centre. The move to 548
    // carries the handle by 40 to 540, which is 140 / 200 of the track, or 7.
    events().injectPointerDown({508, 500});
    EXPECT_TRUE(seen.empty());
    events().injectPointerMove({548, 500});
    events().injectPointerUp({548, 500});
    EXPECT_EQ(seen, (std::vector<float>{7}));

    s->interactable = false;
    // On an interactable slider a press at the left end would set 0; here the value has to stay at
    // 7.
    events().injectPointerDown({400, 500});
    events().injectPointerUp({400, 500});
    EXPECT_EQ(s->value(), 7);
}

TEST_F(UiTest, TogglesAndGroups) {
    GameObject *groupObj = GameObject::create("Group", root);
    auto *group = groupObj->addComponent<ToggleGroup>();
    std::vector<Toggle *> toggles;
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        GameObject *go = box("T" + std::to_string(i), root, {200.f + 300.f * static_cast<float>(i), 500}, {100, 100});
        GameObject *check = box("Check", go, {200.f + 300.f * static_cast<float>(i), 500}, {50, 50});
        auto *t = go->addComponent<Toggle>();
        t->graphic = check->getComponent<Image>();
        // The index is captured by value because the loop variable is gone when the event fires;
        // seen is captured by reference and outlives the clicks.
        t->onValueChanged.addListener([&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    events().injectClick({200, 500});   // free toggle: flips on, then off
    events().injectClick({200, 500});
    EXPECT_EQ(seen, (Strings{"0+", "0-"}));
    EXPECT_EQ(toggles[0]->graphic->crossFadeAlpha(), 0);

    seen.clear();
    // Joining a group while all toggles are off switches none of them on, so the first event
    // recorded is the explicit setIsOn().
    for (auto *t : toggles) t->setGroup(group);
    toggles[0]->setIsOn(true);
    events().injectClick({500, 500});
    // The toggle that was on reports going off before the clicked one reports going on.
    EXPECT_EQ(seen, (Strings{"0+", "0-", "1+"}));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(toggles[1]->graphic->crossFadeAlpha(), 1);
    events().injectClick({500, 500});   // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // With this set, the same click that was refused above turns the last toggle off and leaves
    // the group empty.
    group->allowSwitchOff = true;
    events().injectClick({500, 500});
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(UiTest, CanvasScalerFitsTheScreen) {
    struct Case {
        float match;
        float factor;
    };
    // 2000 x 1000 screen over a 1000 x 2000 reference: 2x by width, 0.5x by height.
    const Case cases[] = {{0, 2}, {1, 0.5f}, {0.5f, 1}};
    Screen::setSize(2000, 1000);
    auto *scaler = root->addComponent<CanvasScaler>();
    scaler->referenceResolution = {1000, 2000};
    for (auto c : cases) {
        // The two ratios are blended as powers, not averaged: 2^0.5 * 0.5^0.5 = 1, where a plain
        // average would give 1.25. refresh() applies the new setting at once, without a frame.
        scaler->matchWidthOrHeight = c.match;
        canvas->refresh();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.factor) << c.match;
        // The canvas's own size shrinks as the factor grows, so their product stays at the screen
        // width and the world corners stay in screen pixels.
        EXPECT_NEAR(root->transform().size().x * c.factor, 2000, 1e-3);
        Vector3 corners[4];
        root->transform().worldCorners(corners);
        EXPECT_NEAR(corners[2].x, 2000, 1e-3);
        EXPECT_NEAR(corners[2].y, 1000, 1e-3);
    }
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 3;
    // In this mode the factor is the fixed field, whatever screen size is passed in.
    EXPECT_FLOAT_EQ(scaler->computeScaleFactor({123, 456}), 3);
}

TEST_F(UiTest, TextBestFitAndRichRuns) {
    GameObject *go = box("Label", root, {500, 500}, {100, 20}, false);
    auto *t = go->addComponent<Text>();
    t->text = "<b>12345</b>";
    t->fontSize = 30;
    EXPECT_EQ(t->shownFontSize(), 30);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 60;
    // Tags do not count as glyphs. By width alone 40 would still fit, 5 * 20 = 100, so the height
    // of 20 is the limit.
    EXPECT_EQ(t->shownFontSize(), 20);   // five half-em glyphs in 100 wide, one line in 20 high
    auto runs = t->runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].size, 20);
    t->supportRichText = false;
    EXPECT_EQ(t->plainText(), "<b>12345</b>");

    // The counter writes the number into the text field itself, replacing the tagged string.
    tween::counter(*t, 0, 100, 1)->setEase(Ease::Linear);
    engine.tick(0.5);
    EXPECT_EQ(t->text, "50");
    engine.tick(0.5);
    EXPECT_EQ(t->text, "100");
}

TEST_F(UiTest, FadesOnGraphicsAndGroups) {
    GameObject *go = box("Img", root, {500, 500}, {10, 10});
    auto *img = go->getComponent<Image>();
    auto *group = go->addComponent<CanvasGroup>();
    tween::fade(*img, 0.5f, 1)->setEase(Ease::Linear);
    tween::fade(*group, 0, 1)->setEase(Ease::Linear);
    tween::fillAmount(*img, 0, 1)->setEase(Ease::Linear);
    // Halfway through, the image's alpha has gone from 1 to 0.75 and the group's from 1 to 0.5.
    // What is seen is their product, 0.375.
    engine.tick(0.5);
    EXPECT_FLOAT_EQ(img->color.a, 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(img->visibleAlpha(), 0.375f);
    // Tweens are found by the object they act on: the image has two, its fade and its fill, and
    // the group has one. Passing true finishes a tween before removing it, so the group's alpha
    // jumps to 0.
    EXPECT_EQ(tweens().kill(img), 2);
    EXPECT_EQ(tweens().kill(group, true), 1);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(UiTest, WidgetsLoadFromTreeFiles) {
    auto prefab = Prefab::parse("Menu", R"({
      "name": "Menu", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}},
                                     {"type": "CanvasScaler", "fields": {"referenceResolution": [500, 500], "matchWidthOrHeight": 1}}],
      "children": [
        {"name": "Volume", "rect": {"sizeDelta": [200, 20]},
         "components": [{"type": "Slider", "fields": {"maxValue": 10, "wholeNumbers": true, "value": 2}}]},
        {"name": "Reset", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [100, 50]},
         "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1], "fillMethod": "Horizontal"}},
                        {"type": "Button", "fields": {"onClick": [{"target": "Menu/Volume", "component": "Slider", "method": "SetValue", "arg": 7}]}}]},
        {"name": "Title", "components": [{"type": "RichText", "fields": {"text": "<color=#FF0000>Hi</color>", "outlineWidth": 0.2}},
                                         {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 4}, "childAlignment": "MiddleCenter"}}]}
      ]})",
                                 "menu.json");
    ASSERT_TRUE(prefab);
    std::string error;
    // No parent is given, so the menu becomes a root with its own canvas. Its sorting order of 2
    // comes from the template.
    GameObject *menu = instantiate(*prefab, nullptr, &error);
    ASSERT_TRUE(menu) << error;
    auto *slider = menu->find("Volume")->getComponent<Slider>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 2);
    // Matching is fully by height, hence 1000 / 500 = 2.
    EXPECT_EQ(menu->getComponent<Canvas>()->scaleFactor(), 2);   // 1000 high screen over 500
    // The Reset button sits 100 units (200 pixels) below the centre.
    events().injectClick({500, 300});
    // The click runs the listener described in the template, which finds the slider by its path
    // from the root and passes it the argument 7. It fits the maximum of 10 loaded with the
    // slider.
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(menu->find("Reset")->getComponent<Image>()->fillMethod, Image::FillMethod::Horizontal);
}

TEST_F(UiTest, HandlersThatDestroyTheirObjectAtOnce) {
    // Each handler kind destroys the object under the pointer from inside its own call.
    struct Doomed : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                    IPointerClickHandler {
        // Names the one event at which the object destroys itself; the comparison is by text, not
        // by pointer.
        std::string when;
        void maybe(const char *what) {
            // Keep this the last step: the component belongs to the object being destroyed, so its
            // members must not be touched afterwards.
            if (when == what) destroyImmediate(gameObject());
        }
        void onPointerEnter(PointerEventData &) override { maybe("enter"); }
        void onPointerExit(PointerEventData &) override { maybe("exit"); }
        void onPointerDown(PointerEventData &) override { maybe("down"); }
        void onPointerUp(PointerEventData &) override { maybe("up"); }
        void onPointerClick(PointerEventData &) override { maybe("click"); }
    };
    // The injected click produces all five events in turn, so whichever name is chosen, the target
    // dies somewhere within that single call.
    for (const char *when : {"enter", "down", "up", "click", "exit"}) {
        SCOPED_TRACE(when);
        GameObject *parent = box("Parent", root, {500, 500}, {300, 300});
        recorder(parent);
        GameObject *target = box("Target", parent, {500, 500}, {200, 100});
        target->addComponent<Doomed>()->when = when;
        log.clear();
        // The raw pointer cannot be tested once the object is gone, so this reference is taken
        // beforehand and turns false on destruction.
        Ref<GameObject> alive(target);
        events().injectClick({500, 500});
        // Moves outside the parent too, which spans 350 to 650, so nothing should count as
        // hovered.
        events().injectPointerMove({900, 900});
        EXPECT_FALSE(alive);
        EXPECT_FALSE(events().isPointerOverGameObject());
        // The pointer state holds nothing freed: the next press lands on what is left.
        log.clear();
        events().injectClick({500, 500});
        // With the target gone, the same point must reach the parent and complete a whole click
        // there.
        EXPECT_NE(std::find(log.begin(), log.end(), "Parent.click"), log.end());
        // Clears the boxes and the shared pointer state so that the next event name starts from an
        // empty canvas.
        destroyImmediate(parent);
        events().reset();
    }
}
