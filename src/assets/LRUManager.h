#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

// An optional cap on the number of bundle folders kept below the local bundle folder of the cache.
class LRUManager : public engine::Component {
public:
    static LRUManager *Instance();

    int MaxGameBundles = 0;
    int DefaultMaxGameBundles = 5;
    std::vector<std::string> Bundles;   // oldest first

    void CheckBundlesCache();
    void SetGameLoad();
    std::string GetPath() const;
    void DeleteGameBundle();
};
