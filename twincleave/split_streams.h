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

#include "shared/job_ui.h"

namespace twincleave {

// Pairs of frames (2 x 18 bytes) read from a source at a time.
inline constexpr std::size_t kPairsPerBlock = 16384;
// The size of a block buffer that reads `pairs` pairs at a time: the pairs read from a source,
// and the left and right frames dealt from them, each behind room for a header of 512 bytes.
constexpr std::size_t BlockSizeFor(std::size_t pairs) { return pairs * 72 + 2 * 512; }
// The block buffer the window makes once, when it loads, for every stream of every run.
inline constexpr std::size_t kBlockSize = BlockSizeFor(kPairsPerBlock);

// Makes the folder text's drive and then the folder current, lists the streams, shows their
// number (title "Twincleave", no icon) and splits each in list order. A stream whose output
// name is that of a listed stream or of an earlier output of the run is left out. Failures
// are run-time errors; outputs written until then stay. Its progress is the streams done, of
// those listed.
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
