/*
 * Runs a module inside the test process and gathers what it sends and logs, so a test can
 * alternate input, frames and checks. Construction first resets the process-wide screen, hooks,
 * locale and log target, then creates the module unless told not to. The module's callbacks reach
 * the harness through a user pointer and fill its public members. As that state is shared, a
 * second live harness would take over the log and clear the hooks of the first.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "casino/module.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "host/GameManager.h"

// One module driven through the C API with a temporary data folder; outbound texts and log lines
// are collected.
class ModuleHarness {
public:
    static std::string fixtureContent() { return std::string(CASINO_FIXTURES) + "/host/content"; }
    static std::string realContent() { return std::string(CASINO_SOURCE_DIR) + "/content"; }

    // With create false, module stays null until create() is called; send() and tick() pass it on
    // unchecked.
    explicit ModuleHarness(const std::string &content = fixtureContent(), bool create = true) {
        static int counter = 0;
        data_ = std::filesystem::temp_directory_path() /
                ("casino-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids get reused, so a folder of the same name may be left from an earlier run.
        std::filesystem::remove_all(data_);
        content_ = content;
        engine::Screen::reset();
        GameManager::hooks() = LifecycleHooks{};
        GameManager::sLocale = "EN";
        engine::Log::toCallback([this](engine::LogLevel level, std::string_view text) {
            logs.push_back(std::string(engine::logLevelName(level)) + " " + std::string(text));
        });
        if (create) this->create();
    }
    ~ModuleHarness() {
        // Destroyed while the log callback is still installed, so lines logged during shutdown
        // land in logs, which is still alive.
        if (module) cm_destroy(module);
        engine::Log::toStderr();
        GameManager::hooks() = LifecycleHooks{};
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    // The log callback and the module both hold this object's address, and a copy would destroy
    // the module a second time.
    ModuleHarness(const ModuleHarness &) = delete;
    ModuleHarness &operator=(const ModuleHarness &) = delete;

    cm_module *create() {
        cm_config c{};
        c.content_dir = content_.c_str();
        // Kept in a member because c_str() of a temporary string would dangle before cm_create
        // reads it.
        dataText_ = data_.string();
        c.data_dir = dataText_.c_str();
        c.outbound = [](void *user, const char *json) { static_cast<ModuleHarness *>(user)->out.push_back(json); };
        c.outbound_user = this;
        c.autorotate = [](void *user) {
            auto *h = static_cast<ModuleHarness *>(user);
            ++h->autorotateCalls;
            return h->autorotateAnswer;
        };
        c.autorotate_user = this;
        module = cm_create(&c);
        return module;
    }

    void send(const std::string &json) { cm_message_from_native(module, json.c_str()); }
    void tick(double seconds = 0.02) { cm_tick(module, seconds); }
    // The texts sent since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> t;
        t.swap(out);
        return t;
    }
    bool logged(const std::string &line) const {
        // The whole line must match, including the level name and space put in front of the text.
        for (auto &l : logs)
            if (l == line) return true;
        return false;
    }
    GameManager &gm() { return *GameManager::instance(); }

    cm_module *module = nullptr;
    std::vector<std::string> out;
    std::vector<std::string> logs;
    int autorotateCalls = 0;
    int autorotateAnswer = 0;

private:
    std::filesystem::path data_;
    std::string dataText_;
    std::string content_;
};
