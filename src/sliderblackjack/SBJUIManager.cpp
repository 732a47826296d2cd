/*
 * Draws the slider blackjack table held by SBJBlackJackManager and passes button presses back to
 * it. Once a frame lateUpdate hands the table to SBJUIManager::Show, which brings texts, buttons,
 * pop-ups and hands into line with it, then empties the table's queues of flights and banners.
 * Show can run on an unchanged table because the view remembers what it last drew (shownIds_,
 * shownBet_, shownChips_, shownInsurance_, zoomShown_, panShown_) and starts work or motion on a
 * difference. Game rules stay in the manager: button handlers punch the button at most and forward
 * the call. The asset mapper loads card faces and prefab, and the registrations at the end expose
 * fields and handlers to the engine by name.
 */
#include "sliderblackjack/SBJUIManager.h"

#include <algorithm>
#include <utility>

#include "blackjack/records/BJConstants.h"
#include "blackjack/records/BJOptionId.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/MoneyText.h"
#include "engine/tween/TweenManager.h"
#include "services/ErrorUIHandler.h"

namespace {

// The current screen: set by awake or found by Instance, and dropped in onDestroy. It is a Ref, so
// it is tested before use.
engine::Ref<SBJUIManager> g_screen;

// Scale of uiPanelTransform while the table is zoomed in; zoomed out it is 1.
constexpr float kZoom = 1.46f;
// Sideways distance of each split hand from the middle, and so also the distance the table pans to
// centre one of them.
constexpr float kPan = 220;
// Rise from one chip to the next in a stack: the fourth chip sits at y = 21.
constexpr float kChipStep = 7;
constexpr std::size_t kMaxStackChips = 40;   // a stake of any size stays a drawable stack
// Each card lies this far right of and above the one before, so the third card (k = 2) rests at
// (80, 30).
const engine::Vector3 kCardOffset{40, 15, 0};

// The table lists visible buttons by the integer value of their option id; an id that is absent
// means hidden.
bool shown(const SBJTable &t, BJOptionId id) { return t.shownButtons.count(static_cast<std::int32_t>(id)) > 0; }

// Show calls this each frame, so it writes only on a change and accepts an empty reference.
void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get(); g && g->activeSelf() != on)
        g->setActive(on);
}

// Same rule as setActive: text that already matches is not assigned again.
void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *x = t.get(); x && x->text != s)
        x->text = s;
}

// A colour without a case of its own falls back to white.
engine::Color colourOf(SBJColour c) {
    switch (c) {
    case SBJColour::Red: return {0.9f, 0.2f, 0.2f, 1};
    case SBJColour::Green: return {0.3f, 0.9f, 0.35f, 1};
    case SBJColour::Blue: return {0.35f, 0.6f, 1, 1};
    default: return engine::Color::white();
    }
}

// Null when the root, the path or the Text component is missing, so callers can test one pointer.
engine::ui::Text *textAt(engine::GameObject *root, std::string_view path) {
    auto *o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<engine::ui::Text>() : nullptr;
}

// A jump in the object's parent's space to a world point, so a table that pans or zooms meanwhile
// carries the flight along.
engine::TweenPtr jumpTo(engine::GameObject *o, engine::Vector3 world, float seconds) {
    // The target is converted once, at the start of the flight. An object without a parent uses
    // the world point as it is. Place the object at its start before calling this, since the jump
    // runs from where it stands.
    auto *parent = o->parent();
    const engine::Vector3 local = parent ? parent->transform().inverseTransformPoint(world) : world;
    return engine::tween::localJump(o->transform(), local, 10, 1, seconds);
}

// The chip can go before it lands, for instance when Restack empties its parent, so the callback
// looks it up again and leaves one that is already being destroyed.
void destroyOnLanding(const engine::TweenPtr &t, engine::GameObject *o) {
    t->onComplete([ref = engine::Ref<engine::GameObject>(o)] {
        if (auto *x = ref.get(); x && !x->isDestroying())
            engine::destroy(x);
    });
}

// Path version of setActive, for children of pop-ups that have no field of their own; a missing
// path is ignored.
void activeAt(engine::GameObject *root, std::string_view path, bool on) {
    if (auto *o = root ? root->find(path) : nullptr; o && o->activeSelf() != on)
        o->setActive(on);
}

} // namespace

// ---- pure rules ----

std::vector<std::pair<std::int64_t, std::int32_t>> SBJChipStack(std::int64_t cents, bool slider) {
    // Greedy split, largest value first, into (denomination, face index) pairs from the bottom of
    // the stack up. 37550 gives three 10000 chips, then 5000, 2500 and 50. The slider game changes
    // just the face of the 10000 chip, 4 instead of 3. Entries must stay in falling order, or
    // small chips would use up the amount first.
    struct Band { std::int64_t from, denomination; std::int32_t face; };
    const Band bands[] = {{250000, 250000, 4}, {100000, 100000, 4}, {50000, 50000, 4}, {10000, 10000, slider ? 4 : 3},
                          {5000, 5000, 3},     {2500, 2500, 2},     {1000, 1000, 1},   {500, 500, 1},
                          {100, 100, 0},       {50, 50, 0},         {10, 10, 0}};
    std::vector<std::pair<std::int64_t, std::int32_t>> out;
    for (const Band &b : bands)
        while (cents >= b.from && out.size() < kMaxStackChips) {
            // The size limit is tested before each push, so an amount needing more than 40 chips
            // is cut off: the stack is a picture, not a sum to read back.
            out.emplace_back(b.denomination, b.face);
            cents -= b.denomination;
        }
    // A remainder under 10 cents is dropped, and zero or a negative amount gives an empty stack.
    return out;
}

// Index of the panel chip that an undone chip flies back to. -1 means no such chip, as for 1000,
// and FlyChips then sends it off the bottom of the screen.
std::int32_t SBJUndoTarget(std::int64_t cents, bool slider) {
    switch (cents) {
    case 50:
    case 100: return 0;
    case 500: return 1;
    case 2500: return 2;
    case 5000: return 3;
    case 10000: return slider ? 4 : 3;
    case 50000: return 4;
    default: return -1;
    }
}

// Balance between width and height for the canvas scaler. Widths are matched exactly, and an open
// help page matters at 960 alone; 961 already gets 0.4.
float SBJCanvasMatch(int width, bool helpOpen) {
    if (width == 960)
        return helpOpen ? 0.3f : 0.45f;
    if (width == 1108)
        return 0;
    return 0.4f;
}

