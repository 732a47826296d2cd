/*
 * Plain records for three host messages, each a type text with a nested args record. Their fields
 * templates pair JSON keys with members, and PlainRecord walks that one list both to fill a record
 * and to write it out.
 */
#pragma once
#include <cstdint>
#include <string>

// Records of the host messages the dispatcher keeps.

struct CloudFrontArgs {
    std::string cloudFrontJsonFileName;
    std::string cloudFrontJsonUrl;
    std::string cloudFrontJsonVersionId;

    // S may be const or not, so the one list serves reading and writing. The key strings must
    // match the wire text exactly, as an unmatched key just leaves the member unchanged.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("cloudFrontJsonFileName", s.cloudFrontJsonFileName);
        f("cloudFrontJsonUrl", s.cloudFrontJsonUrl);
        f("cloudFrontJsonVersionId", s.cloudFrontJsonVersionId);
    }
};

struct CloudFrontInfo {
    std::string type = "cloudFrontDetails";
    CloudFrontArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

struct GameAvailableInfoArgs {
    std::string gameName;
    std::string cloudFrontBaseUrl;
    std::string brandID;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("gameName", s.gameName);
        f("cloudFrontBaseUrl", s.cloudFrontBaseUrl);
        f("brandID", s.brandID);
    }
};

struct GameAvailableInfo {
    std::string type = "gameAvailable";
    GameAvailableInfoArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};

struct WalletInfoArgs {
    // Through PlainRecord, a whole number written as 100.0 is accepted, while 100.5 leaves the
    // earlier value.
    std::int64_t balance = 0;

    template <class S, class F> static void fields(S &s, F &&f) { f("balance", s.balance); }
};

struct WalletInfo {
    std::string type = "UpdatePlexaBalance";
    WalletInfoArgs args;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("type", s.type);
        f("args", s.args);
    }
};
