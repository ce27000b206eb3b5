// A module for the loader's tests: it writes what DllMain is told into the file that
// TEST_MODULE_LOG names, refuses to attach when TEST_MODULE_REFUSE is set, carries one bitmap
// resource and exports one function.
#include "platform/modload.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A 16 x 16 bitmap of 8 bits per pixel: header, 256 colours, rows of 16 bytes.
constexpr std::size_t kBitmapSize = 40 + 256 * 4 + 16 * 16;
constexpr std::array<unsigned char, kBitmapSize> MakeBitmap()
{
    std::array<unsigned char, kBitmapSize> bytes{};
    bytes[0] = 40;   // header size
    bytes[4] = 16;   // width
    bytes[8] = 16;   // height
    bytes[12] = 1;   // planes
    bytes[14] = 8;   // bits per pixel
    for (std::size_t i = 40 + 256 * 4; i < kBitmapSize; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    return bytes;
}
constexpr std::array<unsigned char, kBitmapSize> kBitmap = MakeBitmap();
constexpr char kScript[] = "script held as data";

constexpr ModuleResource kResources[] = {
    {RT_BITMAP, 201, kBitmap.data(), kBitmap.size()},
    {RT_REGISTRY, 102, kScript, sizeof kScript},
};

void Note(const char* what, HINSTANCE instance)
{
    const char* log = std::getenv("TEST_MODULE_LOG");
    if (!log)
        return;
    if (FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%s %s\n", what, GetModuleFileNameA(instance).c_str());
        std::fclose(file);
    }
}

}  // namespace

TEST_MODULE_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        Note("attach", instance);
        DisableThreadLibraryCalls(instance);
        SetModuleResources(instance, kResources);
        return std::getenv("TEST_MODULE_REFUSE") ? FALSE : TRUE;
    }
    if (reason == DLL_PROCESS_DETACH)
        Note("detach", instance);
    return TRUE;
}

TEST_MODULE_EXPORT int TestModuleAnswer()
{
    return 42;
}
