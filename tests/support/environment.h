// Environment for tests of the platform stand-ins: an environment variable set for one scope, a
// registry store of its own for one test, and keys made in it.
#pragma once

#include "platform/regstore.h"
#include "support/tempdir.h"

#include <optional>
#include <string>

namespace TestSupport {

// Sets (or, with null, removes) an environment variable and restores it at the end of the scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// The registry store kept in a file of a fresh temporary folder (VARNOLIX_REGISTRY), so a test
// starts from the seeded keys and touches no one's settings.
class ScopedRegistry
{
public:
    ScopedRegistry();
    const std::string& FilePath() const { return m_path; }

private:
    TempDir m_dir;
    std::string m_path;
    ScopedEnv m_env;
};

// Creates the key (with every missing level) and closes it again; the store's status.
LONG CreateKey(HKEY root, const CStringA& path);

}  // namespace TestSupport
