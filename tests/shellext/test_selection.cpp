// The selection: which dropped paths Initialize keeps, in the process-wide list and the object's.
#include "test_module_fixture.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

using namespace ModuleTesting;

// Joins "image" to each entry of kSupportedExtensions, so the tables below follow the module's own
// list when it changes.
std::vector<std::string> AllExtensions(bool upperCase)
{
    std::vector<std::string> names;
    for (std::string_view extension : kSupportedExtensions) {
        std::string name = "image" + std::string(extension);
        // The whole name is raised, stem included: "image.jpg" becomes "IMAGE.JPG". The lambda
        // takes unsigned char because std::toupper is undefined for negative char values.
        if (upperCase)
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        names.push_back(name);
    }
    return names;
}

class SelectionTest : public ModuleTest
{
protected:
    // Names ending in "/" are made as folders, the others as files (some are never made).
    std::vector<std::string> Make(const std::vector<std::string>& names, bool makeFiles = true) const
    {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            // A name must not be empty, as back() on an empty string is undefined. "d.jpg/" makes
            // the folder d.jpg and returns its path without the slash, so the path alone does not
            // tell it from a file.
            if (name.back() == '/') {
                const std::string folder = Path(name.substr(0, name.size() - 1));
                EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder;
                paths.push_back(folder);
            } else {
                if (makeFiles)
                    dir_.Write(name, {0xFF, 0xD8});
                paths.push_back(Path(name));
            }
        }
        return paths;
    }
};

// Each row expects the kept paths, in drop order, both in the process-wide list and in the
// object's own. Only the folders are created; the files stay mere names, so a path that does not
// exist is judged by its extension. One kept path is enough for S_OK, none gives E_FAIL.
TEST_F(SelectionTest, KeepsTheSupportedImageFilesInDropOrder)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> dropped;
        std::vector<std::string> kept;
        HRESULT result;
    };
    // 304 characters in one name are more than the 255 bytes that common Linux file systems allow,
    // so this path can be named but not created.
    const std::string longName = std::string(300, 'n') + ".jpg";
    // In the last row the first name keeps its bytes above 0x7F and passes on its ASCII tail
    // ".JPG"; the second has such a byte inside the extension and is dropped.
    const Case cases[] = {
        {"mixed selection", {"A.JPG", "b.Tiff", "c.gif", "d.jpg/"}, {"A.JPG", "b.Tiff"}, S_OK},
        {"no image", {"c.gif"}, {}, E_FAIL},
        {"every extension", AllExtensions(false), AllExtensions(false), S_OK},
        {"every extension in capitals", AllExtensions(true), AllExtensions(true), S_OK},
        {"near misses", {"x.jpg.bak", "xjpg", "x.jpgg", "x.jp", "x.tif_", "x.j pg"}, {}, E_FAIL},
        {"a folder named like an image", {"d.jpg/"}, {}, E_FAIL},
        {"the whole name is the extension", {".jpg", ".raw"}, {".jpg", ".raw"}, S_OK},
        {"mixed case", {"a.JpEg", "b.ExV", "c.Nef"}, {"a.JpEg", "b.ExV", "c.Nef"}, S_OK},
        {"a path longer than 259 characters stays whole", {longName}, {longName}, S_OK},
        {"a name the ANSI page cannot fold stays as it is", {"\xC9T\xC9.JPG", "\xE9.\xC9PG"}, {"\xC9T\xC9.JPG"}, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each row: two rows make d.jpg, and the second mkdir would fail in a
        // shared one.
        TestSupport::TempDir folder;
        std::vector<std::string> dropped;
        std::vector<std::string> expected;
        for (const std::string& name : c.dropped) {
            if (name.back() == '/') {
                dropped.push_back(folder.FilePath(name.substr(0, name.size() - 1)));
                ASSERT_EQ(::mkdir(dropped.back().c_str(), 0700), 0);
            } else {
                dropped.push_back(folder.FilePath(name));
            }
        }
        for (const std::string& name : c.kept)
            expected.push_back(folder.FilePath(name));

        CComPtr<IShellExtInit> object = CreateObject();
        EXPECT_EQ(InitializeWith(object.Get(), dropped), c.result);
        EXPECT_EQ(ToVector(g_selectedFiles), expected);
        EXPECT_EQ(ToVector(ObjectOf(object.Get())->GetSelection()), expected);
    }
}

