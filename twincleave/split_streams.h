#pragma once
// The stereo stream splitter's job: every "*.adx" and "*.sfa" stream of a folder becomes a
// left and a right mono stream beside it (voice01.adx gives voice01l.adx and voice01r.adx).
// Each output is the source's header up to and including the CRI mark, with channel count 1
// (and, in a stereo version-4 header, the right output's history slot holding the right
// channel's), then every other 18-byte frame of the source.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shared/adx/adx_header.h"
#include "shared/job_ui.h"

namespace twincleave {

// The splitter's block buffer holds the pairs of frames read from a source, and the left and
// the right frames dealt from them, each side behind room for a header (which lies within the
// mark's search window), so that a header and its first frames go out in one write.
inline constexpr auto kHeaderRoom = static_cast<std::size_t>(shared::adx::kSearchWindow);
inline constexpr auto kBlockBytesPerPair = static_cast<std::size_t>(shared::adx::kPairLength + 2 * shared::adx::kFrameLength);
// The size of a block buffer that reads `pairs` pairs at a time, and the pairs one of blockSize bytes reads.
constexpr std::size_t BlockSizeFor(std::size_t pairs) { return pairs * kBlockBytesPerPair + 2 * kHeaderRoom; }
constexpr std::size_t PairsFor(std::size_t blockSize) { return (blockSize - 2 * kHeaderRoom) / kBlockBytesPerPair; }
// Pairs of frames read from a source at a time.
inline constexpr std::size_t kPairsPerBlock = 16384;
// The block buffer the window makes once, when it loads, for every stream of every run: the
// splitter's own size, not the shared::kBlockSize of the tools that copy.
inline constexpr std::size_t kSplitBlockSize = BlockSizeFor(kPairsPerBlock);

// Makes the folder text's drive and then the folder current, lists the streams, shows their
// number (title "Twincleave", no icon) and splits each in list order. A stream whose output
// name is that of a listed stream or of an earlier output of the run is left out. Failures
// are run-time errors; outputs written until then stay.
void SplitFolder(const std::string& folderText, shared::JobUi& ui, std::span<std::uint8_t> block);

// The names matching "*.adx", then those matching "*.sfa", of the current folder, each in name
// order. More than 32767 names is a run-time error (overflow), raised before anything is written.
std::vector<std::string> ListStreams();

// Splits one stream of the current folder. Returns false, writing nothing, when its first 512
// bytes hold no "(c)CRI". Existing outputs are replaced whole.
bool SplitStream(const std::string& sourceName, std::span<std::uint8_t> block);

// base + "l." + extension and base + "r." + extension, where the extension is the name's last
// three characters as written and base what stands before the dot in front of them.
std::pair<std::string, std::string> OutputNamesOf(const std::string& sourceName);

}  // namespace twincleave
