// Feeds arbitrary text as an object template, the way a downloaded bundle hands one to the module:
// parsed, instantiated with every registered component type available, run for two frames and
// destroyed. Nothing may crash, whatever types, fields and references the text names.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "support/ScratchDir.h"

#include "FuzzBytes.h"

namespace {

// Removed when the run ends.
scratch::Dir scratchDir("casino-fuzz-templates");

engine::Engine &running() {
    static engine::Engine *e = [] {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const std::filesystem::path &dir = scratchDir.path();
        // The probe thread of a connectivity monitor named in a template must not reach the network.
        ::setenv("CASINO_PROBE_URL", "http://127.0.0.1:1/", 1);
        return new engine::Engine({std::string(CASINO_SOURCE_DIR) + "/content", dir.string()});
    }();
    return *e;
}

nlohmann::json value(Bytes &b, int depth) {
    switch (b.next(depth > 2 ? 9 : 12)) {
    case 0: return nullptr;
    case 1: return b.next(2) == 1;
    case 2: return static_cast<int>(b.next(256)) - 128;
    case 3: return -2147483648.0 * b.next(3);
    case 4: return 1e300 * (b.next(3) - 1.0);
    case 5: return std::string("T/C");
    case 6: return std::string(b.next(2) ? "T" : "<b><color=#ff0000>x</size>");
    case 7: return nlohmann::json{{"ref", "T/C"}, {"component", b.next(2) ? "Image" : "Nope"}};
    case 8: return nlohmann::json{{"asset", b.next(2) ? "ErrorMessage" : "missing"}};
    case 9: {
        auto a = nlohmann::json::array();
        for (unsigned i = b.next(5); i > 0; --i) a.push_back(value(b, depth + 1));
        return a;
    }
    case 10: return nlohmann::json{{"target", "T"}, {"method", b.next(2) ? "Press" : "Play"}, {"arg", value(b, depth + 1)}};
    default: {
        auto o = nlohmann::json::object();
        static const char *keys[] = {"x", "y", "min", "max", "r", "a", "OptionWindow", "TabButton", "key"};
        for (unsigned i = b.next(4); i > 0; --i) o[keys[b.next(9)]] = value(b, depth + 1);
        return o;
    }
    }
}

// A template of registered components whose fields get values of every kind, right and wrong.
nlohmann::json templateFrom(Bytes &b) {
    static const std::vector<std::string> types = engine::Registry::names();
    auto object = [&](const char *name) {
        nlohmann::json o = {{"name", name}, {"active", b.next(4) != 0}, {"components", nlohmann::json::array()}};
        for (unsigned c = b.next(4); c > 0 && !types.empty(); --c) {
            const std::string &type = types[b.next(static_cast<unsigned>(types.size()))];
            const engine::TypeInfo *info = engine::Registry::find(type);
            nlohmann::json fields = nlohmann::json::object();
            for (const engine::TypeInfo *t = info; t; t = t->base())
                for (auto &f : t->fields)
                    if (b.next(3) == 0) fields[f.name] = value(b, 0);
            o["components"].push_back({{"type", type}, {"fields", fields}});
        }
        return o;
    };
    nlohmann::json root = object("T");
    root["children"] = nlohmann::json::array({object("C")});
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    engine::Engine &e = running();
    std::shared_ptr<engine::Prefab> prefab;
    // Inputs starting with '{' are template text; others choose a template of registered types.
    if (size > 0 && data[0] == '{') {
        std::string_view text(reinterpret_cast<const char *>(data), size);
        prefab = engine::Prefab::parse("fuzz", text, "fuzz.json");
    } else {
        Bytes b{data, size};
        prefab = std::make_shared<engine::Prefab>("fuzz", templateFrom(b), "fuzz.json");
    }
    if (!prefab) return 0;
    engine::Ref<engine::GameObject> root(engine::instantiate(*prefab));
    e.tick(0.02);
    e.tick(0.02);
    if (root) engine::destroyImmediate(root.get());
    e.tick(0.02);
    return 0;
}
