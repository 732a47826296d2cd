#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ParseJson.h"

// Host messages keep the key order of their text.
using OrderedJson = nlohmann::ordered_json;

// Reader and writer of JSON for plain records. A record lists its fields, named as their JSON keys:
//   template <class S, class V> static void fields(S &s, V &&f) { f("type", s.type); f("args", s.args); }
// Reading keeps the defaults for absent keys and for values of the wrong kind, ignores unknown keys
// and reads nested records and lists recursively.
namespace PlainRecord {

template <class T>
concept Record = requires(T &t) { T::fields(t, [](const char *, auto &) {}); };

template <class T> void read(const OrderedJson &j, T &out);
template <class T> OrderedJson write(const T &in);

namespace detail {

template <class I> bool readInteger(const OrderedJson &j, I &out) {
    static_assert(std::is_signed_v<I>);
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole numbers written with a fraction part ("100.0") are still integers.
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<I>::min()))
            return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

template <class V> void readValue(const OrderedJson &j, V &out) {
    if constexpr (std::is_same_v<V, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        readInteger(j, out);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (j.is_number()) out = j.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_string()) out = j.get_ref<const std::string &>();
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        if (j.is_string()) out = j.get_ref<const std::string &>();
    } else if constexpr (std::is_same_v<V, OrderedJson>) {
        out = j;
    } else if constexpr (Record<V>) {
        if (j.is_object()) read(j, out);
    } else {
        // std::vector<E>
        if (!j.is_array()) return;
        out.clear();
        out.resize(j.size());
        std::size_t i = 0;
        for (const auto &e : j) readValue(e, out[i++]);
    }
}

template <class V> OrderedJson writeValue(const V &v) {
    if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return v ? OrderedJson(*v) : OrderedJson();
    } else if constexpr (std::is_same_v<V, OrderedJson>) {
        return v;
    } else if constexpr (Record<V>) {
        return write(v);
    } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
        return OrderedJson(v);
    } else {
        OrderedJson a = OrderedJson::array();
        for (const auto &e : v) a.push_back(writeValue(e));
        return a;
    }
}

} // namespace detail

template <class T> void read(const OrderedJson &j, T &out) {
    if (!j.is_object()) return;
    T::fields(out, [&j](const char *key, auto &member) {
        auto it = j.find(key);
        if (it != j.end()) detail::readValue(*it, member);
    });
}

template <class T> T from(const OrderedJson &j) {
    T t;
    read(j, t);
    return t;
}

// False (and the record left at its defaults) when the text is not a JSON object.
template <class T> bool fromText(std::string_view text, T &out) {
    auto j = engine::parseJson<OrderedJson>(text);
    if (!j.is_object()) return false;
    read(j, out);
    return true;
}

// Unset texts are left out.
template <class T> OrderedJson write(const T &in) {
    OrderedJson o = OrderedJson::object();
    T::fields(in, [&o](const char *key, const auto &member) {
        using M = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<M, std::optional<std::string>>) {
            if (!member) return;
        }
        o[key] = detail::writeValue(member);
    });
    return o;
}

} // namespace PlainRecord
