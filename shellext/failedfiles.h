// The message that closes a context-menu command or a batch edit in which some files failed.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

// "N of M files could not be processed." with the exclamation icon, in a box owned by owner.
void ShowFailedFilesMessage(HWND owner, std::size_t failed, std::size_t total);
