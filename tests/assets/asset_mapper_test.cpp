#include <gtest/gtest.h>

#include <optional>

#include "assets/AssetMapper.h"
#include "assets/AssetsFixture.h"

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
