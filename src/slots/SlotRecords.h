/*
 * Holds the slot game's exchange with the server as structs whose one piece of behaviour is naming
 * their own keys. A record with a static fields() calls a visitor once per key with the matching
 * member, so reading and writing can share one list and nested records are reached through their
 * own fields(). A message is an envelope of type and args, where args holds a messageType and a
 * data payload; inner structs are defined first because the outer ones store them by value. Some
 * records have no fields(), or leave a member out of it, and those parts have to be filled by
 * naming the members directly. A member that nothing fills keeps the initializer given here.
 */
#pragma once
// The slot games' server messages as plain records. Field names are the wire's keys; requests are
// written in field order. Money is int64 minor units throughout, so that no amount the server can
// send reads as 0 or wraps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/PlainRecord.h"

namespace Casino::Slots {

using Money = std::int64_t;

// ---- Requests --------------------------------------------------------------------------------

struct SpinRequestInfoExtendedAttributes {
    // A text rather than a bool: JSON's own false is lower case and unquoted, so changing the
    // member's type would change what is sent under this key.
    std::string GM = "False";
    // S is deduced from the argument, so a const record hands f const members to write out and a
    // mutable one hands it members to fill. The strings are the wire contract: renaming a member
    // is harmless, while changing its string changes the message.
    template <class S, class F> static void fields(S &s, F &&f) { f("GM", s.GM); }
};
struct SpinRequestInfoData {
    // Counted in minor units: in a currency with two decimals, 25 means 0.25. Convert to a decimal
    // for display, not before storing it here.
    Money betPerLine = 0;
    std::int32_t noOfLines = 0;
    SpinRequestInfoExtendedAttributes extendedAttributes;
    bool isAutoSpin = false;
    template <class S, class F> static void fields(S &s, F &&f) {
        // The calls run top to bottom, so their order is the order of the keys in the written
        // request. A new member needs its own call here, or it exists in memory without being
        // visited.
        f("betPerLine", s.betPerLine);
        f("noOfLines", s.noOfLines);
        f("extendedAttributes", s.extendedAttributes);
        f("isAutoSpin", s.isAutoSpin);
    }
};
struct SpinRequestInfoArgs {
    // The initializer labels the request, so a caller fills data alone. Nested, a spin goes out in
    // the shape type "message", then args with messageType "NewSpinRequest" and data with the
    // stake, the lines and the flags.
    std::string messageType = "NewSpinRequest";
    SpinRequestInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct SpinRequestInfo {
    std::string type = "message";
    SpinRequestInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

struct FreeSpinRequestInfoData {
    std::int32_t itemNo = 0;
    template <class S, class F> static void fields(S &s, F &&f) { f("itemNo", s.itemNo); }
};
struct FreeSpinRequestInfoArgs {
    // The wire name is the broader FeatureRequest, not one built from the struct's name, so a
    // search of message logs has to use this text.
    std::string messageType = "FeatureRequest";
    FreeSpinRequestInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct FreeSpinRequestInfo {
    std::string type = "message";
    FreeSpinRequestInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// The eleven members are visited without any condition, so a request that turns auto play off
// still presents its limits, stake and line count to the visitor. Set them deliberately even when
// enableAutoPlay is false.
struct AutoSpinRequestInfoData {
    bool enableAutoPlay = false;
    std::int32_t noOfGames = 0;
    Money winTarget = 0;
    bool playTillAnyWin = false;
    bool playTillFeature = false;
    // Both balance targets start at -1 while winTarget and LossLimit start at 0, so an untouched
    // balance target can be told apart from a target of exactly zero. Resetting the struct by
    // zeroing its amounts would lose that difference.
    Money maxBalanceTarget = -1;
    Money minBalanceTarget = -1;
    Money LossLimit = 0;
    bool playTillJackpot = false;
    Money betPerLine = 0;
    std::int32_t noOfLines = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("enableAutoPlay", s.enableAutoPlay);
        f("noOfGames", s.noOfGames);
        f("winTarget", s.winTarget);
        f("playTillAnyWin", s.playTillAnyWin);
        f("playTillFeature", s.playTillFeature);
        f("maxBalanceTarget", s.maxBalanceTarget);
        f("minBalanceTarget", s.minBalanceTarget);
        // JSON keys are case sensitive, and this one starts with a capital unlike its neighbours.
        // The spelling has to stay as it is.
        f("LossLimit", s.LossLimit);
        f("playTillJackpot", s.playTillJackpot);
        f("betPerLine", s.betPerLine);
        f("noOfLines", s.noOfLines);
    }
};
struct AutoSpinRequestInfoArgs {
    // The same text is also a key inside data, one level further down: here it names the message,
    // there it holds the on/off flag. Code that looks for it by plain text search would meet both.
    std::string messageType = "enableAutoPlay";
    AutoSpinRequestInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct AutoSpinRequestInfo {
    std::string type = "message";
    AutoSpinRequestInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// Unlike the bare betPerLine number of a spin request, this stake is an object that pairs the
// amount with its currency. The two forms share a key name but cannot replace each other.
struct BetPerLineRequest {
    Money amount = 0;
    std::string currencyCode;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("amount", s.amount);
        f("currencyCode", s.currencyCode);
    }
};
struct ExtendedAttributesRequest {
    bool isWinSpin = false;
    template <class S, class F> static void fields(S &s, F &&f) { f("isWinSpin", s.isWinSpin); }
};
// Repeats the keys of bonusSpins from the reply section in the same order, so an offer can be sent
// back member by member. The nested types are separate structs, so betPerLine and
// extendedAttributes have to be copied field by field, not assigned whole.
struct BonusFreeSpinRequestInfoData {
    std::int32_t userBonusSpinId = 0;
    std::int32_t totalSpins = 0;
    std::int32_t availableSpins = 0;
    BetPerLineRequest betPerLine;
    std::string accountCurrency;
    // The same 64-bit width as in the offer, so the value can be passed back without narrowing.
    std::int64_t expiryDate = 0;
    std::string bonusSpinName;
    // A double holds whole numbers exactly up to 2^53, which is 9,007,199,254,740,992 minor units;
    // a Money value beyond that may be rounded when copied here.
    double totalWin = 0;   // a JSON float on the wire, though the offer carries an integer
    ExtendedAttributesRequest extendedAttributes;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("userBonusSpinId", s.userBonusSpinId);
        f("totalSpins", s.totalSpins);
        f("availableSpins", s.availableSpins);
        f("betPerLine", s.betPerLine);
        f("accountCurrency", s.accountCurrency);
        f("expiryDate", s.expiryDate);
        f("bonusSpinName", s.bonusSpinName);
        f("totalWin", s.totalWin);
        f("extendedAttributes", s.extendedAttributes);
    }
};
struct BonusFreeSpinRequestInfoArgs {
    std::string messageType = "BonusSpinInfo";
    BonusFreeSpinRequestInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct BonusFreeSpinRequestInfo {
    std::string type = "message";
    BonusFreeSpinRequestInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

struct GambleRequestInfoData {
    std::int32_t selectedCard = 0;
    // The one amount in this payload, in minor units like the other stakes; the int32 members
    // around it are plain codes and counters that must not be scaled.
    Money gambleAmount = 0;
    std::int32_t gambleType = 0;
    std::int32_t collectType = 0;
    std::int32_t gambleRound = 0;
    bool isAutoSpin = false;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("selectedCard", s.selectedCard);
        f("gambleAmount", s.gambleAmount);
        f("gambleType", s.gambleType);
        f("collectType", s.collectType);
        f("gambleRound", s.gambleRound);
        f("isAutoSpin", s.isAutoSpin);
    }
};
struct GambleRequestInfoArgs {
    std::string messageType = "GambleRequest";
    GambleRequestInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct GambleRequestInfo {
    std::string type = "message";
    GambleRequestInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// ---- Replies ---------------------------------------------------------------------------------

struct ReelSet {
    std::int32_t reelNo = 0;
    // The length is whatever was read, with no size fixed by the type, and it may be empty. Code
    // that indexes or wraps around the strip has to use this vector's size and handle zero before
    // taking a remainder.
    std::vector<std::int32_t> reel;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("reelNo", s.reelNo);
        f("reel", s.reel);
    }
};
struct ReelsData {
    // The number and the identifier together label one set. ReelStopPositions repeats the same two
    // keys, which lets a spin's stops be matched to the set they refer to.
    std::int32_t reelSetNo = 0;
    std::string reelSetIdentifier;
    std::vector<ReelSet> reelSet;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("reelSetNo", s.reelSetNo);
        f("reelSetIdentifier", s.reelSetIdentifier);
        f("reelSet", s.reelSet);
    }
};
struct ReelSetInfoExtendedReelAttributes {
    // Visits nothing, so whatever the object contains is not kept. The function is still present
    // because the parent passes this member to the same visitor as its other members.
    template <class S, class F> static void fields(S &, F &&) {}
};
struct ReelSetInfoData {
    std::vector<ReelsData> reelsData;
    ReelSetInfoExtendedReelAttributes extendedReelAttributes;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("reelsData", s.reelsData);
        f("extendedReelAttributes", s.extendedReelAttributes);
    }
};
struct ReelSetInfoArgs {
    // A reply record carries its expected name as soon as it is constructed, before anything is
    // read. Finding this text in a record is therefore no proof that a message arrived.
    std::string messageType = "reelset";
    ReelSetInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct ReelSetInfo {
    std::string type = "message";
    ReelSetInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

struct SlotView {
    // One flat list: nothing in it marks where a reel or a row ends, so a reader needs the grid's
    // dimensions from elsewhere and should check the size before indexing.
    std::vector<std::int32_t> slots;
    template <class S, class F> static void fields(S &s, F &&f) { f("slots", s.slots); }
};
struct SpinResponseInfoExtendedReelAttributes {
    template <class S, class F> static void fields(S &, F &&) {}
};
struct ReelStopPositions {
    std::int32_t reelSetNo = 0;
    std::string reelSetIdentifier;
    // Positions, not symbol ids: the symbols shown travel separately in SlotView.
    std::vector<std::int32_t> reelStopPos;
    SpinResponseInfoExtendedReelAttributes extendedReelAttributes;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("reelSetNo", s.reelSetNo);
        f("reelSetIdentifier", s.reelSetIdentifier);
        f("reelStopPos", s.reelStopPos);
        f("extendedReelAttributes", s.extendedReelAttributes);
    }
};
struct ScatterDetails {
    std::vector<std::int32_t> scatterCombination;
    // Kept apart from the line wins, since a scatter win has no line number. Summing winningLines
    // alone leaves this amount out.
    Money scatterWinAmount = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("scatterCombination", s.scatterCombination);
        f("scatterWinAmount", s.scatterWinAmount);
    }
};
struct WinningLine {
    std::int32_t lineNumber = 0;
    Money lineWinAmount = 0;
    std::vector<std::int32_t> winningCombination;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("lineNumber", s.lineNumber);
        f("lineWinAmount", s.lineWinAmount);
        f("winningCombination", s.winningCombination);
    }
};
struct SlotGameResult {
    ScatterDetails scatterDetails;
    Money tableBalance = 0;
    Money totalSlotWinAmount = 0;
    // Empty is a normal value, not an error: it is what a result holds when no line entry was
    // read.
    std::vector<WinningLine> winningLines;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("scatterDetails", s.scatterDetails);
        f("tableBalance", s.tableBalance);
        f("totalSlotWinAmount", s.totalSlotWinAmount);
        f("winningLines", s.winningLines);
    }
};
struct NumberType {
    std::int32_t action = 0;
    // 64 bits wide, unlike the int32 codes beside it, so a number as large as a Money amount fits
    // without being cut.
    std::int64_t number = 0;
    std::int32_t numberSubType = 0;
    std::int32_t numberType = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("action", s.action);
        f("number", s.number);
        f("numberSubType", s.numberSubType);
        f("numberType", s.numberType);
    }
};
struct NumericArray {
    std::int32_t arrayType = 0;
    std::vector<std::int32_t> data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("arrayType", s.arrayType);
        f("data", s.data);
    }
};
struct SpinResponseInfoData {
    std::string gameSequenceId;
    // Member and type share a name because the member follows the wire's key. Inside the struct
    // the plain name then means the member, so the type is written with its full qualification;
    // dropping that would make the declarations below ambiguous or ill-formed. The same pattern
    // returns in later records.
    Casino::Slots::SlotView SlotView;
    Casino::Slots::ReelStopPositions ReelStopPositions;
    Casino::Slots::SlotGameResult SlotGameResult;
    std::vector<Casino::Slots::NumberType> NumberType;
    std::vector<Casino::Slots::NumericArray> NumericArray;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("gameSequenceId", s.gameSequenceId);
        f("SlotView", s.SlotView);
        f("ReelStopPositions", s.ReelStopPositions);
        f("SlotGameResult", s.SlotGameResult);
        f("NumberType", s.NumberType);
        f("NumericArray", s.NumericArray);
    }
};
struct SpinResponseInfoArgs {
    // Request and reply names do not follow from each other: NewSpinRequest pairs with
    // NewGameResponse, and enableAutoPlay with AutoPlayAllowed. Match on the exact text instead of
    // deriving one from the other.
    std::string messageType = "NewGameResponse";
    SpinResponseInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct SpinResponseInfo {
    std::string type = "message";
    SpinResponseInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// Optional sections of a spin reply.
struct FeatureTrigger {
    // This section is not a member of SpinResponseInfoData, so visiting a spin reply's data does
    // not reach it. It has to be read on its own, and its absence has to be tracked outside this
    // struct, because false is also the default.
    bool isFeatureTriggered = false;
    std::vector<std::int32_t> triggeringSymbols;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("isFeatureTriggered", s.isFeatureTriggered);
        f("triggeringSymbols", s.triggeringSymbols);
    }
};
struct FeatureType {
    // Round counters are plain numbers with a default of 0, so a missing section and a feature
    // with zero rounds look alike once stored.
    std::int32_t currentRound = 0;
    std::int32_t featureSubType = 0;
    std::int32_t featureType = 0;
    std::int32_t totalRounds = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("currentRound", s.currentRound);
        f("featureSubType", s.featureSubType);
        f("featureType", s.featureType);
        f("totalRounds", s.totalRounds);
    }
};
struct GambleDetails {
    bool isGambleEnabled = false;
    Money slotWin = 0;
    Money gambledWin = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("isGambleEnabled", s.isGambleEnabled);
        f("slotWin", s.slotWin);
        f("gambledWin", s.gambledWin);
    }
};
// The jackpot winner records from here to JackpotWinnerInfo have no fields(), so they cannot be
// walked with the visitor. A member added to them needs its own line wherever they are filled.
struct JPMessage {
    std::int32_t templateId = 0;
    std::vector<std::string> parameters;
    bool isLPElement = false;
};
struct JPWinAmount {
    Money amount = 0;
    std::string currencyCode;
};
struct JPWinnerInfo {
    std::string gameName;
    std::int32_t jackpotInstanceId = 0;
    std::int32_t jackpotLevel = 0;
    JPMessage message;
    JPWinAmount winAmount;
};
struct JackpotWinnerInfo {
    std::vector<Casino::Slots::JPWinnerInfo> JPWinnerInfo;
};
struct GameOver {
    Money tableBalance = 0;
    Money totalWin = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("tableBalance", s.tableBalance);
        f("totalWin", s.totalWin);
    }
};
struct AutoSpinResponseInfoData {
    bool isAutoPlayAllowed = false;
    // Starts at 0 together with a false permission, so an unread reply does not allow another
    // automatic game.
    std::int32_t nextGameCounter = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("isAutoPlayAllowed", s.isAutoPlayAllowed);
        f("nextGameCounter", s.nextGameCounter);
    }
};
struct AutoSpinResponseInfoArgs {
    std::string messageType = "AutoPlayAllowed";
    AutoSpinResponseInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct AutoSpinResponseInfo {
    std::string type = "message";
    AutoSpinResponseInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};
struct UnfinishedBFSGames {
    // With no members and no keys, an entry records its presence and nothing else. The size of
    // unfinishedBFSGames can tell how many there are, but not which.
    template <class S, class F> static void fields(S &, F &&) {}
};
struct BonusSpinDetails {
    std::int32_t totalSpins = 0;
    std::int32_t availableSpins = 0;
    Money totalWin = 0;
    std::string accountCurrency;
    bool isBonusSpinsCompleted = false;
    std::int32_t userBonusSpinId = 0;
    std::string bonusSpinName;
    std::vector<UnfinishedBFSGames> unfinishedBFSGames;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("totalSpins", s.totalSpins);
        f("availableSpins", s.availableSpins);
        f("totalWin", s.totalWin);
        f("accountCurrency", s.accountCurrency);
        f("isBonusSpinsCompleted", s.isBonusSpinsCompleted);
        f("userBonusSpinId", s.userBonusSpinId);
        f("bonusSpinName", s.bonusSpinName);
        f("unfinishedBFSGames", s.unfinishedBFSGames);
    }
};
// One pick by itself. The lower-case pickResults below has the same three keys but is a distinct
// type, so values move between them member by member.
struct PickResult {
    std::int32_t displayIdentifier = 0;
    std::int32_t pickCellNumber = 0;
    Money winAmount = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("displayIdentifier", s.displayIdentifier);
        f("pickCellNumber", s.pickCellNumber);
        f("winAmount", s.winAmount);
    }
};
// A tile of the pick-a-tile podium that was not picked.
struct PickWinDetail {
    Money winAmount = 0;
    std::int32_t winningPick = 0;
    std::int32_t winningPickCount = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("winAmount", s.winAmount);
        f("winningPick", s.winningPick);
        f("winningPickCount", s.winningPickCount);
    }
};
// The running totals of a pick or wheel feature; the podium also reads the tiles not picked.
struct PickFeatureResult {
    // The first three members repeat the keys of PickResult; the rest add the round and feature
    // totals and the balance. A payload that lacks pickWinDetails leaves that list empty.
    std::int32_t displayIdentifier = 0;
    std::int32_t pickCellNumber = 0;
    Money winAmount = 0;
    std::vector<PickWinDetail> pickWinDetails;
    Money roundWin = 0;
    Money tableBalance = 0;
    Money totalFeatureWin = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("displayIdentifier", s.displayIdentifier);
        f("pickCellNumber", s.pickCellNumber);
        f("winAmount", s.winAmount);
        f("pickWinDetails", s.pickWinDetails);
        f("roundWin", s.roundWin);
        f("tableBalance", s.tableBalance);
        f("totalFeatureWin", s.totalFeatureWin);
    }
};
struct PickResultData {
    // Adds one level of nesting: the pick sits under a PickResult key instead of directly in the
    // payload, so the outer record is the one to read.
    Casino::Slots::PickResult PickResult;
    template <class S, class F> static void fields(S &s, F &&f) { f("PickResult", s.PickResult); }
};
struct UnfinishedGameInfo {
    Money betPerLine = 0;
    Money tableBalance = 0;
    // The line count is keyed linesSelected here, while the requests send it as noOfLines.
    // Restoring a game means carrying the value across under the other name.
    std::int32_t linesSelected = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("betPerLine", s.betPerLine);
        f("tableBalance", s.tableBalance);
        f("linesSelected", s.linesSelected);
    }
};
// Differs from PickResults below by the case of one letter: this is a single pick, that one is the
// list with its totals. Mixing them up can compile where a template accepts either.
struct pickResults {
    std::int32_t displayIdentifier = 0;
    std::int32_t pickCellNumber = 0;
    Money winAmount = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("displayIdentifier", s.displayIdentifier);
        f("pickCellNumber", s.pickCellNumber);
        f("winAmount", s.winAmount);
    }
};
struct PickResults {
    std::vector<Casino::Slots::pickResults> pickResults;
    Money roundWin = 0;
    Money totalFeatureWin = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("pickResults", s.pickResults);
        f("roundWin", s.roundWin);
        f("totalFeatureWin", s.totalFeatureWin);
    }
};

