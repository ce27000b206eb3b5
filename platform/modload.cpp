#include "platform/modload.h"

#include <dlfcn.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

struct LoadedModule
{
    void* library = nullptr;  // dlopen's handle
    CStringA path;
    unsigned loads = 0;       // 0 for the program itself, which is never freed
    DllMainFunction entry = nullptr;
    std::span<const ModuleResource> resources;
};

struct Loader
{
    std::mutex mutex;
    std::vector<std::unique_ptr<LoadedModule>> modules;
    CStringA lastError;

    LoadedModule* Find(HMODULE handle)
    {
        for (const auto& module : modules)
            if (module.get() == handle)
                return module.get();
        return nullptr;
    }
};

Loader& TheLoader()
{
    static Loader loader;
    return loader;
}

CStringA FullPath(const char* path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr), &std::free);
    return resolved ? CStringA(resolved.get()) : CStringA();
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR path)
{
    Loader& loader = TheLoader();
    if (!path || !*path) {
        std::lock_guard<std::mutex> lock(loader.mutex);
        loader.lastError = "no module path";
        return nullptr;
    }
    const CStringA fullPath = FullPath(path);
    void* library = fullPath.empty() ? nullptr : ::dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    LoadedModule* module = nullptr;
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        if (!library) {
            const char* reason = ::dlerror();
            loader.lastError = reason ? reason : CStringA(path) + ": no such module";
            return nullptr;
        }
        for (const auto& known : loader.modules) {
            if (known->library == library && known->loads > 0) {
                // The record keeps one reference of dlopen's; this load is counted in it.
                ::dlclose(library);
                ++known->loads;
                return known.get();
            }
        }
        auto created = std::make_unique<LoadedModule>();
        created->library = library;
        created->path = fullPath;
        created->loads = 1;
        created->entry = reinterpret_cast<DllMainFunction>(::dlsym(library, "DllMain"));
        module = created.get();
        loader.modules.push_back(std::move(created));
    }
    // DllMain runs outside the lock: it may ask for its own path or name its resources.
    if (module->entry && !module->entry(module, DLL_PROCESS_ATTACH, nullptr)) {
        module->entry(module, DLL_PROCESS_DETACH, nullptr);
        std::lock_guard<std::mutex> lock(loader.mutex);
        loader.lastError = fullPath + ": DllMain refused to attach";
        std::erase_if(loader.modules, [module](const auto& known) { return known.get() == module; });
        ::dlclose(library);
        return nullptr;
    }
    return module;
}

BOOL FreeLibrary(HMODULE handle)
{
    Loader& loader = TheLoader();
    LoadedModule* module;
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        module = loader.Find(handle);
        if (!module || module->loads == 0)
            return FALSE;
        if (--module->loads > 0)
            return TRUE;
    }
    if (module->entry)
        module->entry(module, DLL_PROCESS_DETACH, nullptr);
    void* library = module->library;
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        std::erase_if(loader.modules, [module](const auto& known) { return known.get() == module; });
    }
    ::dlclose(library);
    return TRUE;
}

CStringA GetLastLoadError()
{
    std::lock_guard<std::mutex> lock(TheLoader().mutex);
    return TheLoader().lastError;
}

void* GetProcAddress(HMODULE handle, LPCSTR name)
{
    void* library;
    {
        std::lock_guard<std::mutex> lock(TheLoader().mutex);
        LoadedModule* module = TheLoader().Find(handle);
        if (!module || !name)
            return nullptr;
        library = module->library;
    }
    return ::dlsym(library, name);
}

CStringA GetModuleFileNameA(HMODULE handle)
{
    std::lock_guard<std::mutex> lock(TheLoader().mutex);
    LoadedModule* module = TheLoader().Find(handle);
    return module ? module->path : CStringA();
}

HMODULE GetModuleHandleA(LPCSTR name)
{
    Loader& loader = TheLoader();
    std::lock_guard<std::mutex> lock(loader.mutex);
    if (!name) {
        for (const auto& module : loader.modules)
            if (module->loads == 0)
                return module.get();
        auto program = std::make_unique<LoadedModule>();
        program->library = ::dlopen(nullptr, RTLD_NOW);
        program->path = FullPath("/proc/self/exe");
        loader.modules.push_back(std::move(program));
        return loader.modules.back().get();
    }
    const CStringA wanted(name);
    for (const auto& module : loader.modules) {
        const std::size_t slash = module->path.rfind('/');
        if (module->path == wanted || module->path.substr(slash + 1) == wanted)
            return module.get();
    }
    return nullptr;
}

