#pragma once
#include <string>
#include <string_view>

namespace engine {

// The device's locale as the platform reports it: a language ("es") and a country ("MX"), either
// empty when unknown.
struct DeviceLocale {
    std::string language;
    std::string country;
    bool operator==(const DeviceLocale &) const = default;
};

// The locale the host set with setDeviceLocale, else the system's.
DeviceLocale deviceLocale();
// Sets the device locale from a tag: "es_MX", "es-MX", "pt_BR.UTF-8", "zh-Hant-TW". An empty tag
// goes back to the system's locale. Callable from any thread.
void setDeviceLocale(std::string_view tag);
// The system's locale: the first of LC_ALL, LC_MESSAGES and LANG that is set (POSIX order);
// "C" and "POSIX" name no language.
DeviceLocale systemLocale();
// Language and country of a locale tag; parts that are not letters (or a three-digit region) are
// left empty.
DeviceLocale parseLocaleTag(std::string_view tag);

} // namespace engine
