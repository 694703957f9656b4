// The table both hosts' seams keep their injected failures and call counts in.
#include <gtest/gtest.h>

#include "platform/injection_table.h"

namespace {

enum class Call { A, B, Count };
using Table = platform::InjectionTable<Call, int>;

// The n-th call from the injection on fails, counted among the calls of its kind alone; the
// count runs on from the last Clear, so a test may count first and inject after.
TEST(InjectionTable, TheNthCallOfItsKindFromTheInjectionOnFailsOnce) {
  Table table;
  table.Enter(Call::A);
  table.Enter(Call::A);
  table.Inject(Call::A, 2, 5);
  table.Inject(Call::B, 1, 7);
  EXPECT_EQ(table.Enter(Call::A), std::nullopt);  // the third A: the first from the injection on
  EXPECT_EQ(table.Enter(Call::B), 7);
  EXPECT_EQ(table.Enter(Call::A), 5);
  EXPECT_EQ(table.Enter(Call::A), std::nullopt);  // each injection fails one call
  EXPECT_EQ(table.Enter(Call::B), std::nullopt);
  EXPECT_EQ(table.Made(Call::A), 5);
  EXPECT_EQ(table.Made(Call::B), 2);
  table.Inject(Call::A, 1, 0);  // a short count is an injection too
  EXPECT_EQ(table.Enter(Call::A), 0);
}

TEST(InjectionTable, ClearForgetsTheInjectionsAndTheCounts) {
  Table table;
  table.Enter(Call::A);
  table.Inject(Call::A, 1, 5);
  table.Clear();
  EXPECT_EQ(table.Made(Call::A), 0);
  EXPECT_EQ(table.Enter(Call::A), std::nullopt);
  table.Inject(Call::A, 1, 6);
  EXPECT_EQ(table.Enter(Call::A), 6);
}

TEST(InjectionTable, AShortCountIsHalfOfWhatWasAskedForAndNeverNothing) {
  EXPECT_EQ(platform::ShortenedCount<std::size_t>(100), 50u);
  EXPECT_EQ(platform::ShortenedCount<std::size_t>(1), 1u);
  EXPECT_EQ(platform::ShortenedCount<unsigned long>(3), 1ul);
}

}  // namespace
