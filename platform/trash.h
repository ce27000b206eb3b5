// The user's trash as freedesktop.org specifies it: $XDG_DATA_HOME/Trash (else
// $HOME/.local/share/Trash) with the file under files/ and a .trashinfo under info/ that records
// where it came from and when, so a file manager can restore it.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

CStringA GetTrashFolder();

// Puts a copy of the regular file at path into the trash under a name of its own, keeping its
// permission bits, and leaves the file itself in place. The copy is flushed before S_OK returns;
// on failure nothing is left in the trash. trashedPath (may be null) gets the copy's path.
// Fault seam: FileFault::Trash.
[[nodiscard]] HRESULT CopyFileToTrash(const CStringA& path, CStringA* trashedPath = nullptr);

// Takes a copy that CopyFileToTrash put in (its trashedPath) out of the trash again, with its
// .trashinfo: for a change that failed after the copy was made.
[[nodiscard]] HRESULT RemoveTrashedFile(const CStringA& trashedPath);
