#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"

namespace engine {

// A text file of a bundle or of the built-in resources (language tables, rules pages, replies).
class TextAsset : public Asset {
public:
    static constexpr std::string_view kAssetType = "TextAsset";
    TextAsset(std::string name, std::string text) : text_(std::move(text)) { setName(std::move(name)); }
    std::string_view assetType() const override { return kAssetType; }
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

// A JSON object among the built-in resources, such as a settings object of a subsystem.
class JsonAsset : public Asset {
public:
    static constexpr std::string_view kAssetType = "Json";
    JsonAsset(std::string name, nlohmann::json value) : value_(std::move(value)) { setName(std::move(name)); }
    std::string_view assetType() const override { return kAssetType; }
    const nlohmann::json &json() const { return value_; }

private:
    nlohmann::json value_;
};

} // namespace engine
