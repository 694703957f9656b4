#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "frmMain.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/loaded_window.h"
#include "support/locales.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace testing_support;

struct Window : LoadedWindow<stackbind::frmMain> {
  Window() : LoadedWindow("Stackbind") {}
};

TEST_F(Window, StartsWithStandardChosenAndTheEmptyPathBoxFocused) {
  EXPECT_EQ(form.windowTitle(), "Stackbind");
  EXPECT_EQ(form.size(), QSize(225, 113));
  EXPECT_TRUE(form.optStandard->isChecked());
  EXPECT_FALSE(form.txtSize->isEnabled());
  EXPECT_EQ(form.txtSize->text(), "2048");
  EXPECT_TRUE(form.txtInput->hasFocus());
  EXPECT_EQ(form.txtInput->text(), "");
  EXPECT_EQ(form.txtSize->toolTip(), "Data boundary size, values other than 2048 may break compatibility!");
}

TEST_F(Window, CompactEnablesTheBoundaryBoxAndStandardDisablesItKeepingItsText) {
  QTest::mouseClick(form.optCompact, Qt::LeftButton);
  EXPECT_TRUE(form.txtSize->isEnabled());
  form.txtSize->setText("4096");
  QTest::mouseClick(form.optStandard, Qt::LeftButton);
  EXPECT_FALSE(form.txtSize->isEnabled());
  EXPECT_EQ(form.txtSize->text(), "4096");
}

TEST_F(Window, EnterWithoutAListSaysFileNotFound) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "folder.als");
  WriteText(folder / ".hidden.als", "");
  for (const std::string& path : {std::string(), folder / "folder.als", folder / ".hidden.als", folder / "none.als"}) {
    dialogs.messages.clear();
    form.txtInput->setText(QString::fromStdString(path));
    QTest::keyClick(form.txtInput, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u) << path;
    EXPECT_EQ(dialogs.messages[0], (shared::Message{"File not found!", shared::MessageIcon::Error, "Stackbind"}));
    EXPECT_TRUE(form.cmdCreate->isEnabled());
  }
}

TEST_F(Window, CreateBuildsBesideTheList) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(10, 1));
  WriteText(folder / "data.als", "a.bin\r\n");
  form.txtInput->setText(QString::fromStdString(folder / "*.als"));  // a pattern passes the check
  form.txtInput->setText(QString::fromStdString(folder / "data.als"));
  form.cmdCreate->click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(ReadFile(folder / "data.afs"), MakeStandardAfs({Pattern(10, 1)}));
  EXPECT_TRUE(form.cmdCreate->isEnabled());
}

TEST_F(Window, AFailingBuildIsReportedAndEndsTheTool) {
  TempFolder folder;
  WriteText(folder / "data.als", "missing.bin\r\n");
  form.txtInput->setText(QString::fromStdString(folder / "data.als"));
  form.cmdCreate->click();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_TRUE(dialogs.reports[0].startsWith("Stackbind: Run-time error '53': File not found")) << dialogs.reports[0].toStdString();
  EXPECT_EQ(dialogs.endedWith, 1);
}

TEST(Program, HeadlessCompactBuild) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(5000, 1));
  WriteFile(folder / "b.bin", Pattern(10, 2));
  WriteText(folder / "list.als", "a.bin\r\nb.bin\r\n");
  // As a script on a machine without a display runs it: no platform named, no display.
  const auto run = RunProgram(STACKBIND_EXE,
                              {"--set", "txtInput=" + (folder / "list.als"), "--set", "optCompact=1", "--set", "txtSize=4096", "--press",
                               "cmdCreate"},
                              {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(folder / "list.afs"), MakeCompactAfs({Pattern(5000, 1), Pattern(10, 2)}, 4096));

  const auto missing = RunProgram(STACKBIND_EXE, {"--press", "cmdCreate"});
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_EQ(missing.err, "Stackbind: File not found!\n");

  WriteText(folder / "bad.als", "nothing.bin\r\n");
  const auto failing = RunProgram(STACKBIND_EXE, {"--set", "txtInput=" + (folder / "bad.als"), "--press", "cmdCreate"});
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_NE(failing.err.find("Stackbind: Run-time error '53': File not found"), std::string::npos) << failing.err;

  const auto typo = RunProgram(STACKBIND_EXE, {"--press", "cmdMake"});
  EXPECT_EQ(typo.exitCode, 2);
}

TEST(Program, TheBoundaryReadsTheSameInEveryLocale) {
  if (!LocaleAvailable(kCommaLocale)) GTEST_SKIP() << kCommaLocale << " is not installed (scripts/setup.sh --test makes it)";
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(5000, 1));
  WriteFile(folder / "b.bin", Pattern(10, 2));
  WriteText(folder / "list.als", "a.bin\r\nb.bin\r\n");
  for (const char* locale : {kPointLocale, kCommaLocale}) {
    const auto run = RunProgram(STACKBIND_EXE, {"--set", "txtInput=" + (folder / "list.als"), "--set", "optCompact=1", "--set",
                                                "txtSize=2049.5", "--press", "cmdCreate"},
                                {std::string("LC_ALL=") + locale});
    EXPECT_EQ(run.exitCode, 0) << locale << run.err;
    // 2049.5 rounds to 2050 (halves to even) wherever the user lives.
    EXPECT_EQ(ReadFile(folder / "list.afs"), MakeCompactAfs({Pattern(5000, 1), Pattern(10, 2)}, 2050)) << locale;
  }
}

TEST(Program, AFullDiskIsReportedNotPassedOffAsSuccess) {
  TempFolder folder;
  WriteFile(folder / "big.bin", Pattern(200000, 1));
  WriteText(folder / "list.als", "big.bin\r\n");
  const auto run = RunProgram("/usr/bin/prlimit", {"--fsize=100000:100000", "--", STACKBIND_EXE, "--set",
                                                   "txtInput=" + (folder / "list.als"), "--press", "cmdCreate"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Stackbind: Run-time error '61': Disk full"), std::string::npos) << run.err;
  // The header and table are written last, so a cut archive is never mistaken for a whole one.
  const Bytes partial = ReadFile(folder / "list.afs");
  EXPECT_TRUE(std::all_of(partial.begin(), partial.begin() + 16, [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
