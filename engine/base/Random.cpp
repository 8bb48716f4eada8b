/*
 * One generator, created on first use and shared by every caller, backs all the functions here:
 * each draw advances its state one step, so the order of calls decides who gets which value.
 * Without a call to seed() the sequence is that of seed 1.
 */
#include "engine/base/Random.h"

// A permuted congruential generator (64-bit state, 32-bit output, XSH-RR).

namespace engine::random {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

struct Generator {
    uint64_t state = 0;

    void reseed(uint64_t s) {
        state = 0;
        step();
        state += s;
        step();
    }
    void step() { state = state * kMultiplier + kIncrement; }
    uint32_t output() {
        uint64_t old = state;
        step();
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Generator& generator() {
    static Generator g = [] {
        Generator fresh;
        fresh.reseed(1);
        return fresh;
    }();
    return g;
}

}  // namespace

void seed(uint64_t s) { generator().reseed(s); }

uint32_t next() { return generator().output(); }

int between(int a, int b) {
    if (b < a) {
        int t = a;
        a = b;
        b = t;
    }
    // Worked out in 64 bits because the full int range holds 2^32 values, one more than 32 bits
    // can count. between(3, 7) has span 5, so a draw of 12 gives 3 + 2 = 5.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a + 1);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(next() % span));
}

float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float minusOneToOne() { return static_cast<float>(next() >> 8) * (2.0f / 16777215.0f) - 1.0f; }

}  // namespace engine::random
