/*
 * Tests module loading against a real shared library, and bitmap resources against tables built in
 * memory. The library's DllMain appends to a log named by an environment variable, so the order of
 * attach and detach is read back from a file. The bitmap test instead gives its resources to the
 * running program's own module and takes them away at the end.
 */
#include "platform/modload.h"

#include "support/environment.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

using TestSupport::ScopedEnv;

namespace {

std::string RealPath(const char* path)
{
    // With a null buffer realpath allocates the result, which has to go back through free, hence
    // the custom deleter. A path that cannot be resolved gives an empty string.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr), &std::free);
    return resolved ? resolved.get() : "";
}

std::string ReadText(const std::string& path)
{
    // A file that does not exist reads as empty, which is how a test sees that DllMain never ran.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ModuleTest : ::testing::Test
{
    TestSupport::TempDir folder;
    std::string log = folder.FilePath("dllmain.log");
    // Set before any test body runs, because DllMain reads the variable during the load. It needs
    // the log path, so it is declared after it.
    ScopedEnv logTo{"TEST_MODULE_LOG", log.c_str()};
    // Resolved, because the module reports its full path with links followed and the comparisons
    // are exact.
    std::string modulePath = RealPath(VARNOLIX_TEST_MODULE_PATH);
};

TEST_F(ModuleTest, AttachesOnceWhateverTheLoadsAndDetachesAtTheLastFree)
{
    HMODULE first = LoadLibraryA(VARNOLIX_TEST_MODULE_PATH);
    ASSERT_NE(first, nullptr) << GetLastLoadError();
    // The second load returns the same handle and only adds to its count, so the log still holds
    // one attach line.
    HMODULE second = LoadLibraryA(VARNOLIX_TEST_MODULE_PATH);
    EXPECT_EQ(second, first);
    // DllMain already knew the module's full path.
    EXPECT_EQ(ReadText(log), "attach " + modulePath + "\n");
    EXPECT_EQ(GetModuleFileNameA(first), modulePath);
    EXPECT_EQ(GetModuleHandleA("libtest_platform_module.so"), first);

    using Answer = int (*)();
    auto answer = reinterpret_cast<Answer>(GetProcAddress(first, "TestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(first, "NoSuchExport"), nullptr);

    // Two loads need two frees: the first lowers the count from 2 to 1 without a detach, and the
    // second reaches 0 and writes the detach line.
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(ReadText(log), "attach " + modulePath + "\n");
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(ReadText(log), "attach " + modulePath + "\ndetach " + modulePath + "\n");
    // The handle is stale by now. It has to be recognised as unknown and refused, not followed.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetModuleFileNameA(first), "");
}

TEST_F(ModuleTest, TheModulesResourcesAreItsOwnUntilItIsFreed)
{
    HMODULE module = LoadLibraryA(VARNOLIX_TEST_MODULE_PATH);
    ASSERT_NE(module, nullptr) << GetLastLoadError();
    const ModuleResource* script = FindModuleResource(module, RT_REGISTRY, 102);
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(static_cast<const char*>(script->data), "script held as data");
    // Type and number must both match: 102 exists in this module, but as a registry script.
    EXPECT_EQ(FindModuleResource(module, RT_BITMAP, 102), nullptr);

    HBITMAP bitmap = LoadBitmapA(module, 201);
    ASSERT_NE(bitmap, nullptr);
    BitmapInfo info{};
    ASSERT_TRUE(GetBitmapInfo(bitmap, &info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 16);
    EXPECT_EQ(info.bitsPerPixel, 8);
    EXPECT_EQ(LoadBitmapA(module, 202), nullptr);
    EXPECT_TRUE(FreeLibrary(module));

    // The bitmap is a copy: it outlives the module until it is deleted.
    EXPECT_TRUE(GetBitmapInfo(bitmap, &info));
    EXPECT_TRUE(DeleteObject(bitmap));
    // A second delete of the same handle is refused, so handles are checked against the living
    // objects.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(GetBitmapInfo(bitmap, &info));
    EXPECT_EQ(FindModuleResource(module, RT_REGISTRY, 102), nullptr);
}

TEST_F(ModuleTest, AModuleThatRefusesToAttachIsDetachedAndClosed)
{
    ScopedEnv refuse("TEST_MODULE_REFUSE", "1");
    EXPECT_EQ(LoadLibraryA(VARNOLIX_TEST_MODULE_PATH), nullptr);
    EXPECT_NE(GetLastLoadError().find("DllMain"), CStringA::npos);
    // A refusal is still followed by a detach call, so DllMain can undo what it did before it
    // returned FALSE.
    EXPECT_EQ(ReadText(log), "attach " + modulePath + "\ndetach " + modulePath + "\n");
}

TEST_F(ModuleTest, WhatCannotBeOpenedGivesNoModule)
{
    const std::string notALibrary = folder.FilePath("plain.so");
    std::ofstream(notALibrary) << "not a shared library";
    // Three ways to fail: no file, a file that is no library, and an empty name, which must not be
    // taken for the program itself.
    for (const std::string& path : {folder.FilePath("missing.so"), notALibrary, std::string()}) {
        EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr) << path;
        EXPECT_FALSE(GetLastLoadError().empty()) << path;
    }
    EXPECT_EQ(ReadText(log), "");
}

TEST(ProgramModule, IsTheRunningProgram)
{
    HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), program);
    EXPECT_EQ(GetModuleFileNameA(program), RealPath("/proc/self/exe"));
    // The program's handle was not obtained by a load, so there is nothing to free.
    EXPECT_FALSE(FreeLibrary(program));
}

// A device-independent bitmap resource: header, colour table and rows as given.
std::vector<unsigned char> Dib(int width, int height, int bitsPerPixel, int colours, std::size_t rowBytes,
                               int planes = 1, int compression = 0, std::size_t headerSize = 40)
{
    // The height may be negative, which marks rows stored from the top down, so the size uses its
    // absolute value. A call with 3, -2, 24, 0 and 12 gives 40 + 0 + 12 x 2 = 64 bytes.
    std::vector<unsigned char> bytes(headerSize + static_cast<std::size_t>(colours) * 4
                                     + rowBytes * static_cast<std::size_t>(std::abs(height)));
    // Writes the low byte first whatever the machine's byte order: 40 in four bytes becomes 28 00
    // 00 00. It does not check the range, so the buffer must reach past offset 35, even when
    // headerSize is smaller.
    auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    put(0, static_cast<std::uint32_t>(headerSize), 4);
    put(4, static_cast<std::uint32_t>(width), 4);
    put(8, static_cast<std::uint32_t>(height), 4);
    put(12, static_cast<std::uint32_t>(planes), 2);
    put(14, static_cast<std::uint32_t>(bitsPerPixel), 2);
    put(16, static_cast<std::uint32_t>(compression), 4);
    // The count of colours used. A full table is written as 0, as for 256 colours at 8 bits; a
    // shorter one needs its number, as for 2 colours at 4 bits.
    put(32, bitsPerPixel <= 8 && colours != (1 << bitsPerPixel) ? static_cast<std::uint32_t>(colours) : 0, 4);
    return bytes;
}

TEST(BitmapResource, IsReadAsWindowsKeepsItAndRefusedWhenMalformed)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool loads;
        BitmapInfo info;
    };
    std::vector<Case> cases;
    cases.push_back({"16 x 16, 8 bits", Dib(16, 16, 8, 256, 16), true, {16, 16, 8}});
    // Three pixels of 3 bytes are 9 bytes, padded to 12. The height is reported as 2, without the
    // sign that gave the row order.
    cases.push_back({"top-down 3 x 2, 24 bits, rows padded to 4 bytes", Dib(3, -2, 24, 0, 12), true, {3, 2, 24}});
    cases.push_back({"4 bits with a colour table of 2", Dib(5, 1, 4, 2, 4), true, {5, 1, 4}});
    // One byte short of a complete bitmap, the smallest cut that has to be noticed.
    std::vector<unsigned char> cut = Dib(16, 16, 8, 256, 16);
    cut.pop_back();
    cases.push_back({"a pixel row cut short", cut, false, {}});
    cases.push_back({"two planes", Dib(4, 4, 8, 256, 4, 2), false, {}});
    cases.push_back({"compressed", Dib(4, 4, 8, 256, 4, 1, 1), false, {}});
    cases.push_back({"a header too short", Dib(4, 4, 8, 256, 4, 1, 0, 12), false, {}});
    cases.push_back({"a depth that does not exist", Dib(4, 4, 7, 0, 4), false, {}});
    cases.push_back({"zero width", Dib(0, 4, 8, 256, 0), false, {}});
    cases.push_back({"nothing but 10 bytes", std::vector<unsigned char>(10), false, {}});

    // The entries point into the byte vectors held by cases, so cases must not change from here
    // on. Numbers start at 1, one above the index.
    std::vector<ModuleResource> table;
    for (std::size_t i = 0; i < cases.size(); ++i)
        table.push_back({RT_BITMAP, static_cast<UINT>(i + 1), cases[i].bytes.data(), cases[i].bytes.size()});
    HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_TRUE(SetModuleResources(program, table));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HBITMAP bitmap = LoadBitmapA(program, static_cast<UINT>(i + 1));
        EXPECT_EQ(bitmap != nullptr, cases[i].loads) << cases[i].what;
        BitmapInfo info{};
        // Malformed cases end here with no bitmap, so their empty info is never compared.
        if (bitmap && GetBitmapInfo(bitmap, &info)) {
            EXPECT_EQ(info.width, cases[i].info.width) << cases[i].what;
            EXPECT_EQ(info.height, cases[i].info.height) << cases[i].what;
            EXPECT_EQ(info.bitsPerPixel, cases[i].info.bitsPerPixel) << cases[i].what;
            DeleteObject(bitmap);
        }
    }
    // The program's module outlives this test, but the bytes its table points to do not, so the
    // table is emptied first.
    SetModuleResources(program, {});
}

}  // namespace
