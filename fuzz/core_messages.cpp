// Feeds arbitrary text to the host-message dispatcher, the record readers, the language table reader
// and the currency formatter. After every input the module must still answer a well-formed message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/assets/TextAsset.h"
#include "host/GameInfo.h"
#include "host/GameManager.h"
#include "host/HostMessageRecords.h"
#include "host/PlainRecord.h"
#include "host/TableGameRecords.h"
#include "services/ErrorResponseInfo.h"
#include "services/ExtensionMethods.h"
#include "services/LanguageSelectManager.h"
#include "support/ScratchDir.h"

namespace {

// Removed when the run ends.
scratch::Dir scratchDir("casino-fuzz-core");

// One set of these serves the whole run: module() fills it on the first input and hands the same
// objects to later ones, so state left behind by one input is still there for the next. The
// outbound callback keeps the latest message and a running count, which lets the check after each
// input see how many answers came.
struct Module {
    engine::Engine *engine = nullptr;
    GameManager *gm = nullptr;
    LanguageSelectManager *languages = nullptr;
    std::string lastOut;
    int sent = 0;
};


Module &module() {
    static Module m = [] {
        Module x;
        namespace fs = std::filesystem;
        const fs::path &root = scratchDir.path();
        fs::create_directories(root / "content" / "scenes");
        fs::create_directories(root / "data");
        // The build list and both scene files are written before the engine is created on these
        // folders. Each scene has an empty object list.
        std::ofstream(root / "content" / "build-list.json") << R"(["0SplashScreen","zudsliderblackjack"])";
        std::ofstream(root / "content" / "scenes" / "0SplashScreen.json") << R"({"objects":[]})";
        std::ofstream(root / "content" / "scenes" / "zudsliderblackjack.json") << R"({"objects":[]})";
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        x.engine = new engine::Engine({(root / "content").string(), (root / "data").string()});
        auto *host = engine::GameObject::create("GameManager");
        engine::dontDestroyOnLoad(host);
        x.gm = host->addComponent<GameManager>();
        // Every accepted, built-in game is available, so scene loads run too.
        GameManager::hooks().isLocalBundle = [] { return true; };
        auto *texts = engine::GameObject::create("Texts");
        engine::dontDestroyOnLoad(texts);
        texts->setActive(false);
        x.languages = texts->addComponent<LanguageSelectManager>();
        texts->setActive(true);
        return x;
    }();
    // The callback calls module() itself, so it is set in a second static, after the first is
    // complete. Setting it inside the first initializer would risk re-entering that initializer,
    // which is undefined behaviour. Messages sent during construction are therefore not counted.
    static bool wired = [] {
        engine::Host::setOutbound([](std::string_view t) {
            module().lastOut = std::string(t);
            ++module().sent;
        });
        return true;
    }();
    (void)wired;
    return m;
}

// A record that was accepted is also written back and dumped, so the writer meets whatever field
// values the reader let through. Refused text ends after the read.
template <class R> void readRecord(std::string_view text) {
    R r;
    if (PlainRecord::fromText(text, r)) (void)PlainRecord::write(r).dump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Module &m = module();
    std::string_view text(reinterpret_cast<const char *>(data), size);

    m.gm->messageFromNative(text);
    m.engine->tick(0.02);

    readRecord<GameInfo>(text);
    readRecord<CloudFrontInfo>(text);
    readRecord<GameAvailableInfo>(text);
    readRecord<WalletInfo>(text);
    readRecord<BetLimitResponseInfo>(text);
    readRecord<WinResponse>(text);
    readRecord<ErrorResponseInfo>(text);

    // Parsed again here because readRecord keeps its record to itself, and the formatters below
    // need the values.
    GameInfo info;
    if (PlainRecord::fromText(text, info)) {
        (void)info.args.gameCurrencyDetails.GetCurrency(info.args.accountBalance, true);
        const auto &params = info.args.positionalParamters;
        (void)ExtensionMethods::StringUpdator(info.args.gameRulesVersion, {params.begin(), params.end()}, "$");
    }

    // Replaces the whole list with one sheet, so the previous input's table does not stay in it.
    // The text is copied because the input buffer belongs to the fuzzer and outlives only this
    // call.
    m.languages->LanguageSheet.assign(1, std::make_shared<engine::TextAsset>("EN", std::string(text)));
    m.languages->ChangeLanguage("EN", true);
    (void)ExtensionMethods::GetLocalizedValue("content_max", {1250, -7}, "$");

    // Still answering, with a well-formed message.
    int before = m.sent;
    m.gm->messageFromNative(R"({"type":"plexaClose","args":{}})");
    // Exactly one answer is required: with 4 sent before, the count must now be 5, so silence and
    // a double reply both abort.
    if (m.sent != before + 1) std::abort();
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    auto answer = OrderedJson::parse(m.lastOut, nullptr, false);
    if (!answer.is_object() || answer.value("type", "") != "plexaClose") std::abort();
    return 0;
}
