/*
 * Registers TextMesh as a component and binds its fields by name, so the registry can reach them
 * without knowing the class.
 */
#include "engine/ui/TextMesh.h"
#include "engine/Registry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(TextMesh, "TextMesh") {
    t.field("text", &TextMesh::text);
    t.field("font", &TextMesh::font);
    t.field("fontSize", &TextMesh::fontSize);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("color", &TextMesh::color);
    t.field("anchor", &TextMesh::anchor);
}

} // namespace engine::ui
