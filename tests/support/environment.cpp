/*
 * Changes the process environment for one scope and creates registry keys for tests.
 */
#include "support/environment.h"

#include <cstdlib>

namespace TestSupport {

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    // The old value is copied, because the pointer from getenv may become invalid once setenv
    // runs.
    if (const char* old = std::getenv(name))
        m_old = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// Members are built in declaration order, folder, path, variable, and destroyed in reverse, so the
// variable is restored before the folder object goes.
ScopedRegistry::ScopedRegistry() : m_path(m_dir.FilePath("registry")), m_env("VARNOLIX_REGISTRY", m_path.c_str()) {}

LONG CreateKey(HKEY root, const CStringA& path)
{
    HKEY key = nullptr;
    const LONG status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS)
        RegCloseKey(key);
    return status;
}

}  // namespace TestSupport
