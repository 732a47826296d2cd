/*
 * Stands in for the host by building or loading message texts and passing them to
 * GameManager::messageFromNative. SendMessage reports whether a GameManager took the text, and the
 * reply methods use that result to choose between stopping there and parsing the text for the
 * caller. A message therefore takes one route or the other, not both.
 */
#include "host/LocalBridgeManager.h"
#include "engine/ParseJson.h"

#include "assets/CloudFrontUrlHandler.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "host/GameManager.h"
#include "services/BuiltInText.h"
#include "services/Debug.h"

namespace {
engine::Ref<LocalBridgeManager> g_local;
}

LocalBridgeManager *LocalBridgeManager::Instance() {
    // A new object is made whenever the stored reference yields null, not just on the first call.
    if (auto *l = g_local.get()) return l;
    auto *go = engine::GameObject::create("LocalBridgeManager");
    auto *l = go->addComponent<LocalBridgeManager>();
    engine::dontDestroyOnLoad(go);
    g_local = l;
    return l;
}

bool LocalBridgeManager::SendMessage(const std::string &message) {
    GameManager *gm = GameManager::instance();
    if (!gm) return false;
    gm->messageFromNative(message);
    return true;
}

void LocalBridgeManager::GetGameAvailableRequest(const std::string &nameOfGame) {
    std::string baseUrl, brand;
    // Without a CDN handler the request still goes out, with an empty base URL and brand.
    if (CloudFrontUrlHandler *cdn = CloudFrontUrlHandler::Instance()) {
        baseUrl = cdn->CloudFrontBaseUrl;
        brand = cdn->BrandID;
    }
    OrderedJson msg = {{"type", "gameAvailable"},
                       {"args", {{"gameName", nameOfGame}, {"cloudFrontBaseUrl", baseUrl}, {"brandID", brand}}}};
    SendMessage(msg.dump());
}

std::shared_ptr<OrderedJson> LocalBridgeManager::GetGameLoadResponse(const std::string &nameOfGame) {
    auto text = loadBuiltInText(nameOfGame + "/JSONs/GameInfo");
    if (!text) return nullptr;
    // Null here means delivered, so a caller must not take it as proof that the stored message is
    // absent.
    if (SendMessage(*text)) return nullptr;
    auto parsed = engine::parseJson<OrderedJson>(*text);
    if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
    return std::make_shared<OrderedJson>(std::move(parsed));
}

void LocalBridgeManager::GetResponse(const std::string &jsonResponse, const Handler &handler) {
    if (SendMessage(jsonResponse)) return;
    if (!handler) return;
    auto whole = engine::parseJson<OrderedJson>(jsonResponse);
    if (whole.is_discarded() || !whole.is_object()) {
        Debug::LogOnProd("LocalBridgeManager: a stored reply is not a JSON object");
        return;
    }
    std::string group;
    if (auto t = whole.find("type"); t != whole.end() && t->is_string()) group = t->get<std::string>();
    // The handler is still called in that case, with an empty message type, since the type is
    // looked up only inside an object.
    OrderedJson data;   // null when "args" is not an object
    if (auto a = whole.find("args"); a != whole.end() && a->is_object()) data = *a;
    std::string type;
    if (group == "message" && data.is_object())
        if (auto m = data.find("messageType"); m != data.end() && m->is_string()) type = m->get<std::string>();
    handler(group, whole, type, data);
}

void GameManager::RequestToReloadGame() {
    // An unset gameName is looked up as an empty one. The result can be ignored because delivery
    // happens inside the call, through messageFromNative.
    LocalBridgeManager::Instance()->GetGameLoadResponse(gameName.value_or(""));
}

ENGINE_REGISTER_COMPONENT(LocalBridgeManager, "LocalBridgeManager") { t.builtInOnly(); }
