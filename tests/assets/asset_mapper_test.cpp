#include <gtest/gtest.h>

#include <optional>

#include "assets/AssetMapper.h"
#include "assets/AssetsFixture.h"
#include "engine/assets/Resources.h"
#include "engine/SceneManager.h"
#include "services/SoundManager.h"

namespace {
using Mapper = AssetsFixture;

TEST_F(Mapper, ProgressRuleReportsRisingPercentsNever99AndNothingForACacheHit) {
    auto *mapper = gm->gameObject()->addComponent<AssetMapper>();
    struct Case {
        std::vector<float> progress;
        std::vector<std::optional<int>> reports;
    } cases[] = {
        {{0.004f, 0.013f, 0.5f, 1.0f}, {std::nullopt, 0, 49, 100}},
        {{0.0f, 1.0f}, {std::nullopt, std::nullopt}},   // cache hit: nothing
        {{0.995f, 1.0f}, {98, 100}},                    // never 99
        {{0.5f, 0.5f, 0.4f, 0.6f}, {49, std::nullopt, std::nullopt, 59}},
    };
    for (auto &c : cases) {
        mapper->downloadCompleted = 0;
        mapper->lastDownloadPercent = 0;
        for (std::size_t i = 0; i < c.progress.size(); ++i)
            EXPECT_EQ(mapper->NextProgressReport(c.progress[i]), c.reports[i]) << "frame " << i;
    }
}


} // namespace

namespace {

// The shipped first scene: its table names a bundle for every game the module accepts, and a clip
// name the bundle lacks falls back to the sound manager's first preloaded clip.
TEST(ShippedFirstScene, MapsEveryGameToABundleAndFallsBackToAPreloadedClip) {
    testsupport::TempDir data;
    engine::Engine engine({std::string(CASINO_SOURCE_DIR) + "/content", data.str()});
    engine.service<engine::Resources>();   // the scene names built-in resources, as cm_create provides
    engine::SceneManager::reloadBuildList();
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("0SplashScreen"));
    auto *cf = CloudFrontUrlHandler::Instance();
    ASSERT_TRUE(cf && GameManager::instance());
    for (auto &game : GameManager::instance()->availableGames) EXPECT_NE(cf->GetBundleKey(game), "") << game;
    EXPECT_EQ(cf->GetBundleKey("zudamberjetroulette"), cf->GetBundleKey("zudeuroroulettepro"));

    auto *mapper = engine::GameObject::create("Loader")->addComponent<AssetMapper>();
    auto *sm = SoundManager::Instance();
    ASSERT_TRUE(sm);
    ASSERT_FALSE(sm->GetSettings().PreloadedLoadedClips.empty());
    EXPECT_EQ(mapper->GetAudioClip("not in the bundle"), sm->GetSettings().PreloadedLoadedClips.front());
    EXPECT_EQ(mapper->GetTextAsset("not in the bundle"), "");
}

} // namespace
