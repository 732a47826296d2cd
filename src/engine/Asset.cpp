/*
 * Builds object templates from JSON text, keeping the parsed tree with its source and asset
 * resolver.
 */
#include "engine/Asset.h"
#include "engine/ParseJson.h"

namespace engine {

Prefab::Prefab(std::string name, nlohmann::json tree, std::string source, AssetResolver resolver)
    : tree_(std::make_unique<const nlohmann::json>(std::move(tree))), source_(std::move(source)),
      resolver_(std::move(resolver)) {
    setName(std::move(name));
}

// Defined here because destroying the tree needs the complete JSON type, which the header only
// declares.
Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::parse(std::string name, std::string_view text, std::string source,
                                      AssetResolver resolver, std::string *error) {
    auto tree = parseJson<nlohmann::json>(text);
    // A valid array or plain value is refused too: the root must be an object.
    if (tree.is_discarded() || !tree.is_object()) {
        if (error) *error = source + ": not a JSON object";
        return nullptr;
    }
    return std::make_shared<Prefab>(std::move(name), std::move(tree), std::move(source), std::move(resolver));
}

} // namespace engine