TEST_F(SelectionTest, DataObjectWithoutFileDropIsRefusedAndEmptiesTheList)
{
    struct Case
    {
        const char* what;
        FileDropOptions options;
    };
    const Case cases[] = {
        {"no CF_HDROP data", {false, false}},
        {"memory that cannot be locked", {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<IShellExtInit> object = CreateObject();
        ASSERT_EQ(InitializeWith(object.Get(), Make({"first.jpg"})), S_OK);
        // Shows that the list was filled, without which finding it empty after the refusal would
        // prove nothing.
        ASSERT_EQ(g_selectedFiles.GetCount(), 1u);
        EXPECT_EQ(InitializeWith(object.Get(), {Path("first.jpg")}, c.options), E_INVALIDARG);
        EXPECT_TRUE(g_selectedFiles.IsEmpty());
        EXPECT_TRUE(ObjectOf(object.Get())->GetSelection().IsEmpty());
    }
    CComPtr<IShellExtInit> object = CreateObject();
    EXPECT_EQ(object->Initialize(nullptr, nullptr, nullptr), E_INVALIDARG);
}

// The second object's Initialize overwrites what the first put in g_selectedFiles, while the first
// still returns a.jpg and b.png from GetSelection.
TEST_F(SelectionTest, EveryInitializeReplacesTheProcessListButEachObjectKeepsItsOwn)
{
    const std::vector<std::string> first = Make({"a.jpg", "b.png"});
    const std::vector<std::string> second = Make({"c.tif"});
    CComPtr<IShellExtInit> menuObject = CreateObject();
    CComPtr<IShellExtInit> sheetObject = CreateObject();

    ASSERT_EQ(InitializeWith(menuObject.Get(), first), S_OK);
    ASSERT_EQ(InitializeWith(sheetObject.Get(), second), S_OK);
    EXPECT_EQ(ToVector(g_selectedFiles), second);
    EXPECT_EQ(ToVector(ObjectOf(menuObject.Get())->GetSelection()), first);
    EXPECT_EQ(ToVector(ObjectOf(sheetObject.Get())->GetSelection()), second);

    // A failed Initialize leaves both lists of that object empty.
    EXPECT_EQ(InitializeWith(menuObject.Get(), Make({"d.gif"})), E_FAIL);
    EXPECT_TRUE(g_selectedFiles.IsEmpty());
    EXPECT_TRUE(ObjectOf(menuObject.Get())->GetSelection().IsEmpty());
    EXPECT_EQ(ToVector(ObjectOf(sheetObject.Get())->GetSelection()), second);
}

TEST(SupportedExtensionTest, ComparesTheTailWithoutCaseOverAsciiOnly)
{
    struct Case
    {
        const char* path;
        bool supported;
    };
    // The dot is part of the match: "jpg" fails and ".jpg" passes. Nothing may follow the
    // extension, not even a space. The byte 0xCA is 'J' (0x4A) with the top bit set, so a
    // comparison that ignored that bit would wrongly accept it.
    const Case cases[] = {
        {"/p/a.jpg", true},   {"/p/a.JPG", true},    {"jpg", false},      {".jpg", true},
        {"", false},          {"/p/a.tiff", true},   {"/p/a.tif", true},  {"/p/a.ti", false},
        {"/p/a.rw2", true},   {"/p/a.RW2", true},    {"/p/a.rw3", false}, {"/p/a.jpg ", false},
        {"/p/a.\xCApg", false}, {"/p/a.jpeg", true}, {"/p/a.peg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasSupportedExtension(c.path), c.supported) << c.path;
}

}  // namespace
