// Reading a file's bytes where they lie, for the whole-file read of an image. The one place where
// a test can stand for another program that changes the file between its size being taken and
// its bytes being read. Fault seam: FileFault::Read.
#pragma once

#include "platform/result.h"

#include <cstddef>
#include <cstdint>

// Reads up to count bytes at offset of the open file fd, again after an interruption. S_OK with
// the count read in *read (0 at the end of the file), or the errno as an HRESULT.
[[nodiscard]] HRESULT ReadFileAt(int fd, void* buffer, std::size_t count, std::uint64_t offset, std::size_t* read);
