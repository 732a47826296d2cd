#pragma once
#include <memory>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "services/ErrorResponseInfo.h"

class ErrorUIHandler;

// The first scene's holder of the error dialog, for "error" replies before a game scene is open.
class LobbyErrorHandler : public engine::Component {
public:
    std::shared_ptr<engine::Prefab> errorMessagePrefab;

    // The dialog, made as a child of this object; null (logged) when the template does not load.
    ErrorUIHandler *ShowErrorMessage(const ErrorResponseInfo &record);

    void awake() override;
};