// ---- loader ----

void SBJAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

// A short card sheet is logged but does not stop loading: SBJHand::Show checks each id against the
// real number of faces and hides the face of a card beyond it.
void SBJAssetMapper::LoadAssetsFromBundle() {
    cards = GetSpritesFromBundle(cardsSpriteSheetName);
    if (cards.size() < static_cast<std::size_t>(BJConstants::CARD_COUNT))
        engine::Log::warning("slider blackjack: the card sheet has " + std::to_string(cards.size()) + " faces");
    gamePrefab = GetPrefabFromBundle(prefabName);
}

// The base call has to come first, as the lines below use the instantiatedGamePrefab it leaves
// behind.
void SBJAssetMapper::LoadGamePrefab() {
    AssetMapper::LoadGamePrefab();
    // The table is reached by its own name ("Canvas"), not as a clone.
    if (auto *table = instantiatedGamePrefab.get(); table && gamePrefab)
        table->setName(gamePrefab->tree().value("name", table->name()));
    // Gives the screen a direct link to this mapper, so CardFaces need not search for it.
    if (auto *ui = SBJUIManager::Instance())
        ui->assetMapper = this;
}

// ---- chips ----

void SBJChip::ChipButtonAction() {
    // The chip is known by its place among its siblings, so the order of children under the chip
    // panel decides which index reaches the manager.
    auto *m = SBJBlackJackManager::Instance();
    auto *parent = gameObject()->parent();
    if (!m || !parent)
        return;
    m->ChipButtonAction(gameObject()->siblingIndex());
}

void SBJChip::UpdateText(const std::string &text) { setText(chipAmountText, text); }

// ---- result banner ----

void SBJGamePopUp::ShowPopUpOfTypeWithText(SBPopUpType popupType, const std::string &text) {
    // Opens the banner sideways, holds it and removes it. It takes 0.05 + 0.5 s to open, waits 1.5
    // s and closes in 0.5 s, about 2.55 s in all.
    type = popupType;
    // A bust has its own background; blackjack and push share the other one.
    setActive(bustedBg, popupType == SBPopUpType::kBusted);
    setActive(BjBg, popupType != SBPopUpType::kBusted);
    setText(popupText, text);
    // Starts with no width, so the first tween unfolds it from the middle line.
    transform().setLocalScale({0, 1, 1});
    // The banner hangs under a hand, which may be destroyed while a tween waits. Both callbacks
    // therefore go through this reference rather than a bare this.
    engine::Ref<SBJGamePopUp> self(this);
    engine::tween::scaleX(transform(), 1, 0.5f)->setDelay(0.05f).onComplete([self] {
        auto *p = self.get();
        if (!p)
            return;
        // Chained from the first tween's completion, so the hold time counts from the fully open
        // banner.
        engine::tween::scaleX(p->transform(), 0.1f, 0.5f)->setDelay(1.5f).onComplete([self] {
            if (auto *q = self.get())
                engine::destroy(q->gameObject());
        });
    });
}

// ---- hands ----

void SBJHand::ClearCards() {
    // Empties the hand for new use, above all a fresh clone made by ShowSplitHand.
    for (auto &c : cards_)
        if (auto *o = c.get())
            engine::destroy(o);
    cards_.clear();
    // Forgetting the drawn ids along with the cards makes the next Show with any cards build them
    // anew.
    shownIds_.clear();
    // Cards can lie in the layout without being in cards_, as when a hand is cloned with its cards
    // on the table, so the children are removed too.
    if (auto *layout = cardLayout.get())
        for (auto &child : layout->children())
            engine::destroy(child.get());
}

// Rebuilds one chip stack when its amount differs from shownCents, which belongs to that stack.
// With no parent it returns before recording the amount, so the stack is still drawn once a parent
// exists.
void SBJHand::Restack(engine::GameObject *parent, std::int64_t cents, std::int64_t &shownCents, SBJUIManager &ui) {
    if (!parent || cents == shownCents)
        return;
    shownCents = cents;
    // Everything under the parent goes, including chips that a flight moved there. This is how
    // chips brought over by DealerChipsToPlayer merge into the redrawn stack.
    for (auto &child : parent->children())
        engine::destroy(child.get());
    const auto *m = ui.Manager();
    float y = 0;
    for (auto [denomination, face] : SBJChipStack(cents, m && m->table.IsSliderBlackJack)) {
        auto *chip = ui.CreateNewChip(denomination, parent, face);
        if (!chip)
            break;
        chip->setName("stack coin" + std::to_string(denomination));
        chip->transform().setAnchoredPosition({0, y});
        y += kChipStep;
    }
}

