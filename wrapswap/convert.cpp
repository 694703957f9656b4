#include "convert.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/binary_file.h"
#include "platform/checked_math.h"
#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/name_set.h"
#include "platform/paths.h"
#include "shared/adx/adx_header.h"
#include "shared/text/path_text.h"

namespace wrapswap {

namespace {

namespace adx = shared::adx;

struct Way {
  const char* sourcePattern;
  const char* outputExtension;
  adx::StreamForm from, to;
};

Way WayOf(Direction direction) {
  if (direction == Direction::ToSfa) return {"*.adx", "sfa", adx::kAdxForm, adx::kSfaForm};
  return {"*.sfa", "adx", adx::kSfaForm, adx::kAdxForm};
}

}  // namespace

std::string OutputNameOf(Direction direction, const std::string& sourceName) {
  return shared::WithExtension(sourceName, WayOf(direction).outputExtension);
}

bool ConvertFile(Direction direction, const std::string& sourceName, std::span<std::uint8_t> block) {
  const Way way = WayOf(direction);
  platform::BinaryFile source(sourceName, platform::BinaryFile::Mode::Read);
  std::array<std::uint8_t, adx::kSfaForm.markAt + adx::kCriMarkLength> headBuffer{};
  const auto head = std::span(headBuffer).first(static_cast<std::size_t>(way.from.DataStart()));
  source.ReadPadded(0, head);
  if (!adx::HasCriMarkAt(head, static_cast<std::size_t>(way.from.markAt))) {
    source.Close();
    return false;
  }

  platform::BinaryFile output(OutputNameOf(direction, sourceName), platform::BinaryFile::Mode::CreateTruncate);
  // The header fields with the new mark offset, then the SFA form's zero gap where it has one;
  // the gap of an SFA source is never read.
  std::vector<std::uint8_t> outputHead(static_cast<std::size_t>(way.to.markAt), 0);
  std::copy_n(head.begin(), adx::kHeaderFieldsLength, outputHead.begin());
  const auto field = way.to.MarkOffsetBytes();
  std::copy(field.begin(), field.end(), outputHead.begin() + adx::kMarkOffsetFieldAt);
  output.Write(0, outputHead);

  // From the mark to the end of the source: in the kernel where the host can, else through the
  // block buffer in whole blocks and one short block.
  const std::int64_t n = platform::CheckedSub<std::int64_t>(source.Length(), way.from.markAt);
  platform::CopyPadded(source, way.from.markAt, output, way.to.markAt, n, block);
  output.Close();
  source.Close();
  return true;
}

void ConvertFolder(const std::string& folderText, Direction direction, bool deleteConverted, std::span<std::uint8_t> block) {
  platform::EnterFolder(folderText);
  const std::vector<std::string> sources = platform::FindOrdinaryFiles(WayOf(direction).sourcePattern);
  // Of two sources that differ only in the letter case of their extension, the second is
  // skipped like a source without its mark: no output, never deleted.
  platform::RunFiles runFiles(sources);
  std::vector<std::string> converted, outputs;
  for (const auto& name : sources) {
    const std::string output = OutputNameOf(direction, name);
    runFiles.WriteUnlessReplacing({output}, [&] {
      if (!ConvertFile(direction, name, block)) return false;
      converted.push_back(name);
      outputs.push_back(output);
      return true;
    });
  }
  if (!deleteConverted) return;
  // The outputs are on the disk before the sources, their only other copy, go.
  if (!outputs.empty()) platform::FlushFiles(outputs);
  for (const auto& name : converted) platform::DeleteFile(name);
}

}  // namespace wrapswap
