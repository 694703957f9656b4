#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime_error.h"
#include "shared/text/text_items.h"
#include "support/file_fixtures.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> Items(std::string text) {
  shared::TextItemReader reader(std::move(text));
  std::vector<std::string> items;
  while (!reader.AtEnd()) items.push_back(reader.Next());
  return items;
}

using List = std::vector<std::string>;

TEST(TextItems, ReadsListsItemByItem) {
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
  for (const auto& c : cases) EXPECT_EQ(Items(c.text), c.items) << '"' << c.text << '"';
}

TEST(TextItems, ReadsAFileThroughTheHostLayer) {
  testing_support::TempFolder folder;
  testing_support::WriteText(folder / "list.als", "one\r\ntwo");
  EXPECT_EQ(shared::ReadItems("list.als"), (List{"one", "two"}));
  EXPECT_EQ(testing_support::ThrownErrorNumber([] { shared::ReadItems("missing.als"); }), platform::ErrorNumber::FileNotFound);

  // A list of 2 GiB is past the reader's 32-bit length: the report names it.
  testing_support::WriteText(folder / "huge.als", "");
  std::filesystem::resize_file(folder.Path() / "huge.als", std::uintmax_t{1} << 31);
  std::string subject;
  EXPECT_EQ(testing_support::ThrownErrorNumber([] { shared::ReadItems("huge.als"); }, &subject), platform::ErrorNumber::Overflow);
  EXPECT_EQ(subject, "huge.als");
}

}  // namespace
