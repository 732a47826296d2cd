#pragma once

// Something that shows texts of the current language pack and redraws them when the pack changes.
class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual void Refresh() = 0;
};
