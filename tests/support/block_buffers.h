#pragma once
// The block buffers job tests hand to the jobs, as a window hands its own: the product's start
// unset (shared::BlockBuffer), so these start full of a poison byte rather than zeros. A job
// that relies on bytes it never wrote, zeros above all, then writes the poison and fails its test.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

inline constexpr std::uint8_t kPoisonByte = 0xA5;

inline std::vector<std::uint8_t> PoisonedBlock(std::size_t size) { return std::vector<std::uint8_t>(size, kPoisonByte); }

}  // namespace testing_support
