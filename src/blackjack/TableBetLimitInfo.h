/*
 * Ties a stake level's name to its button and its two limit texts, and describes those members to
 * the engine's registry by name.
 */
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One row of the stake chooser; set in the scene.
struct TableBetLimitInfo {
    std::string Name;
    engine::Ref<engine::ui::Button> StakeButton;
    engine::Ref<engine::ui::Text> TableBetAmount;
    engine::Ref<engine::ui::Text> MaxSideBetAmount;

    // The quoted names are the keys the members are registered under, so renaming one breaks its
    // match with scene data that uses the old key.
    static void describe(engine::RecordBuilder<TableBetLimitInfo> &b) {
        b.field("Name", &TableBetLimitInfo::Name)
            .field("StakeButton", &TableBetLimitInfo::StakeButton)
            .field("TableBetAmount", &TableBetLimitInfo::TableBetAmount)
            .field("MaxSideBetAmount", &TableBetLimitInfo::MaxSideBetAmount);
    }
};
