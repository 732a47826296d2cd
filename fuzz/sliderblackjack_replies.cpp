// Plays arbitrary game-server replies and taps against a slider blackjack table. Each input line is
// one step: a line starting with '!' is a tap (its second byte picks which) or a time step, any other
// line is "<type> <data json>". No reply may crash the game or leave it unable to take the next one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/PlainRecord.h"
#include "sliderblackjack/SBJBlackJackManager.h"

namespace {

struct QuietHost : SBJHost {
    std::size_t sent = 0;
    void SendMessageToHub(const std::string &) override { ++sent; }
    void SendGameState(std::string_view) override { ++sent; }
    void SendStatus(std::string_view) override { ++sent; }
    void UnloadGame() override {}
};

void Tap(SBJBlackJackManager &m, unsigned char c) {
    using Spot = SBJBlackJackManager::Spot;
    switch (c % 22) {
    case 0: m.ChipButtonAction(c / 20 % 7); break;
    case 1: m.BetButtonAction(Spot::Main); break;
    case 2: m.BetButtonAction(Spot::Pair); break;
    case 3: m.BetButtonAction(Spot::DealerPair); break;
    case 4: m.DealButton(); break;
    case 5: m.UndoAction(); break;
    case 6: m.ClearButton(); break;
    case 7: m.HitButton(); break;
    case 8: m.StandButton(); break;
    case 9: m.DoubleBetAndStandAction(); break;
    case 10: m.SplitAction(); break;
    case 11: m.RebetAndDealButtonAction(); break;
    case 12: m.DoubleAndDealAction(); break;
    case 13: m.NewStakeButtonAction(); break;
    case 14: m.AlertOk(); m.AlertYes(); break;
    case 15: m.AlertNo(); m.FundsNo(); break;
    case 16: m.FundsDeposit(); break;
    case 17: m.OnLanguageChange(); break;
    case 18: m.AcceptInsurance(); m.AcceptEvenMoney(); break;
    case 19: m.DeclineInsurance(); m.DeclineEvenMoney(); break;
    default: m.Advance((c % 7) * 0.3); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    QuietHost host;
    SBJBlackJackManager m{host, "zudsliderblackjack"};
    GameInfo g;
    g.args.positionalParamters = {10, 50, 100, 500, 2500, 10000};
    g.args.minBetAmount = 100;
    g.args.maxBetAmount = 100000;
    g.args.maxSideBetAmount = 50000;
    g.args.accountBalance = 1000000;
    // A first line "U" loads with an unfinished game, so the replay is rebuilt.
    g.args.hasUnfinishedGame = size > 0 && data[0] == 'U';
    m.Start(&g);
    m.Advance(1);
    std::string_view in(reinterpret_cast<const char *>(data), size);
    while (!in.empty()) {
        const std::size_t end = in.find('\n');
        std::string_view line = in.substr(0, end);
        in = end == std::string_view::npos ? std::string_view{} : in.substr(end + 1);
        if (!line.empty() && line[0] == '!') {
            for (std::size_t i = 1; i < line.size(); ++i)
                Tap(m, static_cast<unsigned char>(line[i]));
            continue;
        }
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos)
            continue;
        OrderedJson args = OrderedJson::object();
        args["messageType"] = std::string(line.substr(0, space));
        args["data"] = OrderedJson::parse(line.substr(space + 1), nullptr, false);
        if (args["data"].is_discarded())
            continue;
        m.ExecuteMessageFromHUB(line.substr(0, space), args);
        m.Advance(0.5);
    }
    m.Advance(10);
    return 0;
}
