#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Base of loadable assets (sprites, clips, text assets, templates). Shared, not scene objects.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string &name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    virtual std::string_view assetType() const = 0;

private:
    std::string name_;
};

// Finds an asset by type name and asset name; null when there is none.
using AssetResolver = std::function<std::shared_ptr<Asset>(std::string_view type, std::string_view name)>;

// An object template: a parsed tree file, instantiated with engine::instantiate. References to
// assets inside it resolve through its resolver (its bundle), then the engine's default resolver.
class Prefab : public Asset {
public:
    static constexpr std::string_view kAssetType = "Template";
    Prefab(std::string name, nlohmann::json tree, std::string source, AssetResolver resolver = {});
    ~Prefab() override;
    std::string_view assetType() const override { return kAssetType; }
    const nlohmann::json &tree() const { return *tree_; }
    const std::string &source() const { return source_; }
    const AssetResolver &resolver() const { return resolver_; }
    // A template of a downloaded bundle: data from outside, which may not build the types that only
    // the app's own scenes carry.
    bool downloaded() const { return downloaded_; }
    void markDownloaded() { downloaded_ = true; }

    // Parses template text; null with *error set when it is not valid JSON.
    static std::shared_ptr<Prefab> parse(std::string name, std::string_view text, std::string source,
                                         AssetResolver resolver = {}, std::string *error = nullptr);

private:
    std::unique_ptr<const nlohmann::json> tree_;   // held apart, so that this header needs no JSON parser
    std::string source_;
    AssetResolver resolver_;
    bool downloaded_ = false;
};

} // namespace engine
