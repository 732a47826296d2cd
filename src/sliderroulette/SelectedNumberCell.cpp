/*
 * Fills a result entry's text, colour and glow, skipping widgets that are not set.
 */
#include "sliderroulette/SelectedNumberCell.h"

#include "engine/Registry.h"

namespace Casino::SliderGames::Roulette {

// Only recolours the background; unlike SetCombinationView, it does not switch a hidden one on.
void SelectedNumberCell::SetIndividualView(const std::string &text, engine::Color colour, bool glow) {
    if (numberText) numberText->text = text;
    if (backGround) backGround->color = colour;
    if (glowObject) glowObject->setActive(glow);
}

void SelectedNumberCell::SetCombinationView(const std::string &text, bool glow, std::optional<engine::Color> colour) {
    if (numberText) numberText->text = text;
    if (glowObject) glowObject->setActive(glow);
    // The object and its image can each be off on their own, so both are switched on before the
    // colour can show.
    if (colour && backGround) {
        backGround->gameObject()->setActive(true);
        backGround->setEnabled(true);
        backGround->color = *colour;
    }
}

ENGINE_REGISTER_COMPONENT(SelectedNumberCell, "Casino.SliderGames.Roulette.SelectedNumberCell") {
    t.field("backGround", &SelectedNumberCell::backGround);
    t.field("numberText", &SelectedNumberCell::numberText);
    t.field("glowObject", &SelectedNumberCell::glowObject);
}

} // namespace Casino::SliderGames::Roulette
