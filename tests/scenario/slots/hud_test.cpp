// The slot heads-up display through the C API: the shipped fields and the bottom panel's bet buttons.
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/TestSupport.h"

namespace {

struct SlotHud : ::testing::Test {
    std::unique_ptr<GameHarness> g;

    void open(const std::string &game) {
        g = std::make_unique<GameHarness>(game);
        ASSERT_TRUE(g->road());
        ASSERT_TRUE(g->reply("reelset"));
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.2);
        g->take();
    }
    std::string field(const std::string &root, const std::string &name) {
        return g->text(root + "/HUD/" + name).value_or("<none>");
    }
    std::string spinRequest() {
        for (auto &t : g->take())
            if (t.find("NewSpinRequest") != std::string::npos) return t;
        return "<no spin request>";
    }
};

// Steps [10,20,50] from 20: "+" takes 50 and stops there, "-" walks down to 10 and stops there; the
// buttons send nothing and the next request carries the step.
TEST_F(SlotHud, BetButtonsWalkTheStepsWithoutWrapping) {
    open("zudyakrage");
    const std::string root = "zudyakrage(Clone)";
    EXPECT_EQ(field(root, "Balance"), "$100.00");
    ASSERT_TRUE(g->tap("betPlus"));
    EXPECT_EQ(field(root, "Bet"), "1.25");
    ASSERT_TRUE(g->tap("betPlus"));
    EXPECT_EQ(field(root, "Bet"), "1.25");
    g->run(0.1);
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_NE(spinRequest().find(R"("betPerLine":50)"), std::string::npos);
    ASSERT_TRUE(g->reply("spin_lose"));
    g->run(6);
    g->take();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g->tap("betMinus"));
    EXPECT_EQ(field(root, "Bet"), "0.25");
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_NE(spinRequest().find(R"("betPerLine":10)"), std::string::npos);
}

// The classic layout has the fields but no bottom panel.
TEST_F(SlotHud, ClassicLayoutShowsTheBalanceWithoutTheBetPanel) {
    open("zudqrvcrownmints");
    EXPECT_EQ(field("zudqrvcrownmints(Clone)", "Balance"), "$100.00");
    EXPECT_FALSE(g->tapMap()->path("betPlus"));
}

} // namespace