// Brings this hand's view into line with its data. Cards are touched when the id list differs from
// the last one drawn; badges and stacks are compared separately.
void SBJHand::Show(const SBJHandData &hand, SBJUIManager &ui) {
    const auto *m = ui.Manager();
    if (!m)
        return;
    if (hand.cards != shownIds_) {
        auto *layout = cardLayout.get();
        const auto &faces = ui.CardFaces();
        // Surplus cards leave from the end. An empty list, as between rounds, removes them all.
        while (cards_.size() > hand.cards.size()) {
            if (auto *o = cards_.back().get())
                engine::destroy(o);
            cards_.pop_back();
        }
        // The loop covers old cards as well as new ones, so a card whose id changes gets its new
        // face where it lies, without being dealt again.
        for (std::size_t k = 0; k < hand.cards.size() && layout && ui.cardPrefab; ++k) {
            if (k >= cards_.size()) {
                auto *card = engine::instantiate(*ui.cardPrefab, layout);
                if (!card)
                    break;
                const engine::Vector3 slot{kCardOffset.x * float(k), kCardOffset.y * float(k), 0};
                // A new card starts 260 above its slot and drops into place.
                card->transform().setLocalPosition({slot.x, slot.y + 260, 0});
                engine::tween::localMove(card->transform(), slot, 0.25f);
                cards_.emplace_back(card);
            }
            auto *card = cards_[k].get();
            // The card object may have been destroyed elsewhere; its entry stays so that later
            // cards keep their index.
            if (!card)
                continue;
            const std::int32_t id = hand.cards[k];
            auto *face = card->find("CardFace");
            // A negative id, or one beyond the sheet, counts as unknown: CardFace is hidden and
            // the card keeps the name it had.
            const bool known = id >= 0 && static_cast<std::size_t>(id) < faces.size();
            if (known)
                card->setName(std::to_string(id));
            if (face) {
                face->setActive(known);
                if (auto *img = face->getComponent<engine::ui::Image>(); img && known)
                    img->sprite = faces[static_cast<std::size_t>(id)];
            }
        }
        // Recorded after the whole pass, so the next frame with the same cards skips it.
        shownIds_ = hand.cards;
    }
    setActive(sumBadge, !hand.totalText.empty());
    setText(sumText, hand.totalText);
    if (auto *t = sumText.get())
        t->color = colourOf(hand.totalColour);
    // A landed win chip: the stake shows the win.
    const std::int64_t stake = hand.winShown > 0 ? hand.winShown : hand.betAmount;
    // The text sits in a badge, its parent object, which appears only for a stake above zero. With
    // a bet of 1000 and a landed win of 2000, text and stack both show 2000, not 3000.
    if (auto *t = betAmountText.get()) {
        if (auto *p = t->gameObject()->parent(); p && p->activeSelf() != (stake > 0))
            p->setActive(stake > 0);
        setText(betAmountText, stake > 0 ? m->GetBetText(stake) : "");
    }
    if (auto *t = perfectPairBetAmtTxt.get()) {
        if (auto *p = t->gameObject()->parent(); p && p->activeSelf() != (hand.perfectBetAmount > 0))
            p->setActive(hand.perfectBetAmount > 0);
        setText(perfectPairBetAmtTxt, hand.perfectBetAmount > 0 ? m->GetBetText(hand.perfectBetAmount) : "");
    }
    // Main and pair stakes keep separate remembered amounts, so a change in one leaves the other
    // stack alone.
    Restack(coinLayout.get(), stake, shownBet_, ui);
    Restack(perfectBetReffPos.get(), hand.perfectBetAmount, shownPair_, ui);
}

// ---- the screen ----

SBJUIManager *SBJUIManager::Instance() {
    // Covers calls made before awake has run. If the scene has no such object the result is null,
    // and the next call searches again.
    if (!g_screen)
        g_screen = engine::findObjectOfType<SBJUIManager>();
    return g_screen.get();
}

SBJBlackJackManager *SBJUIManager::Manager() const { return SBJBlackJackManager::Instance(); }

const std::vector<std::shared_ptr<engine::Sprite>> &SBJUIManager::CardFaces() const {
    // Returned by reference when no mapper is found, so it must outlive the call; hence static.
    static const std::vector<std::shared_ptr<engine::Sprite>> none;
    // Uses the mapper handed over by LoadGamePrefab first, then the shared loader if it is of this
    // game's type.
    if (auto *a = assetMapper.get())
        return a->cards;
    if (auto *a = dynamic_cast<SBJAssetMapper *>(AssetMapper::Instance()))
        return a->cards;
    return none;
}

void SBJUIManager::awake() { g_screen = this; }

// Another screen may have registered itself since, so the reference is cleared only if it still
// points here.
void SBJUIManager::onDestroy() {
    if (g_screen.get() == this)
        g_screen.reset();
}

void SBJUIManager::start() {
    // Markers for the screen edges, where chips enter and leave. Either may be missing: Fly then
    // destroys its chip at once, and StartFlight skips the flight.
    screenTop_ = engine::GameObject::findByName("ScreenTopPosition");
    screenBottom_ = engine::GameObject::findByName("ScreenBottomPosition");
    if (auto *panel = chipPanelTransform.get()) {
        // Slides in from 420 below its place.
        auto p = panel->transform().anchoredPosition();
        panel->transform().setAnchoredPosition({p.x, p.y - 420});
        engine::tween::anchorPosY(panel->transform(), p.y, 0.5f);
    }
}

void SBJUIManager::update() {
    // Recomputes the scaler only when the screen width changes.
    if (engine::Screen::width() != lastWidth_)
        SetCanvasScalerMatch();
}

void SBJUIManager::SetCanvasScalerMatch() {
    lastWidth_ = engine::Screen::width();
    if (auto *s = canvasScaler.get())
        s->matchWidthOrHeight = SBJCanvasMatch(lastWidth_, isHelpPageEnabled);
}

// Opening help leaves the width as it was, so update would not notice; the match is recomputed
// here directly.
void SBJUIManager::OnHelpButtonAction(bool open) {
    isHelpPageEnabled = open;
    SetCanvasScalerMatch();
}

void SBJUIManager::lateUpdate() {
    auto *m = Manager();
    if (!m)
        return;
    // Show goes first, so a split hand created in this frame already has its view when flights and
    // banners for seat 11 look for it.
    Show(m->table);
    // Swapping the list for an empty one starts each flight once and keeps the loop independent of
    // the table's own list.
    for (const SBJFlight &f : std::exchange(m->table.flights, {}))
        StartFlight(f);
    // A banner whose seat has no hand view is dropped, not kept for a later frame.
    for (const SBJBanner &b : std::exchange(m->table.banners, {}))
        if (auto *h = HandView(b.seatNumber))
            ShowPopUp(b.type, b.text, h->gameObject());
}

// Seat numbers used by the table: 0 dealer, 1 player, 11 split hand. Others, and 11 while nothing
// is split, give null.
SBJHand *SBJUIManager::HandView(std::int32_t seat) const {
    if (seat == 0)
        return dealerHand.get();
    if (seat == 1)
        return mainHand.get();
    return seat == 11 ? splitHand_.get() : nullptr;
}

// Builds a loose stack under one new object, so that a single jump moves all its chips. The caller
// has to remove it; StartFlight does so on landing.
engine::GameObject *SBJUIManager::ChipStack(engine::GameObject *parent, std::int64_t cents) {
    if (!parent)
        return nullptr;
    auto *stack = engine::GameObject::create("chipStack", parent);
    if (!stack)
        return nullptr;
    float y = 0;
    const auto *m = Manager();
    for (auto [denomination, face] : SBJChipStack(cents, m && m->table.IsSliderBlackJack))
        if (auto *chip = CreateNewChip(denomination, stack, face)) {
            chip->setName("stack coin" + std::to_string(denomination));
            chip->transform().setAnchoredPosition({0, y});
            y += kChipStep;
        }
    return stack;
}

