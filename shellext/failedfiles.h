// The messages that close a context-menu command or a batch edit in which some files failed, or
// that ends one before its first file.
#pragma once

#include "platform/regstore.h"
#include "platform/result.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <utility>
#include <vector>

// The codes of a batch edit's file that is not written because of its date shift.
// The shift finds no date of the file's own to move (a blank or other date that did not load).
inline constexpr HRESULT kShiftWithoutOwnDate = HRESULT_FROM_WIN32(13);  // ERROR_INVALID_DATA
// The shift moves the file's date out of the date range.
inline constexpr HRESULT kShiftOutOfRange = HRESULT_FROM_WIN32(534);  // ERROR_ARITHMETIC_OVERFLOW

// Each failed file of a batch with its code, in the list's order.
using FailedFiles = std::vector<std::pair<CStringA, HRESULT>>;

// "N of M files could not be processed." with the exclamation icon, in a box owned by owner;
// then each failed file goes to the platform's failure report.
void ShowFailedFilesMessage(HWND owner, const FailedFiles& failed, std::size_t total);

// Why the registry opened no image at path: the file's error, or the image's open result.
[[nodiscard]] HRESULT ImageOpenFailure(const CStringA& path);

// The text that names the settings store which cannot be read, and its first line that is not
// valid: "The settings in <path> cannot be read (line N is not valid). No file was changed."
CStringA UnreadableStoreMessage(const RegStoreFault& fault);
// That text for the store as it is now, with the exclamation icon, in a box owned by owner: a
// command or batch edit that would rewrite files has stopped before the first, since the user's
// allow-undo switch is not known.
void ShowUnreadableStoreMessage(HWND owner);
