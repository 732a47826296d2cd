/*
 * Declares the component that receives slot responses and hands them to the state and screen
 * objects.
 */
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "host/PlainRecord.h"
#include "slots/SlotRecords.h"

namespace Casino::Slots {

// The slot response router: each operation is a fixed sequence of calls into the slot parts.
class Response : public engine::Component {
public:
    // Null when the scene has no Response, so test the result.
    static Response *Instance();

    void OnGameInfoAvailable();
    void OnReelSetInfoAvailable();
    void OnSpinResponseInfoAvailable();
    void OnRespinResponseInfoAvailable();
    // True resumes an unfinished spin, false an unfinished gamble.
    void OnUnfinishedGameInfoAvailable(bool bUnfinishedSpinResponse);
    void PickFeatureUnfinished(const OrderedJson &messageData);
    void OnFeatureTypeResponseInfoAvailable(const OrderedJson &messageData);
    void OnAutoSpinResponseInfoAvailable();
    // tableBalance overwrites the balance held in SlotGlobals.
    void OnFreeSpinFinishedResponseInfoAvailable(Money tableBalance);
    void OnJackpotInfoAvailable();
    void OnBonusFreeSpinResponseInfoAvailable();
    void OnGambleResponseInfoAvailable();
    void OnErrorResponseInfoAvailable();
    void OnResponseNotAvailable();
};

} // namespace Casino::Slots
