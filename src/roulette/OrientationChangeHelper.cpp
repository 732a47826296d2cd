/*
 * Switches two sets of control buttons on and off from a fixed table instead of branching code.
 * OnSetUI takes the option's numeric value as a row number, then applies that row's steps to the
 * matching objects. A step either shows or hides outright, or depends on the spin flag, the
 * orientation flag or IsDoubleOffered. Objects that a row doesn't name keep the state an earlier
 * call left them in, so the visible result can depend on the calls before.
 */
#include "roulette/OrientationChangeHelper.h"

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/Registry.h"
#include "host/GameManager.h"
#include "roulette/RouletteFormat.h"

namespace {

// The sixteen control objects, in the component's order.
enum Obj : std::size_t {
    // These values index the objects array in OnSetUI, so both must keep the same order; a
    // mismatch would switch the wrong button without an error.
    LCP, LClear, LUndo, LSpin, LRP, LRebet, LDouble, LRebetSpin,
    PCP, PClear, PUndo, PSpin, PRP, PRebet, PDouble, PRebetSpin, kCount
};

// How an object is set by a layout: left alone, shown, hidden, or from the arguments.
enum Set : unsigned char { Keep, Show, Hide, S, NotS, L, NotL, DoubleOffered };

// The list only refers to its elements. They live as long as the static table because its braces
// initialise each row in place; a temporary Layout copied in would refer to elements already gone.
struct Layout {
    std::initializer_list<std::pair<Obj, Set>> sets;
};

// Rows are found by position, so each must sit at its option's numeric value, and one inserted
// midway shifts all that follow. A row left out at the end would be an empty list that changes
// nothing. No row names an object twice. Row 2 shows the use of the flags: after a completed spin
// the landscape rebet panel and button appear while clear and spin go; otherwise it is the
// reverse. Rows 12 and 17 pick by orientation instead.
const std::array<Layout, 18> &layouts() {
    static const std::array<Layout, 18> table = {{
        /* 0 */ {{{LCP, Hide}, {LRP, Hide}, {PRP, Hide}, {PCP, Hide}}},
        /* 1 */ {{{LUndo, Show}, {LCP, Show}, {LClear, Show}, {LSpin, Show}, {PCP, Hide}, {PRP, Hide}}},
        /* 2 */ {{{LCP, Show}, {PRP, Hide}, {LUndo, Hide}, {PCP, Hide}, {LRP, S}, {LRebet, S}, {LClear, NotS},
                  {LSpin, NotS}}},
        /* 3 */ {{{LRP, Show}, {LDouble, Show}, {LRebetSpin, Show}, {PRP, Hide}, {PCP, Hide}, {LRebet, Hide}}},
        /* 4 */ {{{LCP, Show}, {LSpin, Show}, {LClear, Hide}, {LUndo, Hide}, {PCP, Hide}, {PRP, Hide}}},
        /* 5 */ {{{LCP, Show}, {LUndo, Show}, {LClear, Show}, {LSpin, Show}, {PCP, Hide}, {PRP, Hide}, {LRP, Hide}}},
        /* 6 */ {{{LCP, Show}, {LSpin, Show}, {LUndo, Hide}, {LClear, Hide}, {PCP, Hide}, {PRP, Hide}}},
        /* 7 */ {{{LUndo, Show}, {LSpin, Show}, {LCP, Show}, {LClear, Show}, {PCP, Hide}, {PRP, Hide}, {LRP, Hide}}},
        /* 8 */ {{{LCP, Show}, {LSpin, Show}, {LClear, Hide}, {LUndo, Hide}, {PCP, Hide}, {PRP, Hide}}},
        /* 9 */ {{{PRP, Show}, {PRebetSpin, Show}, {PCP, Hide}, {LCP, Hide}, {LRP, Hide}, {PRebet, Hide},
                  {PDouble, DoubleOffered}}},
        /* 10 */ {{{PRebetSpin, Show}, {PRP, Show}, {PRebet, Show}, {LRP, Hide}, {PUndo, Hide}, {PCP, Hide},
                   {LCP, Hide}, {PDouble, DoubleOffered}}},
        /* 11 */ {{{PCP, Show}, {PUndo, Show}, {PClear, Show}, {PSpin, Show}, {PRP, Hide}, {LCP, Hide}}},
        /* 12 */ {{{PCP, Show}, {LUndo, Hide}, {PUndo, Hide}, {LClear, L}, {LSpin, L}, {LCP, L}, {PClear, NotL},
                   {PSpin, NotL}}},
        /* 13 */ {{{PCP, Show}, {PSpin, Show}, {PUndo, Hide}, {PClear, Hide}, {LCP, Hide}, {PRP, Hide}}},
        /* 14 */ {{{PCP, Show}, {PClear, Show}, {PUndo, Show}, {PSpin, Show}, {LCP, Hide}, {LRP, Hide}}},
        /* 15 */ {{{LCP, Show}, {LClear, Show}, {LUndo, Show}, {LSpin, Show}}},
        /* 16 */ {{{PCP, Show}, {PClear, Show}, {PUndo, Show}, {PSpin, Show}}},
        /* 17 */ {{{PSpin, Show}, {PUndo, Hide}, {LUndo, Hide}, {LCP, L}, {LSpin, L}, {LClear, L}, {PCP, NotL}}},
    }};
    return table;
}

} // namespace

