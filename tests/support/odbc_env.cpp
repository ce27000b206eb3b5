#include "support/odbc_env.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace TestSupport {
namespace {

const char* const kDriverCandidates[] = {
    "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
    "/usr/lib/odbc/libsqlite3odbc.so",
    "/usr/lib64/libsqlite3odbc.so",
};

std::string FindDriver()
{
    for (const char* path : kDriverCandidates) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    throw std::runtime_error("the SQLite3 ODBC driver (libsqliteodbc) is not installed");
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string MakeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "varnolix-odbc-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    const std::string folder = pattern;
    // DontDLClose keeps the driver loaded, so that leak reports can still name its frames.
    WriteFile(folder + "/odbcinst.ini", "[SQLite3]\nDescription=SQLite3 ODBC driver\nDriver=" +
                                            FindDriver() + "\nDontDLClose=1\n");
    WriteFile(folder + "/odbc.ini", std::string("[") + kOdbcTestDsn +
                                        "]\nDriver=SQLite3\nDatabase=" + folder + "/dsn.db\n");
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
    // The driver manager loads its ini library for data source look-ups and unloads it again,
    // which makes the cache that the library still holds look leaked; keep it loaded.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    return folder;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(OdbcTestFolder(), ignored);
}

}  // namespace

const std::string& OdbcTestFolder()
{
    // Never destroyed, so that the exit handler can still read it.
    static const std::string* folder = [] {
        auto* made = new std::string(MakeFolder());
        std::atexit(RemoveFolder);
        return made;
    }();
    return *folder;
}

std::string NewSqliteDatabasePath()
{
    static int counter = 0;
    return OdbcTestFolder() + "/db" + std::to_string(++counter) + ".sqlite";
}

std::string SqliteConnectString(const std::string& databasePath)
{
    return "ODBC;Driver=SQLite3;Database=" + databasePath;
}

}  // namespace TestSupport
