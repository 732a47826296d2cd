#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The game server's "error" reply: {"type":"message","args":{"messageType":"error","data":{...}}}.
// Records list their fields as JSON keys for the plain-record reader; "actions" arrives as an object
// {button name: action id}, which that reader leaves alone, so its entries are added by code.

struct ErrorResponseInfoAction {
    std::string buttonName;
    std::int32_t buttonActionID = 0;

    ErrorResponseInfoAction() = default;
    ErrorResponseInfoAction(std::string name, std::int32_t id) : buttonName(std::move(name)), buttonActionID(id) {}

    template <class S, class F> static void fields(S &s, F &&f) {
        f("buttonName", s.buttonName);
        f("buttonActionID", s.buttonActionID);
    }
};

struct ErrorResponseInfoData {
    std::string errorTitle;
    std::string message;
    std::vector<ErrorResponseInfoAction> actions;
    std::vector<std::int64_t> amountObj;   // minor units

    template <class S, class F> static void fields(S &s, F &&f) {
        f("errorTitle", s.errorTitle);
        f("message", s.message);
        f("actions", s.actions);
        f("amountObj", s.amountObj);
    }

    // Appends one action per entry of the wire's "actions" object, in the order of the text. An
    // entry whose id is not a 32-bit integer (or its text) is logged and left out.
    void AddActions(const nlohmann::ordered_json &actionsObject);
};

struct ErrorResponseInfoArgs {
    std::string messageType = "error";
    ErrorResponseInfoData data;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};

struct ErrorResponseInfo {
    std::string type = "message";
    ErrorResponseInfoArgs args;

    void AddAction(std::string name, std::int32_t actionID) { args.data.actions.emplace_back(std::move(name), actionID); }
    void AddActions(const nlohmann::ordered_json &actionsObject) { args.data.AddActions(actionsObject); }

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};
