#include "join.h"

#include <array>
#include <set>

#include "append.h"
#include "platform/binary_file.h"
#include "platform/case_fold.h"
#include "platform/checked_math.h"
#include "platform/error_subject.h"
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "shared/text/path_text.h"

namespace trackweld {

namespace {

using platform::BinaryFile;

std::string TrackName(platform::Int16 number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return "track" + digits + ".iso";
}

// fixedName: the input's "fixed.iso" as spelt on the disk, so that an image the job made under
// the name "fixed.iso" beside a "FIXED.ISO" is never taken for it.
void CleanUp(const std::string& outputPrefix, const std::string& fixedName, bool outputIsInput) {
  // The image now holds the only other copy of the input's "fixed.iso": it is on the disk
  // before any input goes.
  platform::FlushFiles(std::array{outputPrefix + "fixed.iso"});
  // When the image is the input's own "fixed.iso", "bootfile.bin" already lies beside it; any
  // other prefix (C:\work\new in the input folder C:\work) moves it, unless that would be onto
  // itself.
  const std::string bootTarget = outputPrefix + "bootfile.bin";
  if (!outputIsInput && !platform::IsSameEntry("bootfile.bin", bootTarget)) platform::MoveFile("bootfile.bin", bootTarget);
  platform::DeleteFile("header.iso");
  if (!outputIsInput) platform::DeleteFile(fixedName);
}

}  // namespace

std::string FindTrack(const std::string& folder) {
  // One listing answers the search for every number.
  std::set<std::string> present;
  for (const std::string& name : platform::FindOrdinaryFiles("track*.iso")) present.insert(platform::LowerAscii(name));
  for (platform::Int16 number = 5;;) {
    std::string name = TrackName(number);
    if (present.contains(name)) return name;
    number = platform::NamingSubject(shared::AddBackslash(folder) + name, [&] { return platform::CheckedAdd<platform::Int16>(number, 1); });
  }
}

void Join(const std::string& inputFolder, const std::string& outputPrefix, bool cleanup, std::span<std::uint8_t> block,
          shared::JobProgress& progress) {
  platform::EnterFolder(inputFolder);

  ZeroBlock zeros;
  const std::string fixedName = platform::FoundName("fixed.iso");
  BinaryFile fixed(fixedName, BinaryFile::Mode::Read);
  // Written over from its start, not emptied: it may be the input's "fixed.iso" itself.
  BinaryFile output(outputPrefix + "fixed.iso", BinaryFile::Mode::ReadWrite);
  const bool outputIsInput = platform::SameFile(fixed, output);
  progress.ShowByteProgress(0, kImageSize);  // the copies' bytes count as they are written
  const std::int32_t fixedLength = AppendWholeFile(fixed, output, block, zeros);
  fixed.Close();

  std::string trackName;
  try {
    trackName = FindTrack(inputFolder);
  } catch (const platform::RuntimeError&) {
    // No track image: the output ends with the copy, whatever an older output held behind it.
    output.SetLength(output.Position());
    throw;
  }
  // A track of 2 GiB or more, or one that brings the two files to 2 GiB, is the overflow error.
  const std::int32_t fill = platform::NamingSubject(trackName, [&] {
    const auto trackLength = platform::CheckedNarrow<std::int32_t>(platform::FileLength(trackName));
    return platform::CheckedSub(kImageSize, platform::CheckedAdd(trackLength, fixedLength));
  });
  if (fill > 0) AppendZeros(output, fill, zeros);
  progress.ShowByteProgress(output.Position(), kImageSize);  // the filling, written or not

  BinaryFile track(trackName, BinaryFile::Mode::Read);
  AppendWholeFile(track, output, block, zeros);
  // An older, longer output keeps nothing behind the new image.
  output.SetLength(output.Position());
  output.Close();
  track.Close();

  if (cleanup) CleanUp(outputPrefix, fixedName, outputIsInput);
}

}  // namespace trackweld
