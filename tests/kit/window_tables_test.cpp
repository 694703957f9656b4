// Each window of the kit against its table: caption, client size and every control's kind,
// place, tab index, caption or text, tooltip, what a path box takes from a drop, and state when
// the window has loaded. The tools' own window tests then test what the windows do, not what
// they show at opening.
#include <gtest/gtest.h>

#include "discgraft/frmMain.h"
#include "hushcut/frmMain.h"
#include "ratesieve/frmMain.h"
#include "seqmend/frmMain.h"
#include "stackbind/frmMain.h"
#include "support/loaded_window.h"
#include "support/window_table.h"
#include "trackweld/frmMain.h"
#include "twincleave/frmMain.h"
#include "wrapswap/frmMain.h"

namespace {

// Makes one tool's window outside a test of its own. LoadedWindow is a test fixture, and gtest
// runs SetUp only on fixtures it creates itself, so this type calls it from its constructor. One
// test can then open several windows of different form types, each as a local object.
template <typename FormType>
struct Opened : testing_support::LoadedWindow<FormType> {
  // The call needs this-> because the base depends on FormType, and a plain SetUp would not be
  // looked up there.
  explicit Opened(const char* displayName) : testing_support::LoadedWindow<FormType>(displayName) { this->SetUp(); }
  // A gtest fixture cannot be instantiated while TestBody is pure virtual. The empty body is never
  // meant to run: the checks are made in ExpectTable.
  void TestBody() override {}
  std::string Table() const { return testing_support::WindowTable(this->form); }
};

// Compares the whole table as one string, so a missing or extra control, another order of rows or
// a lost final newline fails as surely as a changed value. The window lives only as long as the
// call. A mismatch is recorded without stopping, so the windows after it are still compared.
template <typename FormType>
void ExpectTable(const char* displayName, const char* table) {
  Opened<FormType> opened(displayName);
  EXPECT_EQ(opened.Table(), table) << displayName;
}

// The tables are raw strings, so the backslashes of paths stand as they are shown. The first row
// has to follow the opening bracket directly, since a line break there would become part of the
// expected text.
TEST(WindowTables, EachWindowOpensAsItsTable) {
  // The first row is the caption and client size; each row below gives name, kind, left and top,
  // width and height, tab index, then text and state. For cmdBrowse, 192 + 17 = 209, which leaves
  // 16 of the 225 free at the right, the same as at the left of txtInput.
  ExpectTable<stackbind::frmMain>("Stackbind", R"("Stackbind" 225 x 113
txtInput | text box | 16, 16 | 169 x 19 | tab 0 | "" | tip "Input ALS file, containing list of files to link" | takes a file | focused
cmdBrowse | button | 192, 16 | 17 x 19 | tab 1 | "..."
optStandard | option | 16, 48 | 65 x 17 | tab 2 | "Standard" | tip "Create a standard AFS file" | chosen
optCompact | option | 88, 48 | 65 x 17 | tab 3 | "Compact" | tip "Create a compact AFS file"
txtSize | text box | 160, 48 | 49 x 19 | tab 4 | "2048" | tip "Data boundary size, values other than 2048 may break compatibility!" | disabled
cmdCreate | button | 16, 72 | 89 x 25 | tab 5 | "Create" | default
)");
  // Tab indexes are the controls' own numbers, not row counts: chkDelete has 15 although the one
  // before it has 9. The kind comes from the control as well, so txtFormatIn is a label in spite
  // of its prefix.
  ExpectTable<hushcut::frmMain>("Hushcut", R"("Hushcut" 225 x 209
lblInput | label | 16, 8 | 177 x 17 | no tab | "Input Path"
txtInput | text box | 16, 24 | 177 x 19 | tab 0 | "C:\" | takes a folder | focused
cmdBrowseInput | button | 200, 24 | 17 x 19 | tab 1 | "..."
lblOutput | label | 16, 48 | 177 x 17 | no tab | "Output Path"
txtOutput | text box | 16, 64 | 177 x 19 | tab 2 | "D:\" | takes a folder
cmdBrowseOutput | button | 200, 64 | 17 x 19 | tab 3 | "..."
txtFormatIn | label | 16, 88 | 81 x 17 | no tab | "Format In"
lblFormatOut | label | 112, 88 | 81 x 17 | no tab | "Format Out"
cmbFormatIn | list | 16, 104 | 81 x 21 | tab 4 | "WAV" | items WAV, RAW; item 0 chosen
cmbFormatOut | list | 112, 104 | 81 x 21 | tab 5 | "WAV" | items WAV, RAW; item 0 chosen
lblProcess | label | 16, 128 | 81 x 17 | no tab | "Process"
cmbProcess | list | 16, 144 | 81 x 21 | tab 6 | "Start + End" | items Start + End, Start Only, End Only, Silence to End, None; item 0 chosen
cmdTrim | button | 112, 136 | 81 x 25 | tab 7 | "Trim" | default
chkPad | check box | 16, 168 | 137 x 17 | tab 8 | "Pad tracks under 4 sec." | checked
cmdLog | button | 152, 168 | 41 x 25 | tab 9 | "Log" | disabled
chkDelete | check box | 16, 184 | 137 x 17 | tab 15 | "Delete trimmed files"
)");
  // Both txtExt and txtTrim open empty and disabled while optDates is the chosen option.
  ExpectTable<discgraft::frmMain>("Discgraft", R"("Discgraft" 249 x 153
Label1 | label | 16, 16 | 105 x 19 | no tab | "Source ISO"
txtSource | text box | 16, 32 | 105 x 19 | tab 0 | "C:\track03.iso" | takes a file | focused
Label2 | label | 16, 56 | 105 x 19 | no tab | "Destination ISO"
txtDest | text box | 16, 72 | 105 x 19 | tab 1 | "D:\data.iso" | takes a file
Label3 | label | 16, 96 | 105 x 19 | no tab | "New Extension"
txtExt | text box | 16, 112 | 73 x 19 | tab 2 | "" | disabled
txtTrim | text box | 96, 112 | 25 x 19 | tab 3 | "" | disabled
optDates | option | 136, 16 | 97 x 17 | tab 4 | "File Dates" | chosen
optDirDates | option | 136, 40 | 97 x 17 | tab 5 | "Folder Dates"
optVolume | option | 136, 64 | 97 x 17 | tab 6 | "Volume Desc"
optLBA | option | 136, 88 | 97 x 17 | tab 7 | "LBA / Size"
cmdPatch | button | 136, 112 | 97 x 25 | tab 8 | "Patch" | default
)");
  // The two path boxes differ in what a drop gives: only txtOutput ends the folder in a separator.
  // This is also the one window whose table has no default button.
  ExpectTable<trackweld::frmMain>("Trackweld", R"("Trackweld" 177 x 121
txtInput | text box | 16, 16 | 145 x 19 | tab 0 | "C:\" | takes a folder | focused
txtOutput | text box | 16, 48 | 145 x 19 | tab 1 | "D:\" | takes a folder, ending in a separator
cmdJoin | button | 16, 80 | 65 x 25 | tab 2 | "Join"
chkCleanup | check box | 96, 88 | 65 x 17 | tab 3 | "Cleanup" | checked
)");
  // The one path box in these tables that takes either a file or a folder from a drop.
  ExpectTable<seqmend::frmMain>("Seqmend", R"("Seqmend" 225 x 89
txtOrdlist | text box | 16, 16 | 169 x 19 | tab 0 | "C:\Program Files\benchkit\ordlist.txt" | tip "Ordlist file you wish to reindex" | takes a file or a folder | focused
cmdBrowse | button | 192, 16 | 17 x 19 | tab 1 | "..."
cmdIndex | button | 16, 48 | 89 x 25 | tab 2 | "Index" | tip "Index the file" | default
cmdBatch | button | 120, 48 | 65 x 25 | tab 3 | "Batch"
)");
  // A check box that opens unchecked has no state at the end of its row, as chkChannels shows.
  ExpectTable<ratesieve::frmMain>("Ratesieve", R"("Ratesieve" 225 x 89
txtDir | text box | 16, 16 | 169 x 19 | tab 0 | "C:\Program Files\benchkit\work" | tip "Directory containing ADX files" | takes a folder | focused
cmdBrowse | button | 192, 16 | 17 x 19 | tab 1 | "..."
cmdSort | button | 16, 48 | 89 x 25 | tab 2 | "Sort" | tip "Sort ADX files by sample rate" | default
chkChannels | check box | 120, 56 | 89 x 17 | tab 3 | "Stereo/Mono" | tip "Also sort by number of channels"
)");
  ExpectTable<wrapswap::frmMain>("Wrapswap", R"("Wrapswap" 225 x 104
txtInput | text box | 16, 16 | 169 x 19 | tab 0 | "C:\Program Files\benchkit\work" | tip "Folder with with ADX/SFA files" | takes a folder | focused
cmdBrowse | button | 192, 16 | 17 x 19 | tab 1 | "..."
optToSfa | option | 16, 40 | 89 x 17 | tab 2 | "ADX to SFA" | chosen
optToAdx | option | 120, 40 | 89 x 17 | tab 3 | "SFA to ADX"
cmdConvert | button | 16, 64 | 89 x 25 | tab 4 | "Convert" | default
chkDelete | check box | 120, 72 | 89 x 17 | tab 5 | "Delete ADX" | tip "Converted files will be deleted" | checked
)");
  ExpectTable<twincleave::frmMain>("Twincleave", R"("Twincleave" 225 x 89
txtDir | text box | 16, 16 | 169 x 19 | tab 0 | "C:\Program Files\benchkit\work" | takes a folder | focused
cmdBrowse | button | 192, 16 | 17 x 19 | tab 1 | "..."
cmdSplit | button | 16, 48 | 89 x 25 | tab 2 | "Split" | default
)");
}

}  // namespace
