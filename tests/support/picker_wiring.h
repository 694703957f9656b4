#pragma once
// A window's "..." buttons checked as one table: each row a button, the box it fills, the text
// the box holds and the picker request the button must make for it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/loaded_window.h"

namespace testing_support {

struct PickerRow {
  shell::Button* button;
  shell::TextBox* box;
  std::string typed;             // the box's text when the button is clicked
  shell::PickerRequest request;  // what the picker must be asked
};

// The folder picker's request: no title, old or new style.
inline shell::PickerRequest FolderPicker(bool newStyle) { return {"", "", "", "", newStyle}; }
// The file picker's request: no title, the typed path's folder to start in, the filter.
inline shell::PickerRequest FilePicker(const std::string& startFolder, const std::string& filter, const std::string& pattern) {
  return {"", startFolder, filter, pattern, false};
}

// Clicks each row's button twice, the picker cancelled and then answering with a path: it is
// asked exactly the row's request, the box keeps its text on cancel and takes the picked path
// otherwise, and the box then has the focus with its whole text selected.
inline void ExpectPickersWired(User& user, RecordingDialogs& dialogs, const std::vector<PickerRow>& rows) {
  for (const PickerRow& row : rows) {
    for (const std::optional<std::string>& pick : {std::optional<std::string>(), std::optional<std::string>("E:\\picked\\path")}) {
      SCOPED_TRACE(row.button->Name() + (pick ? ", picked" : ", cancelled"));
      row.box->SetText(row.typed);
      dialogs.pickerCalls.clear();
      dialogs.nextPick = pick;
      user.Click(row.button);
      ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
      const shell::PickerRequest& asked = dialogs.pickerCalls[0];
      EXPECT_EQ(asked.title, row.request.title);
      EXPECT_EQ(asked.startFolder, row.request.startFolder);
      EXPECT_EQ(asked.filterDescription, row.request.filterDescription);
      EXPECT_EQ(asked.pattern, row.request.pattern);
      EXPECT_EQ(asked.newStyle, row.request.newStyle);
      const std::string shown = pick.value_or(row.typed);
      EXPECT_EQ(row.box->Text(), shown);
      EXPECT_TRUE(row.box->HasFocus());
      EXPECT_EQ(row.box->SelectedText(), shown);
    }
  }
}

}  // namespace testing_support
