#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/ErrorResponseInfo.h"

namespace engine::ui {
class Button;
class RichText;
}

// The shared server-error dialog, on the dialog's object template: a localised message with amounts
// and one button per server action. The template binds button i's click to OnErrorButtonClick(i).
class ErrorUIHandler : public engine::Component {
public:
    enum class ErrorButtonId : std::int32_t { CLOSE = 1, DISMISS = 2, RELOAD = 3 };
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::RichText> messageText;
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::ui::RichText>> buttonsText;

    void SetData(const ErrorResponseInfoData &errorResponseInfo, const std::string &gameSymbol, Callback callback);
    // errorData: the "data" object of the reply.
    void SetErrorMessageData(const nlohmann::ordered_json &errorData, const std::string &gameSymbol, Callback callback);
    void SetDataOnUI(const std::string &gameSymbol);
    void OnErrorButtonClick(int index);

    const ErrorResponseInfoData &errorResponseInfo() const { return _errorResponseInfo; }

    // Dialogs stack; beyond this many the oldest is closed (its action not run).
    static constexpr std::size_t kMaxOpenDialogs = 3;

protected:
    void awake() override;
    void onDestroy() override;

private:
    ErrorResponseInfoData _errorResponseInfo;
    Callback _callback;
};
