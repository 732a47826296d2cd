/*
 * Looks up an enum value's name by scanning its name table; a value not listed gives empty text.
 */
#include "host/SliderStates.h"

std::string_view toString(SliderStates state) {
    for (auto &[name, value] : engine::EnumNames<SliderStates>::values())
        if (value == state) return name;
    return "";
}

std::string_view toString(BundleStates state) {
    for (auto &[name, value] : engine::EnumNames<BundleStates>::values())
        if (value == state) return name;
    return "";
}
