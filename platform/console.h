#pragma once
// The console a program writes to, for texts in UTF-8 as the kit keeps them.

namespace platform {

// Makes the console show the UTF-8 the program writes (on Windows it would show the bytes in
// its code page: "ボイス.afs" as mojibake); output to a file or pipe stays the same bytes.
void UseUtf8Console();

// The program's console is a window made for it alone, which closes as the program ends: on
// Windows, a console program started from Explorer (a double-click, files dropped on it) rather
// than from a prompt or a script, with neither its input nor its output redirected. Never on a
// POSIX host, where a program runs in the terminal it was started from.
bool ConsoleClosesWithProgram();

// Forgets the keys pressed at the console so far (while the program ran), so that only a key
// pressed after the prompt that follows counts.
void DiscardKeysPressed();

// Waits until a key is pressed at the console (or was, since DiscardKeysPressed). Returns at
// once when the console cannot be read.
void WaitForKeyPress();

}  // namespace platform
