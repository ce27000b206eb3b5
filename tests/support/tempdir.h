// A unique temporary folder for one test, removed with everything in it at the end, and
// whole-file helpers for the fixtures written into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class TempDir
{
public:
    // Made under $TMPDIR (or /tmp); the test fails at once when it cannot be made.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The absolute path of the folder, without a trailing "/".
    const std::string& Path() const { return m_path; }
    // The path of name inside the folder (nothing is created).
    std::string FilePath(std::string_view name) const;
    // Writes bytes to name inside the folder and returns its path.
    std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::string m_path;
};

// Replaces the file at path with bytes; the test fails when that is impossible.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The whole file at path; empty (and a test failure) when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// The names of everything in folder, sorted; empty when it cannot be read.
std::vector<std::string> FilesIn(const std::string& folder);
// The names in folder of the temporary files that the module's writes make ("IMI..."), which
// none of them may leave behind.
std::vector<std::string> TemporaryFilesIn(const std::string& folder);

}  // namespace TestSupport
