// "Volume Desc": the primary volume descriptor (sector 16) of the source, all but its layout
// fields, into the destination; the destination's volume space size from its length.

#include <array>

#include "copy_few.h"
#include "directory_image.h"
#include "directory_record.h"
#include "patch_jobs.h"
#include "platform/checked_math.h"
#include "platform/error_subject.h"
#include "shared/byte_order.h"
#include "shared/text/number_text.h"

namespace discgraft {

namespace {

constexpr std::int32_t kDescriptor = 16 * kSectorSize;
constexpr std::int32_t kRootRecordAt = kDescriptor + 156;  // the root directory's record

struct Run {
  std::int32_t offset;
  std::size_t length;
};

// System and volume identifiers; the root record's recording date; everything from the volume
// set identifier to the end of the sector. The type, standard identifier, version, sizes, path
// tables and the rest of the root record stay the destination's.
constexpr std::array<Run, 3> kCopied{{{kDescriptor + 8, 64}, {kRootRecordAt + kDateAt, kDateLength}, {kDescriptor + 190, 1858}}};
constexpr std::int32_t kClearedSector = 18 * kSectorSize;
constexpr std::int32_t kVolumeSpaceSize = kDescriptor + 80;  // in both byte orders
// The volume space counts 150 sectors more than the image itself holds.
constexpr double kLeadInSectors = 150;

}  // namespace

void PatchVolumeDescriptor(const std::string& sourcePath, const std::string& destPath) {
  platform::BinaryFile source(sourcePath, platform::BinaryFile::Mode::Read);
  platform::BinaryFile dest(destPath, platform::BinaryFile::Mode::ReadWriteExisting);
  for (const Run& run : kCopied) CopyFew(source, run.offset, dest, run.offset, run.length);
  dest.WriteZeros(kClearedSector, kSectorSize);

  const auto length = platform::NamingSubject(destPath, [&] { return platform::CheckedNarrow<std::int32_t>(dest.Length()); });
  const std::int32_t sectors = shared::RoundToInt32(length / static_cast<double>(kSectorSize) + kLeadInSectors);
  std::array<std::uint8_t, 8> bothOrders{};
  shared::StoreBoth32(static_cast<std::uint32_t>(sectors), bothOrders);
  dest.Write(kVolumeSpaceSize, bothOrders);
}

}  // namespace discgraft