// Starts the chip motion for one queued event. It is decoration: no stake changes here, and a
// flight whose hand or marker is missing is left out.
void SBJUIManager::StartFlight(const SBJFlight &f) {
    using K = SBJFlight::Kind;
    constexpr float kJump = 0.5f;
    SBJHand *hand = HandView(f.seatNumber);
    SBJHand *dealer = dealerHand.get();
    auto *dealerCards = dealer ? dealer->cardLayout.get() : nullptr;
    auto *holder = insuranceBetHolder.get();
    // Returns a copy of the child list, because reparenting a chip during the loop would change
    // the list being walked. Chips already being destroyed are left out.
    const auto children = [](engine::GameObject *parent) {
        std::vector<engine::GameObject *> out;
        if (parent)
            for (auto &c : parent->children())
                if (!c->isDestroying())
                    out.push_back(c.get());
        return out;
    };
    // A stack made under parent, put at from, jumping to the world point to and gone when it lands.
    const auto stackFlight = [&](engine::GameObject *parent, engine::GameObject *from, engine::GameObject *to) {
        auto *stack = from && to ? ChipStack(parent, f.cents) : nullptr;
        if (!stack)
            return;
        stack->transform().setPosition(from->transform().position());
        destroyOnLanding(jumpTo(stack, to->transform().position(), kJump), stack);
    };
    // Each chip under parent jumps to the world point of to and is gone when it lands.
    const auto chipsAway = [&](engine::GameObject *parent, engine::GameObject *to) {
        // Without a destination the chips stay where they are.
        if (!to)
            return;
        for (auto *chip : children(parent))
            destroyOnLanding(jumpTo(chip, to->transform().position(), kJump), chip);
    };
    switch (f.kind) {
    case K::WinChipToHand: {
        // One chip stands for the whole win, labelled with the full amount and wearing the face of
        // the selected panel chip.
        auto *layout = hand ? hand->coinLayout.get() : nullptr;
        const auto *m = Manager();
        auto *chip = layout && dealerCards ? CreateNewChip(f.cents, layout, m ? m->table.selectedChipId : 0) : nullptr;
        if (!chip)
            break;
        chip->transform().setPosition(dealerCards->transform().position());
        // Landed, it is part of the hand's restacked chips.
        destroyOnLanding(jumpTo(chip, hand->gameObject()->transform().position(), kJump), chip);
        break;
    }
    case K::PairWinToSpot:
        // Parent and target are the same spot, so the stack starts over the dealer's cards and
        // ends at the spot's own origin.
        if (hand)
            stackFlight(hand->perfectBetReffPos.get(), dealerCards, hand->perfectBetReffPos.get());
        break;
    case K::PairChipsToDealer:
        // Moves the chips really lying on the spot. Show has already run this frame, so the stake
        // must still be on the table when this is queued; once it is zero, Restack has cleared the
        // chips.
        if (hand)
            chipsAway(hand->perfectBetReffPos.get(), dealerCards);
        break;
    case K::DealerChipsToPlayer: {
        auto *to = mainHand ? mainHand->coinLayout.get() : nullptr;
        if (!dealer || !to)
            break;
        // They join the player's chips, drawn with them, the stack's shape kept.
        for (auto *chip : children(dealer->coinLayout.get())) {
            // The offset within the old stack must be read before setParent. Reused under the new
            // parent, it keeps the chips' heights, for example 0, 7 and 14.
            const engine::Vector3 offset = chip->transform().localPosition();
            chip->setParent(to, true);
            engine::tween::localMove(chip->transform(), offset, kJump);
        }
        break;
    }
    case K::InsuranceIn:
        // Flies the insurance stake from the bottom edge of the screen to its holder.
        stackFlight(holder, screenBottom_.get(), holder);
        break;
    case K::EvenMoneyOut:
        // Crosses the whole screen, bottom to top; the holder serves just as the parent.
        stackFlight(holder, screenBottom_.get(), screenTop_.get());
        break;
    case K::DealerPairWinToSpot:
        // The dealer's pair win comes from the top edge, which is also its parent while it flies.
        if (dealer)
            stackFlight(screenTop_.get(), screenTop_.get(), dealer->perfectBetReffPos.get());
        break;
    case K::DealerPairChipsAway:
        if (dealer)
            chipsAway(dealer->perfectBetReffPos.get(), screenTop_.get());
        break;
    }
}

// Copies the banner template under a hand, so the banner moves with that hand.
void SBJUIManager::ShowPopUp(SBPopUpType type, const std::string &text, engine::GameObject *parent) {
    auto *original = gamePopUpSBJ.get();
    if (!original || !parent)
        return;
    auto *banner = engine::instantiate(original, parent, false);
    if (!banner)
        return;
    banner->setName("GamePopUp");
    // Placed 40 to the left of the template's own position.
    banner->transform().setLocalPosition(banner->transform().localPosition() + engine::Vector3{-40, 0, 0});
    // The copy is switched on explicitly, so the template itself can stay hidden.
    banner->setActive(true);
    if (auto *popup = banner->getComponent<SBJGamePopUp>())
        popup->ShowPopUpOfTypeWithText(type, text);
}

// Makes a chip with label and face. A null parent means the chip panel, and null comes back
// without a prefab or when the copy fails. The new chip belongs to the caller.
engine::GameObject *SBJUIManager::CreateNewChip(std::int64_t cents, engine::GameObject *parent, std::int32_t face) {
    if (!chipPrefab)
        return nullptr;
    auto *chip = engine::instantiate(*chipPrefab, parent ? parent : chipPanelTransform.get());
    if (!chip)
        return nullptr;
    chip->setName("NewChip__" + std::to_string(cents));
    if (auto *img = textAt(chip, "ChipAmountText"))
        img->text = MoneyText::ChipLabel(cents, false);
    // A face index outside the sheet leaves the prefab's own picture.
    if (auto *o = chip->find("ChipImage"))
        if (auto *img = o->getComponent<engine::ui::Image>(); img && face >= 0 &&
                                                           static_cast<std::size_t>(face) < chipSpriteSheet.size())
            img->sprite = chipSpriteSheet[static_cast<std::size_t>(face)];
    return chip;
}