// The double is withheld only when brand and state both match; one alone is not enough. With no
// GameManager it counts as offered.
bool OrientationChangeHelper::IsDoubleOffered() {
    auto *gm = GameManager::instance();
    if (!gm) return true;
    return !(RouletteFormat::SameText(gm->GameBrandId.value_or(""), "DUNVALE") &&
             RouletteFormat::SameText(gm->GameState.value_or(""), "nj"));
}

void OrientationChangeHelper::OnSetUI(RouletteButtonOption buttonOption, bool isSpinCompleted, bool isLandScapeMode) {
    auto index = static_cast<std::size_t>(buttonOption);
    // The cast to an unsigned type turns a negative value into a huge one, so this single test
    // covers both ends; nothing is switched then.
    if (index >= layouts().size()) return;
    // Same order as Obj. The entries point at the references, so an object is resolved only when
    // the row names it.
    const std::array<engine::Ref<engine::GameObject> *, kCount> objects = {
        &landControlPanel, &landClearObject, &landUndoObject, &landSpinObject, &landRebetPanel,
        &landRebetButtonObject, &landDoubleObject, &landRebetSpinObject, &portControlPanel, &portClearObject,
        &portUndoObject, &portSpinObject, &portRebetPanel, &portRebetButtonObject, &portDoubleObject,
        &portRebetSpinObject};
    for (auto [obj, how] : layouts()[index].sets) {
        engine::GameObject *go = objects[obj]->get();
        // An unassigned object is skipped and the rest of the row still applies.
        if (!go) continue;
        switch (how) {
        case Keep: break;
        case Show: go->setActive(true); break;
        case Hide: go->setActive(false); break;
        case S: go->setActive(isSpinCompleted); break;
        case NotS: go->setActive(!isSpinCompleted); break;
        case L: go->setActive(isLandScapeMode); break;
        case NotL: go->setActive(!isLandScapeMode); break;
        // Asked again on each call, so a brand or state set later takes effect with the next
        // layout that has this step.
        case DoubleOffered: go->setActive(IsDoubleOffered()); break;
        }
    }
}

ENGINE_REGISTER_COMPONENT(OrientationChangeHelper, "OrientationChangeHelper") {
    t.field("landControlPanel", &OrientationChangeHelper::landControlPanel);
    t.field("landClearObject", &OrientationChangeHelper::landClearObject);
    t.field("landUndoObject", &OrientationChangeHelper::landUndoObject);
    t.field("landSpinObject", &OrientationChangeHelper::landSpinObject);
    t.field("landRebetPanel", &OrientationChangeHelper::landRebetPanel);
    t.field("landRebetButtonObject", &OrientationChangeHelper::landRebetButtonObject);
    t.field("landDoubleObject", &OrientationChangeHelper::landDoubleObject);
    t.field("landRebetSpinObject", &OrientationChangeHelper::landRebetSpinObject);
    t.field("portControlPanel", &OrientationChangeHelper::portControlPanel);
    t.field("portClearObject", &OrientationChangeHelper::portClearObject);
    t.field("portUndoObject", &OrientationChangeHelper::portUndoObject);
    t.field("portSpinObject", &OrientationChangeHelper::portSpinObject);
    t.field("portRebetPanel", &OrientationChangeHelper::portRebetPanel);
    t.field("portRebetButtonObject", &OrientationChangeHelper::portRebetButtonObject);
    t.field("portDoubleObject", &OrientationChangeHelper::portDoubleObject);
    t.field("portRebetSpinObject", &OrientationChangeHelper::portRebetSpinObject);
}
