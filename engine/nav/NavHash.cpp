/*
 * Deals incoming bytes as 8-byte words to four lanes in turn and holds back up to 7 leftover bytes
 * for the next add(). value() folds lanes, leftovers and length without changing them, so more can
 * be added afterwards.
 */
#include "engine/nav/NavHash.h"

#include <cstring>

namespace engine::nav {

namespace {
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t finalMix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}
} // namespace

void Hasher::mixWord(uint64_t word) {
    // Four independent lanes keep the multiplies from waiting on each other.
    uint64_t& lane = mLanes[mLane];
    lane           = (lane ^ word) * kMultiplier;
    lane ^= lane >> 29;
    mLane = (mLane + 1) & 3;
}

void Hasher::add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    mLength += size;
    while (size > 0 && mTailBytes != 0) {
        // Byte n goes to bits 8n, as a little-endian memcpy would place it, so adding 3 bytes and
        // then 5 hashes like adding 8 at once.
        mTail |= uint64_t(*bytes++) << (8 * mTailBytes);
        --size;
        if (++mTailBytes == 8) {
            mixWord(mTail);
            mTail      = 0;
            mTailBytes = 0;
        }
    }
    while (size >= 32) {
        uint64_t w[4];
        std::memcpy(w, bytes, sizeof(w));
        for (uint64_t word : w) mixWord(word);
        bytes += 32;
        size -= 32;
    }
    while (size >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        mixWord(word);
        bytes += 8;
        size -= 8;
    }
    while (size > 0) {
        mTail |= uint64_t(*bytes++) << (8 * mTailBytes);
        ++mTailBytes;
        --size;
    }
}

uint64_t Hasher::value() const {
    uint64_t h = mLength * kMultiplier;
    for (uint64_t lane : mLanes) h = finalMix(h ^ lane) + kMultiplier;
    // The leftover count and the length keep inputs apart that differ just in trailing zero bytes.
    return finalMix(h ^ (mTail + uint64_t(mTailBytes)));
}

} // namespace engine::nav
