#include "engine/Asset.h"
#include "engine/ParseJson.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::parse(std::string name, std::string_view text, std::string source,
                                      AssetResolver resolver, std::string *error) {
    auto tree = parseJson<nlohmann::json>(text);
    if (tree.is_discarded() || !tree.is_object()) {
        if (error) *error = source + ": not a JSON object";
        return nullptr;
    }
    return std::make_shared<Prefab>(std::move(name), std::move(tree), std::move(source), std::move(resolver));
}

} // namespace engine
