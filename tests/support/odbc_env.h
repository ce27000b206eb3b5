// A private unixODBC set-up for tests: an odbcinst.ini naming the SQLite3 driver "SQLite3"
// and an odbc.ini with one data source, in a temporary folder that ODBCSYSINI and ODBCINI
// point at. The folder is removed when the program ends.
#pragma once

#include <string>

namespace TestSupport {

// Writes the set-up on first use (before any ODBC call) and gives its folder.
const std::string& OdbcTestFolder();

// The data source of the private odbc.ini; its database is OdbcTestFolder() + "/dsn.db".
inline constexpr const char kOdbcTestDsn[] = "VarnolixTest";

// A fresh path for a database file in the private folder (the file does not exist yet).
std::string NewSqliteDatabasePath();

// The driver connection string for a SQLite3 database file, with the "ODBC;" prefix.
std::string SqliteConnectString(const std::string& databasePath);

}  // namespace TestSupport
