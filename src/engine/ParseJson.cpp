/*
 * Parses JSON text into a tree while bounding its depth and keeping object inserts cheap.
 * parseJson hands a Builder to the library's SAX parser, whose callbacks wrap each scalar in a J
 * for put, while open and close push and pop the stack of unfinished containers. A callback that
 * returns false stops the parse, and the first message stored in error_ is what the caller
 * receives.
 */
#include "engine/ParseJson.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Builds the tree bottom-up from the library's (iterative) SAX parse: each open array or object
// lives on a stack and is moved into its parent when it closes.
template <class J>
class Builder {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return put(J(nullptr)); }
    bool boolean(bool v) { return put(J(v)); }
    bool number_integer(number_integer_t v) { return put(J(v)); }
    bool number_unsigned(number_unsigned_t v) { return put(J(v)); }
    bool number_float(number_float_t v, const string_t &) { return put(J(v)); }
    bool string(string_t &v) { return put(J(std::move(v))); }
    bool binary(binary_t &) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(J::object()); }
    bool start_array(std::size_t) { return open(J::array()); }
    // The parser reports a key just before its value, so it waits in the open object until put
    // takes it.
    bool key(string_t &k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &ex) {
        if (error_.empty()) error_ = ex.what();
        return false;
    }

    J result;
    const std::string &error() const { return error_; }

private:
    struct Open {
        J value;
        string_t key;
        // Key -> position, built once an ordered object grows past a few keys.
        std::unordered_map<string_t, std::size_t> index;
    };

    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    bool open(J value) {
        // Checked before the push: with maxDepth 2, [[1]] is accepted and the third bracket of
        // [[[1]]] fails, as two containers are already open.
        if (static_cast<int>(stack_.size()) >= maxDepth_)
            return fail("nesting deeper than " + std::to_string(maxDepth_) + " levels");
        stack_.push_back(Open{std::move(value), {}, {}});
        return true;
    }

    bool close() {
        // The value is moved out before the pop destroys its slot; put then sees the parent on
        // top, or an empty stack for the root.
        J done = std::move(stack_.back().value);
        stack_.pop_back();
        return put(std::move(done));
    }

    bool put(J v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Open &top = stack_.back();
        if (top.value.is_array()) {
            top.value.template get_ref<typename J::array_t &>().push_back(std::move(v));
            return true;
        }
        auto &obj = top.value.template get_ref<typename J::object_t &>();
        // ordered_json's object is a vector of pairs, so appending to the vector directly avoids
        // its own search for the key. The sorted json takes the else branch.
        if constexpr (requires { typename J::object_t::Container; }) {
            auto &items = static_cast<typename J::object_t::Container &>(obj);
            constexpr std::size_t kLinear = 16;
            // Up to 16 keys a scan is enough. When another key arrives with 16 stored, the index
            // is built from them and used from then on.
            if (top.index.empty() && items.size() < kLinear) {
                for (auto &item : items) {
                    if (item.first == top.key) {
                        item.second = std::move(v);
                        return true;
                    }
                }
                items.emplace_back(std::move(top.key), std::move(v));
                return true;
            }
            if (top.index.empty()) {
                for (std::size_t i = 0; i < items.size(); ++i) top.index.emplace(items[i].first, i);
            }
            // Positions stay valid when the vector reallocates. The key is copied into the index,
            // then moved into the new item; a repeated key overwrites the value at its old
            // position.
            auto [it, fresh] = top.index.try_emplace(top.key, items.size());
            if (fresh) items.emplace_back(std::move(top.key), std::move(v));
            else items[it->second].second = std::move(v);
        } else {
            obj.insert_or_assign(std::move(top.key), std::move(v));
        }
        return true;
    }

    int maxDepth_;
    std::vector<Open> stack_;
    std::string error_;
};

} // namespace

template <class J>
J parseJson(std::string_view text, std::string *why, int maxDepth) {
    Builder<J> builder(maxDepth);
    bool ok = J::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    if (!ok) {
        if (why) *why = builder.error().empty() ? std::string("invalid JSON") : builder.error();
        return J(J::value_t::discarded);
    }
    if (why) why->clear();
    // A member is not moved implicitly on return, so the move spares a copy of the tree.
    return std::move(builder.result);
}

template nlohmann::json parseJson<nlohmann::json>(std::string_view, std::string *, int);
template nlohmann::ordered_json parseJson<nlohmann::ordered_json>(std::string_view, std::string *, int);

} // namespace engine
