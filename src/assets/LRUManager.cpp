/*
 * Limits how many bundle folders the local bundle folder holds. CheckBundlesCache works out the
 * limit, lists the folders oldest first and, when there are too many, deletes the one at the
 * front. The limit is worked out anew on each check, so new host data takes effect at the next
 * one.
 */
#include "assets/LRUManager.h"

#include "assets/CacheFolders.h"
#include "assets/CloudFrontUrlHandler.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "host/GameInfo.h"
#include "host/GameManager.h"

ENGINE_REGISTER_COMPONENT(LRUManager, "LRUManager") {
    t.field("MaxGameBundles", &LRUManager::MaxGameBundles);
    t.field("DefaultMaxGameBundles", &LRUManager::DefaultMaxGameBundles);
}

namespace {
engine::Ref<LRUManager> cached;
}

LRUManager *LRUManager::Instance() {
    if (!cached) cached = engine::findObjectOfType<LRUManager>();
    return cached.get();
}

void LRUManager::SetGameLoad() {
    // Zero stands for no count from the host, and the default then applies.
    MaxGameBundles = 0;
    if (auto *gm = GameManager::instance(); gm && gm->gameLoadData)
        MaxGameBundles = PlainRecord::from<GameInfo>(*gm->gameLoadData).args.plexaGameBundleCount_LRU;
    // A negative count from the host would delete a folder on every check.
    if (MaxGameBundles <= 0) MaxGameBundles = DefaultMaxGameBundles;
}

std::string LRUManager::GetPath() const {
    auto *cf = CloudFrontUrlHandler::Instance();
    return CacheFolders::Root() + "/" +
           (cf ? cf->LocalBundleFolderName : std::string("plexagamesDev")) + "/";
}

void LRUManager::CheckBundlesCache() {
    SetGameLoad();
    Bundles = CacheFolders::SubfoldersByAge(GetPath());
    // Removes at most one folder per check: with a limit of 5 and 7 folders, 6 remain.
    if (static_cast<int>(Bundles.size()) > MaxGameBundles) DeleteGameBundle();
}

void LRUManager::DeleteGameBundle() {
    if (Bundles.empty()) return;
    // The front is the folder with the oldest last write, which holds only while Bundles keeps the
    // order SubfoldersByAge gave it.
    CacheFolders::DeleteChild(GetPath(), Bundles.front());
    Bundles.erase(Bundles.begin());
}