// Takes over the chip: it is destroyed on landing, or at once when there is no target. The
// target's world position is read at the start, so later movement of the target is not followed.
void SBJUIManager::Fly(engine::GameObject *chip, engine::GameObject *to, float seconds) {
    if (!chip)
        return;
    if (!to) {
        engine::destroy(chip);
        return;
    }
    engine::Ref<engine::GameObject> ref(chip);
    engine::tween::jump(chip->transform(), to->transform().position(), 10, 1, seconds)->onComplete([ref] {
        if (auto *o = ref.get())
            engine::destroy(o);
    });
}

// Works out what the player did by comparing the placed chips with those of the last call: one
// more is a bet, one fewer an undo, none left a clear. Other changes, such as three chips
// appearing at once, get no flight.
void SBJUIManager::FlyChips(const SBJTable &t) {
    // Seat 0 is the dealer and other seats use the main hand; type 0 is the main stake, other
    // types the pair spot.
    const auto spotOf = [&](const SBJChipType &c) -> engine::GameObject * {
        SBJHand *h = c.seatNumber == 0 ? dealerHand.get() : mainHand.get();
        if (!h)
            return nullptr;
        return c.type == 0 ? h->coinLayout.get() : h->perfectBetReffPos.get();
    };
    // Checks the range, since the selected id or undo target may name no panel chip.
    const auto panelChip = [&](std::int32_t i) -> engine::GameObject * {
        if (i < 0 || static_cast<std::size_t>(i) >= allChipList.size())
            return nullptr;
        auto *c = allChipList[static_cast<std::size_t>(i)].get();
        return c ? c->gameObject() : nullptr;
    };
    const auto &now = t.placedChips;
    // A bet must keep the old chips as an exact prefix: 500, 2500 followed by 500, 2500, 500
    // counts, while a replaced list of the same new length does not.
    const bool grew = now.size() == shownChips_.size() + 1 &&
                      std::equal(shownChips_.begin(), shownChips_.end(), now.begin(), [](auto &a, auto &b) {
                          return a.amount == b.amount && a.type == b.type && a.seatNumber == b.seatNumber;
                      });
    auto *canvas = gameObject();
    if (grew) {
        // A chip flies from the selected panel chip onto its spot.
        auto *from = panelChip(t.selectedChipId);
        if (auto *chip = from ? CreateNewChip(now.back().amount, canvas, t.selectedChipId) : nullptr) {
            chip->transform().setPosition(from->transform().position());
            Fly(chip, spotOf(now.back()), 0.35f);
        }
    } else if (now.size() + 1 == shownChips_.size()) {
        // Undo: the chip goes back to the panel chip of its value.
        const SBJChipType &c = shownChips_.back();
        auto *spot = spotOf(c);
        // A 2500 chip returns to panel chip 2. A 1000 chip gives -1, so it is drawn with face 0
        // and leaves by the bottom. Clearing a single placed chip also ends up in this branch, as
        // it too is one fewer.
        const std::int32_t target = SBJUndoTarget(c.amount, t.IsSliderBlackJack);
        if (auto *chip = spot ? CreateNewChip(c.amount, canvas, std::max(target, 0)) : nullptr) {
            chip->transform().setPosition(spot->transform().position());
            Fly(chip, target >= 0 ? panelChip(target) : screenBottom_.get(), 0.5f);
        }
    } else if (now.empty() && !shownChips_.empty()) {
        // Cleared: the stakes leave by the bottom of the screen.
        for (const SBJChipType &c : shownChips_) {
            auto *spot = spotOf(c);
            if (auto *chip = spot ? CreateNewChip(c.amount, canvas, 0) : nullptr) {
                chip->transform().setPosition(spot->transform().position());
                Fly(chip, screenBottom_.get(), 0.5f);
            }
        }
    }
    // Stored last, because the undo and clear branches still read the old list.
    shownChips_ = now;
}

// Creates the second hand when the table first has one, removes it when the table no longer does,
// and fills it in between.
void SBJUIManager::ShowSplitHand(const SBJTable &t) {
    auto *main = mainHand.get();
    if (!main)
        return;
    if (t.splitHand && !splitHand_ && handRoot) {
        // The clone of the player's hand, child 2 of the hands.
        auto *clone = engine::instantiate(main->gameObject(), handRoot.get());
        if (clone) {
            clone->setName("SplitHand");
            splitHand_ = clone->getComponent<SBJHand>();
            // The clone brings copies of the main hand's cards, which must go before its own are
            // dealt.
            if (auto *h = splitHand_.get())
                h->ClearCards();
            // The hands part to x = -220 and x = 220, and their bet buttons are hidden while the
            // split lasts.
            engine::tween::anchorPosX(main->gameObject()->transform(), -kPan, 0.5f);
            engine::tween::anchorPosX(clone->transform(), kPan, 0.5f);
            setActive(main->betButtonGO, false);
            if (auto *h = splitHand_.get())
                setActive(h->betButtonGO, false);
        }
    } else if (!t.splitHand && splitHand_) {
        if (auto *h = splitHand_.get())
            engine::destroy(h->gameObject());
        splitHand_.reset();
        // Puts the main hand back in the middle at once, without a tween, and keeps its height.
        main->gameObject()->transform().setAnchoredPosition({0, main->gameObject()->transform().anchoredPosition().y});
        setActive(main->betButtonGO, true);
    }
    // Runs after the creation above, so a new split hand shows its cards in the same frame.
    if (auto *h = splitHand_.get(); h && t.splitHand)
        h->Show(*t.splitHand, *this);
}

