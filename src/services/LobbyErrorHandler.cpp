/*
 * Shows server errors in the lobby by instantiating the dialog template under this object and
 * handing the reply's data to its ErrorUIHandler. Awake installs the host hook that leads replies
 * here.
 */
#include "services/LobbyErrorHandler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "host/GameManager.h"
#include "services/ErrorUIHandler.h"

ErrorUIHandler *LobbyErrorHandler::ShowErrorMessage(const ErrorResponseInfo &record) {
    if (!errorMessagePrefab) {
        engine::Log::error("LobbyErrorHandler: no error dialog template");
        return nullptr;
    }
    engine::GameObject *dialog = engine::instantiate(*errorMessagePrefab, gameObject());
    if (!dialog) return nullptr;
    auto *ui = dialog->getComponent<ErrorUIHandler>();
    if (!ui) {
        engine::Log::error("LobbyErrorHandler: the error dialog template has no ErrorUIHandler");
        // A dialog without its handler could not be filled, so the new instance is removed again.
        engine::destroy(dialog);
        return nullptr;
    }
    // Lobby errors carry no currency symbol and no callback.
    ui->SetData(record.args.data, "", nullptr);
    return ui;
}

// "error" replies while the first scene is active reach the holder of the loaded scenes, if any.
void LobbyErrorHandler::awake() {
    // The hook captures no pointer to this component and looks the holder up for each reply, so it
    // can outlive the scene.
    GameManager::hooks().showLobbyError = [](const ErrorResponseInfo &info) {
        if (auto *holder = engine::findObjectOfType<LobbyErrorHandler>()) holder->ShowErrorMessage(info);
    };
}

ENGINE_REGISTER_COMPONENT(LobbyErrorHandler, "LobbyErrorHandler") {
    t.field("errorMessagePrefab", &LobbyErrorHandler::errorMessagePrefab);
}
