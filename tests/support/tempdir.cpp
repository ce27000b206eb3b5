/*
 * Gives a test its own folder for as long as a TempDir lives, and reads, writes and lists files by
 * path. Problems with making the folder or with whole-file access are reported as non-fatal gtest
 * failures, so the calling test runs on.
 */
#include "support/tempdir.h"

#include "platform/tempfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace TestSupport {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both lead to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/varnolix-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()))
        m_path = std::filesystem::absolute(pattern).lexically_normal().string();
    // The size check keeps a lone "/" from becoming empty.
    while (m_path.size() > 1 && m_path.back() == '/')
        m_path.pop_back();
    EXPECT_FALSE(m_path.empty()) << "cannot make a temporary folder from " << pattern;
}

TempDir::~TempDir()
{
    // An empty path means that no folder was made, so there is nothing to remove.
    if (m_path.empty())
        return;
    // The error_code overload reports trouble here instead of throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::string TempDir::FilePath(std::string_view name) const
{
    return m_path + '/' + std::string(name);
}

std::string TempDir::Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const
{
    std::string path = FilePath(name);
    WriteFileBytes(path, bytes);
    return path;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also sees errors that only appear on the
    // final write.
    out.close();
    EXPECT_TRUE(out) << "cannot write " << path;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TemporaryFilesIn(const std::string& folder)
{
    std::vector<std::string> found;
    // Unlike FilesIn, this throws when the folder cannot be opened, and the names stay in
    // iteration order.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(kTempFilePrefix, 0) == 0)
            found.push_back(entry.path().filename());
    return found;
}

}  // namespace TestSupport
