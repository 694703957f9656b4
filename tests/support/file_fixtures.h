#pragma once
// Small helpers to write and read whole files in tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text);
Bytes Pattern(std::size_t length, std::uint8_t seed);  // deterministic non-zero-ish content
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
void WriteText(const std::filesystem::path& path, std::string_view text);
Bytes ReadFile(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// A path as the UTF-8 text the kit's programs take and say, on every host (a Windows path's
// string() would be in the code page).
std::string Utf8Of(const std::filesystem::path& path);
// Names in a folder, sorted (what a test sees, not what a tool lists).
std::vector<std::string> NamesIn(const std::filesystem::path& folder);
// Every entry below root as a "sub/name" path ("sub/" for a folder), sorted.
std::vector<std::string> TreeOf(const std::filesystem::path& root);

void PutLE32(Bytes& bytes, std::size_t offset, std::uint32_t value);
std::uint32_t GetLE32(const Bytes& bytes, std::size_t offset);

}  // namespace testing_support
