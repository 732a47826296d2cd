#pragma once
// Small helpers of the slot feature screens: the shared state, the state names sent to the host,
// and scene references that may be unset.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "slots/Information.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots::screen {

// The running title's state, or a blank one while there is none.
inline SlotGlobals &globals() {
    static SlotGlobals none;
    auto *g = SlotGlobals::Instance();
    return g ? *g : none;
}
// A state name for the host, unless the game has been left.
inline void sendState(std::string_view state) {
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->SendGameState(state);
}
inline void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}
inline void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->text = s;
}
// A cue of the title's sound handler.
inline void playCue(std::string SlotSoundHandler::*cue) {
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->*cue);
}

} // namespace Casino::Slots::screen
