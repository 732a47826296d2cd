#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

// Scene-set calls for one brand and, optionally, one jurisdiction.
struct BrandActionData {
    std::string brandId;
    std::string state;
    engine::BoundEvent<> specificEvents;

    static void describe(engine::RecordBuilder<BrandActionData> &b) {
        b.field("brandId", &BrandActionData::brandId)
            .field("state", &BrandActionData::state)
            .field("specificEvents", &BrandActionData::specificEvents);
    }
};

// At start, runs the calls of the first entry that matches the load message's brand and jurisdiction.
class BrandSpecificAction : public engine::Component {
public:
    std::vector<BrandActionData> brandSpecificActionData;

    // The entry that matches, or null.
    const BrandActionData *matching() const;

protected:
    void start() override;
};
