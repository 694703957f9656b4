// "File Dates" and "Folder Dates": recording dates of directory records, from the source image
// to the destination image, found by their keys in both directory areas.

#include "copy_few.h"
#include "directory_image.h"
#include "job_messages.h"
#include "key_search.h"
#include "patch_jobs.h"
#include "platform/checked_math.h"
#include "record_keys.h"
#include "shared/text/text_items.h"

namespace discgraft {

namespace {

// A key found so close to the start of the area that its record would begin before the area
// cannot belong to a record (the area begins with the root's own "." record); writing its
// "date" would damage the bytes of that record or in front of the area, so such a match counts
// as not found.
bool HoldsDate(const std::optional<std::int32_t>& keyIndex) { return keyIndex && *keyIndex >= kRecordBeforeKey; }

// Both images open with their directory areas in memory; only the destination is written.
class ImagePair {
 public:
  ImagePair(const std::string& sourcePath, const std::string& destPath)
      : sourceFile_(sourcePath, platform::BinaryFile::Mode::Read),
        destFile_(destPath, platform::BinaryFile::Mode::ReadWriteExisting) {}

  // Finds the source's root, then the destination's, then copies both areas. False after
  // "CDFS not found!".
  bool Load(shared::JobUi& ui) {
    const auto sourceRoot = FindRootOrSay(sourceFile_, ui);
    if (!sourceRoot) return false;
    const auto destRoot = FindRootOrSay(destFile_, ui);
    if (!destRoot) return false;
    source_.emplace(ReadDirectoryArea(sourceFile_, *sourceRoot));
    dest_.emplace(ReadDirectoryArea(destFile_, *destRoot));
    return true;
  }

  const DirectoryImage& Source() const { return *source_; }
  const DirectoryImage& Dest() const { return *dest_; }

  // Copies the recording date of the record whose key lies at sourceKey to the one at destKey.
  void CopyDate(std::int32_t sourceKey, std::int32_t destKey) {
    CopyFew(sourceFile_, source_->FileOffset(platform::CheckedSub(sourceKey, kDateBeforeKey)), destFile_,
            dest_->FileOffset(platform::CheckedSub(destKey, kDateBeforeKey)), kDateLength);
  }

  // One list item: its date copied when both images hold the key, else the message.
  void CopyDateOrSay(KeySearch& search, const std::string& key, const std::string& name, shared::JobUi& ui) {
    const KeyMatches found = search.Search(Source(), Dest(), key);
    if (HoldsDate(found.source) && HoldsDate(found.dest)) {
      CopyDate(*found.source, *found.dest);
    } else {
      SayNoEntry(ui, name);
    }
  }

 private:
  platform::BinaryFile sourceFile_;
  platform::BinaryFile destFile_;
  std::optional<DirectoryImage> source_;
  std::optional<DirectoryImage> dest_;
};

// The "." and ".." records, alternately, walkCount times from the start of both areas: one
// pair for the root and for each listed folder, in the order the directories lie. A record
// missing from either image ends the walk, since the two images no longer keep step after it.
void WalkSelfAndParent(ImagePair& images, std::int16_t walkCount) {
  const std::string self = SelfKey(), parent = ParentKey();
  const std::string* key = &self;
  std::int32_t sourceStart = 0, destStart = 0;
  for (std::int16_t pass = 0; pass < walkCount; ++pass) {
    const auto source = images.Source().Find(*key, sourceStart);
    const auto dest = images.Dest().Find(*key, destStart);
    if (!HoldsDate(source) || !HoldsDate(dest)) return;
    images.CopyDate(*source, *dest);
    const auto keyLength = static_cast<std::int32_t>(key->size());
    sourceStart = platform::CheckedAdd(*source, keyLength);
    destStart = platform::CheckedAdd(*dest, keyLength);
    key = key == &self ? &parent : &self;
  }
}

}  // namespace

JobEnd PatchFileDates(const std::string& listPath, const std::string& sourcePath, const std::string& destPath,
                      shared::JobUi& ui) {
  auto list = shared::TextItemReader::FromFile(listPath);
  ImagePair images(sourcePath, destPath);
  if (!images.Load(ui)) return JobEnd::EndTool;
  KeySearch search;
  while (!list.AtEnd()) {
    std::string name = list.Next();
    // A name without extension is stored with a dot before its version ("README.;1").
    if (name.find('.') == std::string::npos) name += '.';
    images.CopyDateOrSay(search, FileKey(name), name, ui);
  }
  return JobEnd::Finished;
}

JobEnd PatchFolderDates(const std::string& listPath, const std::string& sourcePath, const std::string& destPath,
                        shared::JobUi& ui) {
  auto list = shared::TextItemReader::FromFile(listPath);
  ImagePair images(sourcePath, destPath);
  if (!images.Load(ui)) return JobEnd::EndTool;
  KeySearch search;
  std::int16_t walkCount = 2;  // the root's "." and ".."
  while (!list.AtEnd()) {
    const std::string name = list.Next();
    if (name.empty()) continue;
    images.CopyDateOrSay(search, FolderKey(name), name, ui);
    walkCount = platform::CheckedAdd<std::int16_t>(walkCount, 2);
  }
  WalkSelfAndParent(images, walkCount);
  return JobEnd::Finished;
}

}  // namespace discgraft
