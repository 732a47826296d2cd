#pragma once
#include <string>
#include <vector>

#include "engine/Registry.h"

// One key/text entry of a text table.
struct LocalisationItem {
    std::string key;
    std::string value;

    static void describe(engine::RecordBuilder<LocalisationItem> &b) {
        b.field("key", &LocalisationItem::key).field("value", &LocalisationItem::value);
    }
};

// A text table as a list of entries.
struct LocalisationData {
    std::vector<LocalisationItem> items;

    static void describe(engine::RecordBuilder<LocalisationData> &b) { b.field("items", &LocalisationData::items); }
};
