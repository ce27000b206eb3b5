#include "support/devices.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fcntl.h>

namespace TestSupport {

std::optional<std::string> MakeDeviceNode(const std::string& path, DeviceKind kind)
{
    if (::geteuid() != 0)
        return std::nullopt;
    const dev_t numbers = ::makedev(1, kind == DeviceKind::Null ? 3 : 7);
    if (::mknod(path.c_str(), S_IFCHR | 0666, numbers) != 0)
        return std::nullopt;
    // A file system mounted nodev holds the node but will not open it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    ::close(fd);
    return path;
}

}  // namespace TestSupport
