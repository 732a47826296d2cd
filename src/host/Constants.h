/*
 * Holds fixed strings and codes that other code compares or sends, so the text of a constant
 * matters and its name does not. The Text members are compile-time views of literals: they
 * allocate nothing and stay valid for the whole run. The std::string members near the end are
 * different, being writable and shared by the whole program, so an assignment anywhere changes
 * what every later reader sees. Comparing a Text is exact, including case and blanks.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The host protocol's vocabulary: message types and keys, game ids, brand and jurisdiction codes.
class Constants {
public:
    using Text = std::string_view;

    // Message types and keys.
    static constexpr Text MainMessageType = "type";
    static constexpr Text MessageArgs = "args";
    static constexpr Text Message = "message";
    // Not interchangeable with MainMessageType: that one is "type", this one "messageType".
    static constexpr Text SubMessageType = "messageType";
    static constexpr Text ErrorMessage = "error";
    static constexpr Text GameAvailable = "gameAvailable";
    static constexpr Text CloudFrontDetails = "cloudFrontDetails";
    static constexpr Text LocalizationInfo = "localizationInfo";
    static constexpr Text LoadGame = "loadGame";
    static constexpr Text GameLoading = "gameLoading";
    static constexpr Text UnloadGame = "unloadGame";
    static constexpr Text GameUnloading = "gameUnloading";
    static constexpr Text GameUnloaded = "gameUnloaded";
    static constexpr Text PlexaClose = "plexaClose";
    static constexpr Text SlidersWindowClose = "slidersWindowClose";
    static constexpr Text SlidersWindowOpen = "slidersWindowOpen";
    // The text ends in "Handled", which the constant's name leaves out; search for the text when
    // tracing a message.
    static constexpr Text LossLimitBreachedPopup = "lossLimitBreachedPopupHandled";
    // Starts with a capital, unlike "updateAppBalance" below, and an exact comparison depends on
    // that.
    static constexpr Text UpdatePlexaBalance = "UpdatePlexaBalance";
    // The spelling "Deposite" is part of the string; changing it on one side only would stop the
    // two sides from matching.
    static constexpr Text OpenDepositeUrl = "openDepositeUrl";
    static constexpr Text UpdateAppBalance = "updateAppBalance";
    static constexpr Text ClearGameCache = "clearGameCache";
    static constexpr Text GameCacheCleared = "gameCacheCleared";
    static constexpr Text DownloadGameAssets = "downloadGameAssets";
    static constexpr Text GameAssetsDownloaded = "gameAssetsDownloaded";
    static constexpr Text BonusFreespinResponse = "bonusFreespinResponse";
    static constexpr Text Balance = "balance";
    static constexpr Text BalanceDetailRes = "BalanceDetailRes";
    // Spelled out as "BetLimitResponse", while BalanceDetailRes above keeps the short "Res" in its
    // text.
    static constexpr Text BetLimitRes = "BetLimitResponse";
    static constexpr Text RltNewGameRequest = "RouletteNewGameRequest";
    static constexpr Text RouletteNewGameResponse = "RouletteNewGameResponse";
    // Also the tail of "RouletteNewGameResponse", so compare whole strings: a substring search for
    // this one finds both.
    static constexpr Text NewGameResponse = "NewGameResponse";
    static constexpr Text ChooseYourLimits = "ChooseYourLimits";
    static constexpr Text NumberType = "NumberType";
    // The text is singular and has a prefix, "MPGameOption", so it cannot be derived from the
    // constant's name.
    static constexpr Text GameOptions = "MPGameOption";
    static constexpr Text CurrentHandData = "currentHandData";
    static constexpr Text CurrentSeatNumber = "CurrentSeatNumber";
    static constexpr Text SetCards = "BJSetCards";
    static constexpr Text GameResult = "MPBJGameResult";
    static constexpr Text SetBet = "SetBet";
    static constexpr Text SideBetResult = "BJSideBetResults";
    static constexpr Text GameOver = "GameOver";
    static constexpr Text Insurance = "MPBJInsuranceResponse";
    static constexpr Text PlayerBetNotify = "PlayerBetNotify";
    static constexpr Text DealerBetNotify = "DealerBetNotify";
    static constexpr Text SET_ANDROID_ORIENTATION = "setAndroidOrientation";

    // Orientation codes of "setAndroidOrientation".
    static constexpr std::int32_t ORIENTATION_POTRAIT = 1;
    // The codes run from 1 to 3, so a zero-initialised integer is none of them.
    static constexpr std::int32_t ORIENTATION_LANDSCAPE = 2;
    static constexpr std::int32_t ORIENTATION_AUTO = 3;

    // Jurisdiction codes.
    static constexpr Text STATE_NEW_JERSEY = "nj";
    // Lower case, the same form to which BrandSpecificAction brings an entry's state before
    // comparing; "WV" would not equal this constant.
    static constexpr Text STATE_WEST_VIRGINIA = "wv";
    static constexpr Text STATE_MICHIGAN = "mi";

    // Slot feature labels (the leading blank belongs to them).
    static constexpr Text FreeSpins = " FreeSpins";
    static constexpr Text Multiplier = " MultiPlier";
    // Differs from FreeSpins only in case, as MULTIPLIER does from Multiplier. Exact comparison
    // keeps each pair apart; folding the case would merge them.
    static constexpr Text FREESPINS = " FREESPINS";
    static constexpr Text MULTIPLIER = " MULTIPLIER";

    // Game ids.
    static constexpr Text SLIDER_EURO_ROULETTE = "zudslidereuroroulette";
    static constexpr Text MINI_SLIDER_EURO_ROULETTE = "zudminislidereuroroulette";
    static constexpr Text AMERICAN_ROULETTE = "zudamericanroulette";
    // This is the id above with "pa" added, so a prefix test for "zudamericanroulette" accepts
    // both games. Test for the longer id first or compare whole strings; the other ids ending in
    // "pa" or "es" that extend a listed id need the same care.
    static constexpr Text AMERICAN_ROULETTE_PA = "zudamericanroulettepa";
    static constexpr Text EUROPEAN_ROULETTE = "zudeuroroulettepro";
    static constexpr Text AMBERJET_EUROPEAN_ROULETTE = "zudamberjetroulette";
    static constexpr Text MHVELVET_BLACK_JACK_PRO = "zudmhvelvetblackjack";
    static constexpr Text MHVELVET_BLACK_JACK_ES = "zudmhvelvetblackjackes";
    static constexpr Text VELVET_BLACK_JACK_PRO_SP = "zudvelvetblackjackprosp";
    static constexpr Text BLACK_JACK_PRO = "zudblackjackpro";
    // A prefix of both "zudblackjackpro" and "zudblackjackluckwheel", so only a whole comparison
    // singles out this game.
    static constexpr Text BLACKJACK_ROW = "zudblackjack";
    static constexpr Text BJ_LUCK_WHEEL = "zudblackjackluckwheel";
    static constexpr Text YAK_RAGE = "zudyakrage";
    static constexpr Text YAK_RAGE_PA = "zudyakragepa";
    static constexpr Text QRV_CROWN = "zudqrvcrownmints";
    static constexpr Text QRV_CROWN_PA = "zudqrvcrownmintspa";
    static constexpr Text HALVENOR_COIN_WHIRL = "zudhalvenorcoinwhirl";
    static constexpr Text HALVENOR_COIN_WHIRL_PA = "zudhalvenorcoinwhirlpa";
    // The one game id here with a capital letter; lowering an incoming id before the comparison
    // would make it miss.
    static constexpr Text DUNE_ORAK = "zudduneOrak";

    // Brand codes.
    static constexpr Text KTCOM = "KTCOM";
    // Brand codes are upper case throughout, whereas jurisdiction codes are lower case, so one
    // case conversion cannot serve both.
    static constexpr Text KTGREECE = "KTGREECE";
    static constexpr Text VIVURIDI = "VIVURIDI";
    static constexpr Text ZAVEVIV = "ZAVEVIV";
    static constexpr Text VELVET = "VELVET";
    static constexpr Text VUVUDIZ = "VUVUDIZ";
    static constexpr Text DUVAZEZ = "DUVAZEZ";
    static constexpr Text VITRAD = "VITRAD";
    static constexpr Text MORNAV = "MORNAV";
    static constexpr Text RORUZUZ = "RORUZUZ";
    static constexpr Text ZUVERIV = "ZUVERIV";
    static constexpr Text HALVCASINO = "HALVCASINO";
    static constexpr Text DUNVALE = "DUNVALE";
    static constexpr Text WYNJ = "WYNJ";
    static constexpr Text ZMES = "ZMES";
    static constexpr Text JOLLAN = "JOLLAN";
    static constexpr Text JLNVEL = "JLNVEL";
    static constexpr Text SERAK = "SERAK";
    static constexpr Text TOLMERUK = "TOLMERUK";
    static constexpr Text KTZA = "KTZA";
    static constexpr Text SOLMARK = "SOLMARK";
    static constexpr Text RUSKAVEN = "RUSKAVEN";
    static constexpr Text RAROZOZEDUV = "RAROZOZEDUV";
    // Regional front-end codes.
    static constexpr Text sweedishVUVOZUDI = "VUVOZUDI";
    static constexpr Text sweedishVIREVAZ = "VIREVAZ";
    // Same text as VUVUDIZ in the brand list; italyVITRAD and spainDUVAZEZ repeat brand codes in
    // the same way. A comparison cannot tell the two names apart, and a change to one must be made
    // to the other.
    static constexpr Text italyVUVUDIZ = "VUVUDIZ";
    static constexpr Text italyVITRAD = "VITRAD";
    static constexpr Text danishTAVENHOLM = "TAVENHOLM";
    static constexpr Text spainDUVAZEZ = "DUVAZEZ";

    // Settings-store key names of classic roulette; its controller rewrites them when created.
    static inline std::string Dragtobet = "Dragtobet";
    // Read these keys at the time of use: a copy taken before the controller rewrites them keeps
    // the old name. They have no lock, so a write must not overlap a read on another thread.
    static inline std::string TurboMode = "TurboMode";
    // The stored key is "ProFeatureAR", which shares nothing with the member's name.
    static inline std::string featuresShow = "ProFeatureAR";
    static inline std::string soundKey = "sound";

    // Language codes and the folder of the secondary localisation.
    static inline std::string ENGLISH = "en";
    // Two-letter lower-case codes as in ISO 639-1, which do not always follow the English name:
    // Chinese is "zh", German "de" and Japanese "ja".
    static inline std::string SPANISH = "es";
    static inline std::string CHINESE = "zh";
    static inline std::string FRENCH = "fr";
    static inline std::string GERMAN = "de";
    static inline std::string ITALIAN = "it";
    static inline std::string RUSSIAN = "ru";
    static inline std::string PORTUGUES = "pt";
    static inline std::string KOREAN = "ko";
    static inline std::string JAPANESE = "ja";
    static inline std::string TURKISH = "tr";
    // A relative path without a closing slash, so whoever appends a file name has to add the
    // separator.
    static inline std::string LOCALIZATION_REFINED_FILES_PATH = "DataFiles/Localisation";
};
