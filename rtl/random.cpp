// SPDX-License-Identifier: MIT
#include "rtl/random.h"

#include <atomic>
#include <ctime>

namespace quor {
namespace {
std::atomic<uint32_t> gSeed{0};
}  // namespace

void RandomizeFromClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t secondOfDay = static_cast<uint64_t>(now.tv_sec) % 86400;
  uint64_t millisecond = static_cast<uint64_t>(now.tv_nsec) / 1000000;
  SetRandomSeed(static_cast<uint32_t>(secondOfDay * 1000 + millisecond));
}

void SetRandomSeed(uint32_t seed) { gSeed.store(seed, std::memory_order_relaxed); }

uint32_t RandomSeed() { return gSeed.load(std::memory_order_relaxed); }

uint32_t RandomDraw(uint32_t bound) {
  uint32_t seed = gSeed.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = seed * 134775813u + 1u;  // modulo 2 to the 32nd by unsigned wrap-around
  } while (!gSeed.compare_exchange_weak(seed, next, std::memory_order_relaxed));
  // The high half of the 64-bit product scales the seed into 0 .. bound - 1.
  return static_cast<uint32_t>((static_cast<uint64_t>(next) * bound) >> 32);
}

}  // namespace quor
