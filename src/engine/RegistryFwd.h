#pragma once
// What a component header needs to name its registration and its enums' names, without the
// tree-file loader and its JSON library (engine/Registry.h has those).
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class T> class TypeBuilder;
template <class T> class RecordBuilder;
template <class E> struct EnumNames;   // specialise with ENGINE_ENUM_NAMES

} // namespace engine

// ENGINE_ENUM_NAMES(ns::Mode, {"Off", ns::Mode::Off}, {"On", ns::Mode::On}); at global scope.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                          \
    template <>                                                                                               \
    struct engine::EnumNames<Enum> {                                                                          \
        static const std::vector<std::pair<std::string_view, Enum>> &values() {                              \
            static const std::vector<std::pair<std::string_view, Enum>> v{__VA_ARGS__};                      \
            return v;                                                                                         \
        }                                                                                                     \
    }
