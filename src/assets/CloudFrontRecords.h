/*
 * Plain data for the CDN manifest entry and the game-to-bundle table, whose fields functions pair
 * each JSON name with its member. The table leads from a game name to a bundle name, and the
 * manifest entry then gives that bundle's path and version.
 */
#pragma once
#include <string>
#include <vector>

// Records of the CDN manifest and of the game-to-bundle table.

// CDN environments.
enum class CloudFrontType { Prod_US = 0, Prod_ROW = 1, Dev_US = 2, Dev_ROW = 3 };

// One manifest entry.
struct CloudFrontJsonInfo {
    std::string fileName;
    std::string filePath;
    std::string fileSize = "0";
    std::string gameVersion;
    std::string key;
    std::string variantName;
    std::string version;
    std::string versionId;

    // S can deduce to a const or a non-const record, so one list serves visitors that read members
    // and visitors that fill them.
    template <class S, class F> static void fields(S &s, F &&f) {
        f("fileName", s.fileName);
        f("filePath", s.filePath);
        f("fileSize", s.fileSize);
        f("gameVersion", s.gameVersion);
        f("key", s.key);
        f("variantName", s.variantName);
        f("version", s.version);
        f("versionId", s.versionId);
    }
};

struct CloudFrontBundleData {
    std::string bundleName;
    std::vector<std::string> gameNames;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("bundleName", s.bundleName);
        f("gameNames", s.gameNames);
    }
};

struct CloudFrontBundleInfo {
    std::vector<CloudFrontBundleData> gameBundles;

    template <class S, class F> static void fields(S &s, F &&f) { f("gameBundles", s.gameBundles); }
};
