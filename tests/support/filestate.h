// What tests look at of a file beside its bytes: its permission bits, whether it is a link, and
// its whole state, to show that a file was left untouched.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace TestSupport {

// The permission bits (07777) of the file at path, links followed; 0 when there is none.
unsigned ModeOf(const std::string& path);
// Whether path itself is a symbolic link.
bool IsLink(const std::string& path);
// Sets the file's last write time seconds away from what it is; the test fails when it cannot.
void MoveWriteTime(const std::string& path, int seconds);

// A file as a rewrite would change it: bytes, inode (a rename puts another there), last write
// and last status change (owner, mode and links change that one).
struct FileState
{
    std::vector<std::uint8_t> bytes;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileState& other) const;
};

// The state of the file at path; the test fails when there is none.
FileState StateOf(const std::string& path);

}  // namespace TestSupport