BOOL DisableThreadLibraryCalls(HMODULE)
{
    // No thread notifications are ever sent.
    return TRUE;
}

BOOL SetModuleResources(HMODULE handle, std::span<const ModuleResource> resources)
{
    std::lock_guard<std::mutex> lock(TheLoader().mutex);
    LoadedModule* module = TheLoader().Find(handle);
    if (!module)
        return FALSE;
    module->resources = resources;
    return TRUE;
}

const ModuleResource* FindModuleResource(HMODULE handle, const char* type, UINT id)
{
    std::lock_guard<std::mutex> lock(TheLoader().mutex);
    LoadedModule* module = TheLoader().Find(handle);
    if (!module || !type)
        return nullptr;
    for (const ModuleResource& resource : module->resources)
        if (resource.id == id && std::strcmp(resource.type, type) == 0)
            return &resource;
    return nullptr;
}

// ---- Bitmaps ----------------------------------------------------------------------------------

struct BitmapData
{
    BitmapInfo info;
    std::vector<unsigned char> pixels;
};

namespace {

std::mutex g_bitmapMutex;
std::unordered_set<HBITMAP> g_bitmaps;

std::uint32_t ReadLittle(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, UINT resourceId)
{
    const ModuleResource* resource = FindModuleResource(instance, RT_BITMAP, resourceId);
    constexpr std::size_t kHeaderSize = 40;
    if (!resource || !resource->data || resource->size < kHeaderSize)
        return nullptr;
    const auto* bytes = static_cast<const unsigned char*>(resource->data);
    const std::uint32_t headerSize = ReadLittle(bytes, 4);
    const auto width = static_cast<std::int32_t>(ReadLittle(bytes + 4, 4));
    const auto height = static_cast<std::int32_t>(ReadLittle(bytes + 8, 4));
    const std::uint32_t planes = ReadLittle(bytes + 12, 2);
    const std::uint32_t bitsPerPixel = ReadLittle(bytes + 14, 2);
    const std::uint32_t compression = ReadLittle(bytes + 16, 4);
    const std::uint32_t coloursUsed = ReadLittle(bytes + 32, 4);
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16
                            || bitsPerPixel == 24 || bitsPerPixel == 32;
    if (headerSize < kHeaderSize || headerSize > resource->size || width <= 0 || height == 0
        || height == INT32_MIN || planes != 1 || !knownDepth || compression != 0 || width > 0x10000
        || height > 0x10000 || height < -0x10000)
        return nullptr;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t colours = bitsPerPixel <= 8 ? (coloursUsed ? coloursUsed : (1u << bitsPerPixel)) : coloursUsed;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t pixelStart = headerSize + colours * 4;
    if (colours > 256 && bitsPerPixel <= 8)
        return nullptr;
    if (pixelStart + stride * rows > resource->size)
        return nullptr;

    auto* bitmap = new (std::nothrow) BitmapData;
    if (!bitmap)
        return nullptr;
    bitmap->info = {width, static_cast<int>(rows), static_cast<int>(bitsPerPixel)};
    bitmap->pixels.assign(bytes + pixelStart, bytes + pixelStart + stride * rows);
    std::lock_guard<std::mutex> lock(g_bitmapMutex);
    g_bitmaps.insert(bitmap);
    return bitmap;
}

BOOL DeleteObject(HBITMAP bitmap)
{
    {
        std::lock_guard<std::mutex> lock(g_bitmapMutex);
        if (!g_bitmaps.erase(bitmap))
            return FALSE;
    }
    delete bitmap;
    return TRUE;
}

BOOL GetBitmapInfo(HBITMAP bitmap, BitmapInfo* info)
{
    std::lock_guard<std::mutex> lock(g_bitmapMutex);
    if (!info || !g_bitmaps.count(bitmap))
        return FALSE;
    *info = bitmap->info;
    return TRUE;
}
