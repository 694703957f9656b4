/*
 * Drains the text item reader over lists and compares the items it gives with the expected ones,
 * first from text in memory, then from files. Both routes share one reading loop. The file test
 * also expects an error number for a missing file and for one that is too long.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime_error.h"
#include "shared/text/text_items.h"
#include "support/file_fixtures.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

// Every item a reader gives, in order, as the tools read their lists.
std::vector<std::string> Items(shared::TextItemReader reader) {
  // The end is asked for before each read, so empty text gives no items rather than one empty
  // item.
  std::vector<std::string> items;
  while (!reader.AtEnd()) items.push_back(reader.Next());
  return items;
}

std::vector<std::string> ItemsOfFile(std::string_view path) { return Items(shared::TextItemReader::FromFile(path)); }

using List = std::vector<std::string>;

TEST(TextItems, ReadsListsItemByItem) {
  // A comma or line end closes an item instead of separating two: "last," gives one item, while in
  // "a,\r\nb" the line end after the comma closes an empty second one.
  struct Case {
    const char* text;
    List items;
  } cases[] = {
      {"", {}},
      {"a.bin", {"a.bin"}},
      {"a.bin\r\n", {"a.bin"}},
      {"a.bin\r\nb.bin", {"a.bin", "b.bin"}},
      {"a.bin\nb.bin\n", {"a.bin", "b.bin"}},
      {"a.bin\r\n\r\nb.bin\r\n", {"a.bin", "", "b.bin"}},
      {"\r\n", {""}},
      {"A.BIN 5,B.BIN 6\r\n", {"A.BIN 5", "B.BIN 6"}},
      {"   indented\t\r\n", {"indented"}},
      {"\"with, comma\",next\r\n", {"with, comma", "next"}},
      {"  \"quoted\"  \r\nafter", {"quoted", "after"}},
      {"\"unclosed, to the end", {"unclosed, to the end"}},
      {"a,\r\nb", {"a", "", "b"}},
      {"last,", {"last"}},
      {"\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n\\C.BIN\r\n", {"\\DATA\\A.BIN 900", "\\DATA\\B. 17", "\\C.BIN"}},
      {"caf\xe9.bin\r\n", {"caf\xe9.bin"}},
      {"old\rmac", {"old", "mac"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(shared::TextItemReader(c.text)), c.items) << '"' << c.text << '"';
}

TEST(TextItems, ReadsAFileThroughTheHostLayer) {
  // Files are written through `folder` but opened by bare name, so relative names must resolve
  // there.
  testing_support::TempFolder folder;
  testing_support::WriteText(folder / "list.als", "one\r\ntwo");
  EXPECT_EQ(ItemsOfFile("list.als"), (List{"one", "two"}));
  EXPECT_EQ(testing_support::ThrownErrorNumber([] { ItemsOfFile("missing.als"); }), platform::ErrorNumber::FileNotFound);

  // A list of 2 GiB is past the reader's 32-bit length: the report names it.
  testing_support::WriteText(folder / "huge.als", "");
  // 1 << 31 is 2147483648, one more than a signed 32-bit length holds; the wide type keeps the
  // shift itself from overflowing an int.
  std::filesystem::resize_file(folder.Path() / "huge.als", std::uintmax_t{1} << 31);
  std::string subject;
  EXPECT_EQ(testing_support::ThrownErrorNumber([] { ItemsOfFile("huge.als"); }, &subject), platform::ErrorNumber::Overflow);
  EXPECT_EQ(subject, "huge.als");
}

}  // namespace
