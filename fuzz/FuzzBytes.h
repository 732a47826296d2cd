#pragma once
// The fuzzer's input read as a stream of choices: each byte picks one of `range` ways, and an input
// that has run out picks the first.
#include <cstddef>
#include <cstdint>

struct Bytes {
    const std::uint8_t *p;
    std::size_t n;
    unsigned next(unsigned range) {
        if (!n || !range) return 0;
        --n;
        return *p++ % range;
    }
    bool empty() const { return n == 0; }
};
