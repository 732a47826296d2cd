/*
 * Exposes the casino module through C functions: create, deliver a message, tick and destroy. One
 * module at a time may run in the process, and its pointer is kept in liveModule. Messages and
 * ticks go through capi::Call, which must accept the module before the engine is touched. A
 * destroy asked for while a call is running is only marked on the module; otherwise destroyNow
 * tears it down at once.
 */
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
#include "bridge/capi/ModuleCall.h"

namespace capi {

// Returns a reference to the pointer, so callers can set it as well as read it.
cm_module *&liveModule() {
    static cm_module *m = nullptr;
    return m;
}

void destroyNow(cm_module *m) {
    // Teardown may reach the host; a destroy asked for then is the one under way.
    m->destroyPending = true;
    // Keeps the depth above zero during teardown, so a nested cm_destroy takes the pending branch
    // instead of deleting the module twice. It is never lowered, as the module is deleted below.
    ++m->depth;
    // The engine goes first, while the host callbacks still work and the module is still the live
    // one.
    m->engine.reset();
    engine::Host::reset();
    liveModule() = nullptr;
    delete m;
}

void refused(const char *call, const cm_module *m) {
    // Only compares the pointer and never reads through it, so a pointer to an already deleted
    // module can be reported too.
    std::string why = !m ? "no module" : m == liveModule() ? "the module is being destroyed" : "not the running module";
    engine::Log::warning(std::string(call) + ": " + why + "; dropped");
}

} // namespace capi

namespace {
cm_module *&g_module = capi::liveModule();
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
    // The error is not read here: the folder check that follows decides, and a folder that already
    // exists passes.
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
    // Owned by a unique_ptr until the end, so a failed return below also frees the module and the
    // data lock it holds.
    auto m = std::make_unique<cm_module>();
    m->dataLock = std::move(lock);
    m->config = *config;
    engine::Host::reset();
    if (config->outbound) {
        auto fn = config->outbound;
        void *user = config->outbound_user;
        engine::Host::setOutbound([fn, user](std::string_view text) {
            // A string_view need not end in a zero byte, so the text is copied for the C callback.
            // The copy lives only until fn returns, and a callback that keeps the text must copy
            // it.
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
    // Built after the callbacks and locale are set, so that loading the first scene can already
    // use them.
    m->engine = std::make_unique<engine::Engine>(engine::EngineConfig{config->content_dir, config->data_dir});
    // Scene and template files may name built-in resources.
    std::string first = engine::SceneManager::sceneNameByBuildIndex(0);
    if (first.empty() || !engine::SceneManager::loadSceneNow(first)) {
        engine::Log::error("cm_create: the first scene did not load");
        m->engine.reset();
        // Drops the callbacks, so the host layer keeps no pointer to a caller whose create failed.
        engine::Host::reset();
        return nullptr;
    }
    // Published only after the first scene has loaded, so a failed create leaves the process free
    // for another attempt.
    g_module = m.get();
    return m.release();
}

extern "C" void cm_message_from_native(cm_module *m, const char *json) {
    capi::Call call(m, "cm_message_from_native");
    if (!call) return;
    if (!json) {
        engine::Log::warning("cm_message_from_native: no text; dropped");
        return;
    }
    engine::Host::deliver(json);
}

extern "C" void cm_tick(cm_module *m, double seconds) {
    capi::Call call(m, "cm_tick");
    if (!call) return;
    // Written as a negation so that NaN is caught as well. Negative steps and those over an hour
    // become 0, and the engine still ticks: 3600 passes, 3601 turns into 0.
    if (!(seconds >= 0) || seconds > 3600) seconds = 0;
    m->engine->tick(seconds);
}

extern "C" void cm_destroy(cm_module *m) {
    if (!m || m != g_module) {
        capi::refused("cm_destroy", m);
        return;
    }
    // The module is in use further up the call stack, so deleting it here would pull it from under
    // the running call.
    if (m->depth > 0) {
        m->destroyPending = true;
        return;
    }
    capi::destroyNow(m);
}
