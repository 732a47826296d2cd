/*
 * Pairs a key with its text and exposes both as record fields under their own names.
 */
#pragma once
#include <string>

#include "engine/Registry.h"

// A key and its text.
struct LanguagePair {
    std::string Key;
    std::string Value;

    static void describe(engine::RecordBuilder<LanguagePair> &b) {
        b.field("Key", &LanguagePair::Key).field("Value", &LanguagePair::Value);
    }
};