// Draws the whole table state. It is called each frame, so anything added here must either compare
// before writing or remember what it last showed; a tween started without such a guard would
// restart on each frame.
void SBJUIManager::Show(const SBJTable &t) {
    setText(hudBalanceText, t.hudBalanceText);
    setText(hudBetText, t.hudBetText);
    setText(hudWinText, t.winText);
    setText(minBetText, t.minBetText);
    setText(maxBetText, t.maxBetText);
    setText(resultText, t.resultText);
    if (auto *r = resultText.get())
        r->color = colourOf(t.resultColour);

    for (std::size_t i = 0; i < allChipList.size(); ++i) {
        auto *chip = allChipList[i].get();
        if (!chip)
            continue;
        // Panel chips beyond the number of values on offer are hidden.
        setActive(engine::Ref<engine::GameObject>(chip->gameObject()), i < t.chipValues.size());
        if (i < t.chipLabels.size())
            chip->UpdateText(t.chipLabels[i]);
        // The glow follows the selected index, so a negative id lights no chip.
        setActive(chip->glowObject, static_cast<std::int32_t>(i) == t.selectedChipId);
    }

    setActive(dealButton, shown(t, BJOptionId::Deal));
    setActive(clearButton, shown(t, BJOptionId::ClearBets));
    setActive(undoButton, shown(t, BJOptionId::Undo));
    // Split also needs that there is no second hand yet, whatever the button set says.
    const bool hit = shown(t, BJOptionId::Hit), stand = shown(t, BJOptionId::Stand),
               dbl = shown(t, BJOptionId::Double), split = shown(t, BJOptionId::Split) && !t.splitHand;
    setActive(hitButton, hit);
    setActive(standButton, stand);
    setActive(doubleButton, dbl);
    setActive(splitButton, split);
    // The panel appears only while at least one of its four buttons does.
    setActive(actionPanel, hit || stand || dbl || split);
    setActive(rebetPanelTransform, t.resultPanelOpen);

    using P = SBJInGamePopUpType;
    const P type = t.popup.type;
    // Hit and stand confirmations show Yes and No; other alerts show OK. Insufficient funds has a
    // window of its own and is not an alert.
    const bool confirm = type == P::HitConfirm || type == P::StandConfirm;
    const bool alert = type != P::None && type != P::Insufficient;
    setActive(alertPopUp, alert);
    // The text changes only while the alert is open, so a closing alert is not blanked.
    if (auto *a = alertPopUp.get(); a && alert) {
        if (auto *x = textAt(a, "Panel/Text"); x && x->text != t.popup.text)
            x->text = t.popup.text;
        activeAt(a, "Panel/Buttons/OkButton", !confirm);
        activeAt(a, "Panel/Buttons/YesButton", confirm);
        activeAt(a, "Panel/Buttons/NoButton", confirm);
    }
    setActive(insufficientPopUp, type == P::Insufficient);
    if (auto *a = insufficientPopUp.get(); a && type == P::Insufficient)
        if (auto *x = textAt(a, "Panel/DescriptionText"); x && x->text != t.popup.text)
            x->text = t.popup.text;

    using O = SBJTable::Offer;
    // The outer window opens for either offer, and one of the two inner panels fills it.
    setActive(offerPopUp, t.openOffer != O::None);
    setActive(insurancePopUp, t.openOffer == O::Insurance);
    setActive(evenMoneyPopUp, t.openOffer == O::EvenMoney);
    if (auto *badge = insuranceAmountText.get()) {
        if (auto *p = badge->gameObject()->parent(); p && p->activeSelf() != (t.insuranceBetAmount > 0))
            p->setActive(t.insuranceBetAmount > 0);
        // Needs a live manager, which lateUpdate has checked before calling Show.
        setText(insuranceAmountText, t.insuranceBetAmount > 0 ? Manager()->GetBetText(t.insuranceBetAmount) : "");
    }
    // Acts once per change of the insurance stake; shownInsurance_ is updated at the end of the
    // block.
    if (auto *holder = insuranceBetHolder.get(); holder && t.insuranceBetAmount != shownInsurance_) {
        // At zero the chips lying in the holder are sent off rather than deleted, and each is
        // destroyed when its jump ends.
        if (t.insuranceBetAmount == 0) {
            // Settled: the chips leave, towards the dealer for a dealer 21, else back to the player.
            for (auto &child : holder->children())
                if (auto *chip = child.get()) {
                    engine::Ref<engine::GameObject> ref(chip);
                    engine::tween::jump(chip->transform(), {0, t.insuranceFlightY, 0}, 10, 1, 0.5f)->onComplete([ref] {
                        if (auto *o = ref.get())
                            engine::destroy(o);
                    });
                }
        } else {
            // A new amount replaces the old chips outright, with no flight from here.
            for (auto &child : holder->children())
                engine::destroy(child.get());
            float y = 0;
            for (auto [denomination, face] : SBJChipStack(t.insuranceBetAmount, t.IsSliderBlackJack))
                if (auto *chip = CreateNewChip(denomination, holder, face)) {
                    chip->transform().setAnchoredPosition({0, y});
                    y += kChipStep;
                }
        }
        shownInsurance_ = t.insuranceBetAmount;
    }
    // glowingLabel picks one of four effects, 1 to 4; another value turns them all off.
    setActive(redBlackPairAnimator, t.glowingLabel == 1);
    setActive(coloredPairAnimator, t.glowingLabel == 2);
    setActive(perfectPairAnimator, t.glowingLabel == 3);
    setActive(dealerPairAnimator, t.glowingLabel == 4);

    if (auto *img = soundImage.get()) {
        auto &want = t.isSoundEnabled ? soundEnabledSprite : soundDisabledSprite;
        // A missing sprite leaves the current picture in place.
        if (want && img->sprite != want)
            img->sprite = want;
    }

    if (auto *panel = uiPanelTransform.get(); panel && t.zoomedIn != zoomShown_) {
        zoomShown_ = t.zoomedIn;
        // A zoom still running is stopped first, or two scale tweens would pull at the same panel.
        engine::tweens().kill(panel->transform());
        const float s = t.zoomedIn ? kZoom : 1.0f;
        engine::tween::scale(panel->transform(), engine::Vector3{s, s, 1}, 0.5f);
    }
    // The table centres the hand in turn: +220 for the split main hand, -220 for its clone.
    const bool dealerTurn = t.splitHand && (t.currentHand == SBJTable::Current::None) ;
    // Middle for an unsplit table, the dealer's turn and the result panel. Otherwise the pan
    // cancels the hand's own offset: the main hand stands at -220, so +220 brings it to 0.
    const float pan = !t.splitHand || dealerTurn || t.resultPanelOpen ? 0.f : (t.panTowardsSplit ? -kPan : kPan);
    if (auto *panel = moveablePanel.get(); panel && pan != panShown_) {
        panShown_ = pan;
        engine::tween::anchorPosX(panel->transform(), pan, 0.25f);
        // The action panel shifts the opposite way to offset the pan.
        if (auto *a = actionPanel.get())
            engine::tween::anchorPosX(a->transform(), -pan, 0.25f);
    }

    // Both standing hands are updated before ShowSplitHand, which may clone the main one.
    if (auto *h = dealerHand.get())
        h->Show(t.dealerHand, *this);
    if (auto *h = mainHand.get())
        h->Show(t.mainHand, *this);
    ShowSplitHand(t);
    // Comes last, when the hands and the stakes on them are up to date.
    FlyChips(t);
}

