// Device nodes for refusal cases, made in a test's own folder: a test never aims a write at the
// machine's /dev, where one slip would rename a file over /dev/null for every process.
#pragma once

#include <optional>
#include <string>

namespace TestSupport {

enum class DeviceKind {
    Null,  // the numbers of /dev/null: takes every write
    Full,  // the numbers of /dev/full: every write fails with ENOSPC
};

// A character device node of that kind at path; nullopt where the test may not make one (not
// root, or the file system refuses device nodes), and the caller skips that case.
std::optional<std::string> MakeDeviceNode(const std::string& path, DeviceKind kind);

}  // namespace TestSupport
