#include "casino/module.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DataLock.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

struct cm_module {
    // Released after the engine, which may still write the folder as it goes.
    std::unique_ptr<engine::DataLock> dataLock;
    std::unique_ptr<engine::Engine> engine;
    cm_config config{};
};

namespace {
cm_module *g_module = nullptr;
}

extern "C" cm_module *cm_create(const cm_config *config) {
    if (!config || !config->content_dir || !config->data_dir) {
        engine::Log::error("cm_create: content_dir and data_dir are required");
        return nullptr;
    }
    if (g_module) {
        engine::Log::error("cm_create: a module is already running in this process");
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(config->content_dir, ec)) {
        engine::Log::error(std::string("cm_create: no content folder at '") + config->content_dir + "'");
        return nullptr;
    }
    std::filesystem::create_directories(config->data_dir, ec);
    if (!std::filesystem::is_directory(config->data_dir, ec)) {
        engine::Log::error(std::string("cm_create: can't use the data folder '") + config->data_dir + "'");
        return nullptr;
    }
    std::string lockError;
    auto lock = engine::DataLock::acquire(config->data_dir, &lockError);
    if (!lock) {
        engine::Log::error("cm_create: " + lockError);
        return nullptr;
    }
    auto m = std::make_unique<cm_module>();
    m->dataLock = std::move(lock);
    m->config = *config;
    engine::Host::reset();
    if (config->outbound) {
        auto fn = config->outbound;
        void *user = config->outbound_user;
        engine::Host::setOutbound([fn, user](std::string_view text) {
            std::string s(text);
            fn(user, s.c_str());
        });
    }
    if (config->autorotate) {
        auto fn = config->autorotate;
        void *user = config->autorotate_user;
        engine::Host::setAutorotate([fn, user] { return fn(user); });
    }
    engine::setDeviceLocale(config->locale ? config->locale : "");
    m->engine = std::make_unique<engine::Engine>(engine::EngineConfig{config->content_dir, config->data_dir});
    // Scene and template files may name built-in resources.
    std::string first = engine::SceneManager::sceneNameByBuildIndex(0);
    if (first.empty() || !engine::SceneManager::loadSceneNow(first)) {
        engine::Log::error("cm_create: the first scene did not load");
        m->engine.reset();
        engine::Host::reset();
        return nullptr;
    }
    g_module = m.get();
    return m.release();
}

extern "C" void cm_message_from_native(cm_module *m, const char *json) {
    if (!m || m != g_module || !json) return;
    engine::Host::deliver(json);
}

extern "C" void cm_tick(cm_module *m, double seconds) {
    if (!m || m != g_module) return;
    if (!(seconds >= 0) || seconds > 3600) seconds = 0;
    m->engine->tick(seconds);
}

extern "C" void cm_destroy(cm_module *m) {
    if (!m || m != g_module) return;
    m->engine.reset();
    engine::Host::reset();
    g_module = nullptr;
    delete m;
}