void SBJUIManager::ShowErrorDialog(const OrderedJson &errorData, const std::string &currencySymbol,
                                   std::function<void()> dismissed) {
    // Uses this object if it carries the table's name, otherwise looks for the object of that
    // name.
    auto *canvas = gameObject()->name() == "Canvas" ? gameObject() : engine::GameObject::findByName("Canvas");
    // With no prefab or canvas the error is only logged, and dismissed is not called.
    if (!errorMessagePopup || !canvas) {
        engine::Log::warning("slider blackjack: no error dialog to open");
        return;
    }
    auto *dialog = engine::instantiate(*errorMessagePopup, canvas);
    if (!dialog)
        return;
    dialog->transform().setAnchoredPosition({0, 0});
    // Takes the name stored in the prefab instead of the copy's own.
    dialog->setName(errorMessagePopup->tree().value("name", dialog->name()));
    auto *handler = dialog->getComponent<ErrorUIHandler>();
    // The handler may sit on a child of the dialog rather than on its root.
    if (!handler)
        handler = dialog->getComponentInChildren<ErrorUIHandler>(true);
    if (handler)
        handler->SetErrorMessageData(errorData, currencySymbol, std::move(dismissed));
}

// ---- buttons ----

void SBJUIManager::Punch(const engine::Ref<engine::GameObject> &button) {
    // Short press feedback on the button, independent of whether the manager accepts the action.
    if (auto *b = button.get())
        engine::tween::punchScale(b->transform(), {0.1f, 0.1f, 0.1f}, 0.1f, 10, 1);
}

// Calls the manager if there is one, otherwise does nothing. It expands to a bare if without a
// closing semicolon, so use it as a complete statement and never directly before an else.
#define SBJ_CALL(expr)                                                                                         \
    if (auto *m = Manager())                                                                                   \
    m->expr

// The three bet spots share one manager call and differ in the spot passed.
void SBJUIManager::BetMain() { SBJ_CALL(BetButtonAction(SBJBlackJackManager::Spot::Main)); }
void SBJUIManager::BetPair() { SBJ_CALL(BetButtonAction(SBJBlackJackManager::Spot::Pair)); }
void SBJUIManager::BetDealerPair() { SBJ_CALL(BetButtonAction(SBJBlackJackManager::Spot::DealerPair)); }
void SBJUIManager::Deal() {
    Punch(dealButton);
    SBJ_CALL(DealButton());
}
void SBJUIManager::Clear() {
    Punch(clearButton);
    SBJ_CALL(ClearButton());
}
void SBJUIManager::Undo() {
    Punch(undoButton);
    SBJ_CALL(UndoAction());
}
void SBJUIManager::Hit() {
    Punch(hitButton);
    SBJ_CALL(HitButton());
}
void SBJUIManager::Stand() {
    Punch(standButton);
    SBJ_CALL(StandButton());
}
void SBJUIManager::Double() {
    Punch(doubleButton);
    SBJ_CALL(DoubleBetAndStandAction());
}
void SBJUIManager::Split() {
    Punch(splitButton);
    SBJ_CALL(SplitAction());
}
// From here on the handlers forward without a punch.
void SBJUIManager::RebetAndDeal() { SBJ_CALL(RebetAndDealButtonAction()); }
void SBJUIManager::DoubleAndDeal() { SBJ_CALL(DoubleAndDealAction()); }
void SBJUIManager::NewStake() { SBJ_CALL(NewStakeButtonAction()); }
void SBJUIManager::AlertOk() { SBJ_CALL(AlertOk()); }
void SBJUIManager::AlertYes() { SBJ_CALL(AlertYes()); }
void SBJUIManager::AlertNo() { SBJ_CALL(AlertNo()); }
void SBJUIManager::FundsDeposit() { SBJ_CALL(FundsDeposit()); }
void SBJUIManager::FundsNo() { SBJ_CALL(FundsNo()); }
void SBJUIManager::SoundButtonAction() { SBJ_CALL(SoundButtonAction()); }
void SBJUIManager::infoButtonPressedAction() { SBJ_CALL(infoButtonPressedAction()); }
// One pair of buttons serves both offers, so the open offer decides the call. Anything but
// Insurance is answered as even money, which relies on an offer being open.
void SBJUIManager::OfferYes() {
    auto *m = Manager();
    if (!m)
        return;
    if (m->table.openOffer == SBJTable::Offer::Insurance)
        m->AcceptInsurance();
    else
        m->AcceptEvenMoney();
}
// Mirrors OfferYes, with the same choice between the two offers.
void SBJUIManager::OfferNo() {
    auto *m = Manager();
    if (!m)
        return;
    if (m->table.openOffer == SBJTable::Offer::Insurance)
        m->DeclineInsurance();
    else
        m->DeclineEvenMoney();
}

#undef SBJ_CALL

// The strings in these registrations are the names the engine knows the members by. Renaming a C++
// member is harmless as long as its string stays the same.
ENGINE_REGISTER_COMPONENT(SBJAssetMapper, "SBJAssetMapper") {
    // Brings in what the base class registers, so only this game's own fields are listed.
    t.base<AssetMapper>();
    t.field("bundleName", &SBJAssetMapper::bundleName);
    t.field("prefabName", &SBJAssetMapper::prefabName);
    t.field("cardsSpriteSheetName", &SBJAssetMapper::cardsSpriteSheetName);
}

// Text names for the banner types, needed because SBJGamePopUp registers a field of this type.
ENGINE_ENUM_NAMES(SBPopUpType, {"kBusted", SBPopUpType::kBusted}, {"kBlackJack", SBPopUpType::kBlackJack},
                  {"kPush", SBPopUpType::kPush});

ENGINE_REGISTER_COMPONENT(SBJGamePopUp, "SBJGamePopUp") {
    t.field("type", &SBJGamePopUp::type);
    t.field("popupText", &SBJGamePopUp::popupText);
    t.field("bustedBg", &SBJGamePopUp::bustedBg);
    t.field("BjBg", &SBJGamePopUp::BjBg);
}

