#pragma once
// A fast 64-bit hash for cache keys and file checksums. Not cryptographic: it tells apart
// different geometry and catches damaged files, nothing more.

#include <cstddef>
#include <cstdint>

namespace engine::nav {

class Hasher {
public:
    /// Mixes in `size` bytes.
    void add(const void* data, size_t size);
    template <typename T>
    void addValue(const T& value) { add(&value, sizeof(T)); }
    /// The hash of everything added so far.
    uint64_t value() const;

private:
    void mixWord(uint64_t word);

    uint64_t mLanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    uint64_t mTail     = 0;
    int      mTailBytes = 0;
    int      mLane      = 0;
    uint64_t mLength    = 0;
};

} // namespace engine::nav
