#pragma once
// A window's static table as text, one line per control in the order the window adds them:
// what a user sees when it opens (caption, client size; each control's kind, place, tab index,
// caption or text, tooltip, what a path box takes from a drop, and state after
// Load). A window is checked against its table once,
// in tests/kit/window_tables_test.cpp, so no tool's test restates it line by line.

#include <string>

#include "shared/shell/form.h"

namespace testing_support {

std::string WindowTable(const shell::Form& form);

}  // namespace testing_support