ENGINE_REGISTER_COMPONENT(SBJChip, "SBJChip") {
    t.field("chipAmountText", &SBJChip::chipAmountText);
    t.field("glowObject", &SBJChip::glowObject);
    // Registered as a method so that a panel chip can call it by name when pressed.
    t.method("ChipButtonAction", &SBJChip::ChipButtonAction);
}

ENGINE_REGISTER_COMPONENT(SBJHand, "SBJHand") {
    t.field("cardLayout", &SBJHand::cardLayout);
    t.field("coinLayout", &SBJHand::coinLayout);
    t.field("perfectBetReffPos", &SBJHand::perfectBetReffPos);
    t.field("sumBadge", &SBJHand::sumBadge);
    t.field("betButtonGO", &SBJHand::betButtonGO);
    t.field("sumText", &SBJHand::sumText);
    t.field("betAmountText", &SBJHand::betAmountText);
    t.field("perfectPairBetAmtTxt", &SBJHand::perfectPairBetAmtTxt);
}

// Covers the objects and prefabs the screen is wired to. What it builds or remembers while
// running, such as splitHand_ and shownChips_, is left out.
ENGINE_REGISTER_COMPONENT(SBJUIManager, "SBJUIManager") {
    t.field("dealerHand", &SBJUIManager::dealerHand);
    t.field("mainHand", &SBJUIManager::mainHand);
    t.field("handRoot", &SBJUIManager::handRoot);
    t.field("chipPanelTransform", &SBJUIManager::chipPanelTransform);
    t.field("uiPanelTransform", &SBJUIManager::uiPanelTransform);
    t.field("moveablePanel", &SBJUIManager::moveablePanel);
    t.field("dealButton", &SBJUIManager::dealButton);
    t.field("clearButton", &SBJUIManager::clearButton);
    t.field("undoButton", &SBJUIManager::undoButton);
    t.field("actionPanel", &SBJUIManager::actionPanel);
    t.field("hitButton", &SBJUIManager::hitButton);
    t.field("standButton", &SBJUIManager::standButton);
    t.field("doubleButton", &SBJUIManager::doubleButton);
    t.field("splitButton", &SBJUIManager::splitButton);
    t.field("rebetPanelTransform", &SBJUIManager::rebetPanelTransform);
    t.field("alertPopUp", &SBJUIManager::alertPopUp);
    t.field("insufficientPopUp", &SBJUIManager::insufficientPopUp);
    t.field("betButton", &SBJUIManager::betButton);
    t.field("usercardSpawnReff", &SBJUIManager::usercardSpawnReff);
    t.field("dealerCardSpawnReff", &SBJUIManager::dealerCardSpawnReff);
    t.field("offerPopUp", &SBJUIManager::offerPopUp);
    t.field("insurancePopUp", &SBJUIManager::insurancePopUp);
    t.field("evenMoneyPopUp", &SBJUIManager::evenMoneyPopUp);
    t.field("insuranceBetHolder", &SBJUIManager::insuranceBetHolder);
    t.field("insuranceAmountText", &SBJUIManager::insuranceAmountText);
    t.field("redBlackPairAnimator", &SBJUIManager::redBlackPairAnimator);
    t.field("coloredPairAnimator", &SBJUIManager::coloredPairAnimator);
    t.field("perfectPairAnimator", &SBJUIManager::perfectPairAnimator);
    t.field("dealerPairAnimator", &SBJUIManager::dealerPairAnimator);
    t.field("hudBetText", &SBJUIManager::hudBetText);
    t.field("hudWinText", &SBJUIManager::hudWinText);
    t.field("hudBalanceText", &SBJUIManager::hudBalanceText);
    t.field("minBetText", &SBJUIManager::minBetText);
    t.field("maxBetText", &SBJUIManager::maxBetText);
    t.field("resultText", &SBJUIManager::resultText);
    t.field("soundImage", &SBJUIManager::soundImage);
    t.field("canvasScaler", &SBJUIManager::canvasScaler);
    t.field("allChipList", &SBJUIManager::allChipList);
    t.field("chipSpriteSheet", &SBJUIManager::chipSpriteSheet);
    t.field("soundEnabledSprite", &SBJUIManager::soundEnabledSprite);
    t.field("soundDisabledSprite", &SBJUIManager::soundDisabledSprite);
    t.field("chipPrefab", &SBJUIManager::chipPrefab);
    t.field("cardPrefab", &SBJUIManager::cardPrefab);
    t.field("errorMessagePopup", &SBJUIManager::errorMessagePopup);
    t.field("gamePopUpSBJ", &SBJUIManager::gamePopUpSBJ);
    // From here to the end come the button handlers; a new button needs its handler registered
    // here to be reachable by name.
    t.method("BetMain", &SBJUIManager::BetMain);
    t.method("BetPair", &SBJUIManager::BetPair);
    t.method("BetDealerPair", &SBJUIManager::BetDealerPair);
    t.method("Deal", &SBJUIManager::Deal);
    t.method("Clear", &SBJUIManager::Clear);
    t.method("Undo", &SBJUIManager::Undo);
    t.method("Hit", &SBJUIManager::Hit);
    t.method("Stand", &SBJUIManager::Stand);
    t.method("Double", &SBJUIManager::Double);
    t.method("Split", &SBJUIManager::Split);
    t.method("RebetAndDeal", &SBJUIManager::RebetAndDeal);
    t.method("DoubleAndDeal", &SBJUIManager::DoubleAndDeal);
    t.method("NewStake", &SBJUIManager::NewStake);
    t.method("AlertOk", &SBJUIManager::AlertOk);
    t.method("AlertYes", &SBJUIManager::AlertYes);
    t.method("AlertNo", &SBJUIManager::AlertNo);
    t.method("FundsDeposit", &SBJUIManager::FundsDeposit);
    t.method("FundsNo", &SBJUIManager::FundsNo);
    t.method("SoundButtonAction", &SBJUIManager::SoundButtonAction);
    t.method("infoButtonPressedAction", &SBJUIManager::infoButtonPressedAction);
    t.method("OfferYes", &SBJUIManager::OfferYes);
    t.method("OfferNo", &SBJUIManager::OfferNo);
}
