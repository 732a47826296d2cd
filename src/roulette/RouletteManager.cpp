#include "roulette/RouletteManager.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace {
engine::Ref<RouletteManager> g_instance;
}

RouletteManager *RouletteManager::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<RouletteManager>();
    return g_instance.get();
}

const BetLimitInfo *RouletteManager::betLimitRow(std::int32_t betId) const {
    if (betId < 0 || static_cast<std::size_t>(betId) >= betLimitsInfo.size()) return nullptr;
    return &betLimitsInfo[static_cast<std::size_t>(betId)];
}

std::string RouletteManager::GetBetTypeLocalizedText(std::int32_t betId) const {
    const BetLimitInfo *row = betLimitRow(betId);
    return row && row->localizationKey ? *row->localizationKey : std::string();
}

std::string RouletteManager::GetBetTypeText(std::int32_t betId) const {
    const BetLimitInfo *row = betLimitRow(betId);
    return row && row->betName ? *row->betName : std::string();
}

std::vector<float> RouletteManager::GetMinAndMaxBetLimits(std::int32_t betId) const {
    const BetLimitInfo *row = betLimitRow(betId);
    if (!row) return {0.f, 0.f};
    return {static_cast<float>(row->minBet), static_cast<float>(row->maxBet)};
}

std::int32_t RouletteManager::GetGamesRulesIndex() const {
    auto it = gamesDictionary.find(gameName);
    return it == gamesDictionary.end() ? -1 : it->second;
}

void RouletteManager::awake() {}
void RouletteManager::onEnable() {}
void RouletteManager::start() {}
void RouletteManager::onDisable() {}
void RouletteManager::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

ENGINE_REGISTER_COMPONENT(RouletteManager, "RouletteManager") {
    t.field("amberjetRoulette", &RouletteManager::amberjetRoulette);
    t.field("JsonFilePath", &RouletteManager::JsonFilePath);
    t.field("totalNumbers", &RouletteManager::totalNumbers);
    t.field("neighbourBetNumberIds", &RouletteManager::neighbourBetNumberIds);
    t.field("gameInfo", &RouletteManager::gameInfo);
    t.field("ReferanceBetIds", &RouletteManager::ReferanceBetIds);
    t.field("betLimitsInfo", &RouletteManager::betLimitsInfo);
}

std::string RouletteManager::BuildSpinRequest(const std::vector<std::pair<std::string, std::int64_t>> &betDict) {
    OrderedJson details = OrderedJson::object();
    for (const auto &[spot, stake] : betDict) details[spot] = std::to_string(stake);
    OrderedJson data = OrderedJson::object();
    data["betDetails"] = std::move(details);
    OrderedJson args = OrderedJson::object();
    args["messageType"] = "RouletteNewGameRequest";
    args["data"] = std::move(data);
    OrderedJson message = OrderedJson::object();
    message["type"] = "message";
    message["args"] = std::move(args);
    return message.dump();
}