struct JpPoolInfo {
    std::string jackpotName;
    Money poolAmount = 0;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("jackpotName", s.jackpotName);
        f("poolAmount", s.poolAmount);
    }
};
struct JackpotInfoData {
    // Pools are identified by jackpotName inside each entry, so look them up by name; the list
    // itself promises no order, no uniqueness and no minimum length.
    std::vector<Casino::Slots::JpPoolInfo> jpPoolInfos;
    template <class S, class F> static void fields(S &s, F &&f) { f("jpPoolInfos", s.jpPoolInfos); }
};
struct JackpotInfoArgs {
    std::string messageType = "Jackpot";
    JackpotInfoData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct JackpotInfo {
    std::string type = "message";
    JackpotInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

struct GambleResponseInfoExtendedAttributes {
    std::int32_t GambleIdentifier = 0;
    Money CappedValue = 0;
    bool isHalfCollectEnabled = false;
    Money halfCollectedValue = 0;
    // Holds separate amounts in minor units, although the wire sends a single text. Listing this
    // member in a visitor as an array would not match that form, so the text has to be split and
    // converted first.
    std::vector<Money> Ladder_Values;
    bool isMystryEnabled = false;
    std::int32_t win_Value = 0;
    std::int32_t loss_Value = 0;
    std::int32_t collect_Value = 0;
};
struct GambleResponse {
    Money winAmount = 0;
    Money gambleAmount = 0;
    std::int32_t resultCard = 0;
    std::vector<std::int32_t> previousCards;
    std::int32_t currGambleRound = 0;
    std::int32_t nextGambleRound = 0;
    std::int32_t gambleStage = 0;
    // The capital L is part of the key as well as of the member. Correcting the string in fields()
    // would stop it matching the wire.
    bool isPLayedByClient = false;
    // Left out of fields(), so a visit fills the members above and leaves this one at its
    // defaults. Whoever reads a gamble reply has to fill it as a separate step.
    GambleResponseInfoExtendedAttributes extendedAttributes;
    // The extended attributes are read key by key (Ladder_Values is a text on the wire).
    template <class S, class F> static void fields(S &s, F &&f) {
        f("winAmount", s.winAmount);
        f("gambleAmount", s.gambleAmount);
        f("resultCard", s.resultCard);
        f("previousCards", s.previousCards);
        f("currGambleRound", s.currGambleRound);
        f("nextGambleRound", s.nextGambleRound);
        f("gambleStage", s.gambleStage);
        f("isPLayedByClient", s.isPLayedByClient);
    }
};
struct GambleResponseInfoData {
    // Starts engaged with a default response, not empty, so has_value() is true on a fresh record.
    // An absent response has to be stored explicitly with reset() or nullopt; testing the optional
    // without that step tells nothing.
    std::optional<Casino::Slots::GambleResponse> GambleResponse = Casino::Slots::GambleResponse{};
};
struct GambleResponseInfoArgs {
    std::string messageType = "GambleResponse";
    GambleResponseInfoData data;
};
struct GambleResponseInfo {
    std::string type = "message";
    GambleResponseInfoArgs args;
};

struct ExtendedAttributes {
    bool isWinSpin = false;
    template <class S, class F> static void fields(S &s, F &&f) { f("isWinSpin", s.isWinSpin); }
};
struct BetPerLine {
    Money amount = 0;
    std::string currencyCode;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("amount", s.amount);
        f("currencyCode", s.currencyCode);
    }
};
// One offer, named in lower case after the key of the list that holds it in
// BonusFreeSpinResponseData. An integer amount is kept in totalWin here, whereas the matching
// request member is a double.
struct bonusSpins {
    std::int32_t userBonusSpinId = 0;
    std::int32_t totalSpins = 0;
    std::int32_t availableSpins = 0;
    Casino::Slots::BetPerLine betPerLine;
    std::string accountCurrency;
    std::int64_t expiryDate = 0;
    std::string bonusSpinName;
    Money totalWin = 0;
    Casino::Slots::ExtendedAttributes extendedAttributes;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("userBonusSpinId", s.userBonusSpinId);
        f("totalSpins", s.totalSpins);
        f("availableSpins", s.availableSpins);
        f("betPerLine", s.betPerLine);
        f("accountCurrency", s.accountCurrency);
        f("expiryDate", s.expiryDate);
        f("bonusSpinName", s.bonusSpinName);
        f("totalWin", s.totalWin);
        f("extendedAttributes", s.extendedAttributes);
    }
};
struct BonusFreeSpinResponseData {
    std::vector<Casino::Slots::bonusSpins> bonusSpins;
    template <class S, class F> static void fields(S &s, F &&f) { f("bonusSpins", s.bonusSpins); }
};
struct BonusFreeSpinResponseInfoArgs {
    std::string messageType = "bonusFreespinResponse";
    BonusFreeSpinResponseData data;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("messageType", s.messageType);
        f("data", s.data);
    }
};
struct BonusFreeSpinResponseInfo {
    std::string type = "message";
    BonusFreeSpinResponseInfoArgs args;
    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

// ---- Records that do not travel ------------------------------------------------------------------

struct ReelDataInfo {
    // The same number and identifier pair as in ReelsData, without the strips and without
    // fields(), so it serves as an in-memory label for a set.
    std::int32_t reelSetNo = 0;
    std::string reelSetIdentifier;
};

// A title's auto-spin choices (a built-in text resource).
struct SlotGameData {
    // The misspelling is shared by the member and its key, and the text resource has to use it
    // too. Changing one side alone would leave the list empty.
    std::vector<std::int32_t> autoSpinParamters;
    std::string gameName;
    // Present although the record does not travel: the resource is text with named keys, so it can
    // be read through the same visitor as the messages.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("autoSpinParamters", s.autoSpinParamters);
        f("gameName", s.gameName);
    }
};

// Neither this record nor the one below has fields(), so they cannot be passed to the visitor as
// they stand. The amount is still in minor units, like the win amounts in the messages.
struct ForceWinningInfo {
    Money winAmount = 0;
    std::string winningPosition;
};
struct ForceReelDataInfo {
    // Starts false with empty texts and an empty list, so a default-constructed record describes
    // no forced values until its members are set.
    bool IsValueFromJSON = false;
    std::string spinInfoData;
    std::string reelStop;
    std::vector<ForceWinningInfo> winningInfo;
};

} // namespace Casino::Slots
