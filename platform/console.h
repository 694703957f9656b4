#pragma once
// The console a program writes to, for texts in UTF-8 as the kit keeps them.

namespace platform {

// Makes the console show the UTF-8 the program writes (on Windows it would show the bytes in
// its code page: "ボイス.afs" as mojibake); output to a file or pipe stays the same bytes.
void UseUtf8Console();

}  // namespace platform
