// The messages that close a context-menu command or a batch edit in which some files failed, or
// that ends one before its first file.
#pragma once

#include "platform/regstore.h"
#include "platform/wintypes.h"

#include <cstddef>

// "N of M files could not be processed." with the exclamation icon, in a box owned by owner.
void ShowFailedFilesMessage(HWND owner, std::size_t failed, std::size_t total);

// The text that names the settings store which cannot be read, and its first line that is not
// valid: "The settings in <path> cannot be read (line N is not valid). No file was changed."
CStringA UnreadableStoreMessage(const RegStoreFault& fault);
// That text for the store as it is now, with the exclamation icon, in a box owned by owner: a
// command or batch edit that would rewrite files has stopped before the first, since the user's
// allow-undo switch is not known.
void ShowUnreadableStoreMessage(HWND owner);
