// What a rewrite flushes to the device, counted through the platform's flush counter: the new
// file once, after its owner and mode are set and before its rename; the folder once after the
// rename, or once per folder at the end of a batch, after every rename of it. Exports flush
// nothing.
#include "test_module_fixture.h"

#include "platform/faults.h"
#include "platform/regstore.h"
#include "platform/switches.h"
#include "platform/tempfile.h"
#include "shellext/writeback.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/filestate.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::ModeOf;

using namespace ModuleTesting;
using Bytes = std::vector<std::uint8_t>;
using TestSupport::TemporaryFilesIn;

const Bytes kOldImage = {0xFF, 0xD8, 'o', 'l', 'd', 0xFF, 0xD9};
const Bytes kNewImage = {0xFF, 0xD8, 'n', 'e', 'w', ' ', 'i', 'm', 'a', 'g', 'e', 0xFF, 0xD9};

// Totals since the last ResetFlushCounts, not the flushes of a single call.
struct Flushes
{
    std::size_t files;
    std::size_t folders;
};

Flushes FlushesSoFar()
{
    return {GetFlushCount(FlushKind::File), GetFlushCount(FlushKind::Folder)};
}

class WriteBackFlushTest : public ::testing::Test
{
protected:
    WriteBackFlushTest()
    {
        ClearFileFaults();
        // The counters are not part of the fixture, so they would otherwise carry over from an
        // earlier test.
        ResetFlushCounts();
    }
    ~WriteBackFlushTest() override { ClearFileFaults(); }

    TestSupport::TempDir m_images;
    TestSupport::TempDir m_data;
    TestSupport::ScopedEnv m_trashHere{"XDG_DATA_HOME", m_data.Path().c_str()};
};

TEST_F(WriteBackFlushTest, TheNewFileIsFlushedOnceWithItsModeBeforeItsRename)
{
    struct Case
    {
        const char* what;
        bool batch;  // the folder is left to the batch's end
        bool undo;
        // The counts when the rename is about to happen. The folder count must still be 0, since
        // flushing a folder before the rename would not make the new name durable.
        Flushes atRename;
        Flushes atEnd;
    };
    // With undo the trash flushes its copy and its record as well.
    const Case cases[] = {
        {"one file", false, false, {1, 0}, {1, 1}},
        {"one file of a batch", true, false, {1, 0}, {1, 0}},
        {"one file with undo", false, true, {3, 0}, {3, 1}},
        {"one file of a batch with undo", true, true, {3, 0}, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string image = m_images.FilePath("a.jpg");
        TestSupport::WriteFileBytes(image, kOldImage);
        ::chmod(image.c_str(), 0640);
        FileStatus status;
        ASSERT_EQ(GetFileStatus(image, &status), S_OK);
        // Reset after the old image is prepared, so that only the write-back is counted.
        ResetFlushCounts();

        // Just before the rename: the complete new file, with its mode, is on the device.
        Flushes atRename{};
        std::vector<std::string> temporary;
        // The action runs when the Replace step is reached, while the new file still has its
        // temporary name; the one name in temporary shows this later.
        InjectFileAction(FileFault::Replace, [&] {
            atRename = FlushesSoFar();
            temporary = TemporaryFilesIn(m_images.Path());
        });
        // Passed on only in the batch rows. A null pointer makes WriteBackImage flush the folder
        // itself, and this object then stays empty.
        CPendingFolderFlushes folders;
        const WriteBackResult written = WriteBackImage(
            image, {status.size, status.lastWriteTime},
            [](IMILib::CImiStreamFileIo& file) { return file.WriteBytes(kNewImage.data(), kNewImage.size()); },
            c.undo, c.batch ? &folders : nullptr);
        ASSERT_EQ(written.result, S_OK);
        EXPECT_EQ(atRename.files, c.atRename.files);
        EXPECT_EQ(atRename.folders, c.atRename.folders);
        ASSERT_EQ(temporary.size(), 1u);
        EXPECT_EQ(TestSupport::ReadFileBytes(image), kNewImage);
        EXPECT_EQ(ModeOf(image), 0640u);

        const Flushes afterWriteBack = FlushesSoFar();
        EXPECT_EQ(afterWriteBack.files, c.atEnd.files);
        EXPECT_EQ(afterWriteBack.folders, c.atEnd.folders);
        EXPECT_EQ(folders.GetPendingCount(), c.batch ? 1u : 0u);
        // Brings both kinds of row to one folder flush: a batch row goes from 0 to 1 here, while
        // in the others the list is empty, so the call succeeds and the count stays at 1.
        EXPECT_EQ(folders.FlushAll(), S_OK);
        EXPECT_EQ(FlushesSoFar().folders, 1u) << "the folder, once";
        EXPECT_EQ(folders.GetPendingCount(), 0u);
    }
}

// A folder is noted only once a rename in it has succeeded, so after a failure the batch has
// nothing to flush.
TEST_F(WriteBackFlushTest, AFailedWriteBackLeavesNoFolderToFlush)
{
    struct Case
    {
        const char* what;
        FileFault fault;
        // Shows how far the write-back came: no flush if the mode fails, as that step is earlier;
        // none if the flush itself fails, as only a successful one counts; one if the rename
        // fails.
        std::size_t fileFlushes;
    };
    const Case cases[] = {
        {"the mode cannot be set", FileFault::SetMode, 0},
        {"the new file cannot be flushed", FileFault::Flush, 0},
        {"the rename fails", FileFault::Replace, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string image = m_images.FilePath("a.jpg");
        TestSupport::WriteFileBytes(image, kOldImage);
        FileStatus status;
        ASSERT_EQ(GetFileStatus(image, &status), S_OK);
        ResetFlushCounts();
        InjectFileFault(c.fault, EIO);
        CPendingFolderFlushes folders;
        const WriteBackResult written = WriteBackImage(
            image, {status.size, status.lastWriteTime},
            [](IMILib::CImiStreamFileIo& file) { return file.WriteBytes(kNewImage.data(), kNewImage.size()); },
            false, &folders);
        EXPECT_TRUE(FAILED(written.result));
        EXPECT_EQ(TestSupport::ReadFileBytes(image), kOldImage);
        EXPECT_EQ(folders.GetPendingCount(), 0u);
        EXPECT_EQ(FlushesSoFar().files, c.fileFlushes);
        EXPECT_EQ(FlushesSoFar().folders, 0u);
        EXPECT_TRUE(TemporaryFilesIn(m_images.Path()).empty());
    }
}

TEST_F(WriteBackFlushTest, PendingFoldersAreFlushedOnceEachAndAtTheLatestWhenTheyGo)
{
    // Declared outside the block, so that the folder still exists when the pending list goes and
    // flushes it.
    TestSupport::TempDir other;
    {
        CPendingFolderFlushes folders;
        // Ten notes for ten names in two folders leave two entries. The images are never created,
        // as only the folder part of a path counts.
        for (int i = 0; i < 5; ++i) {
            folders.Note(m_images.FilePath("image" + std::to_string(i) + ".jpg"));
            folders.Note(other.FilePath("image" + std::to_string(i) + ".jpg"));
        }
        EXPECT_EQ(folders.GetPendingCount(), 2u);
        EXPECT_EQ(FlushesSoFar().folders, 0u);
    }
    // FlushAll was not called, so both flushes come from the destructor of folders.
    EXPECT_EQ(FlushesSoFar().folders, 2u);
    EXPECT_EQ(FlushesSoFar().files, 0u);
}

// The model is the part that varies. It makes the bytes of each image different and can be found
// again in the exported XML.
Bytes JpegOf(const std::string& model)
{
    TestSupport::Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return TestSupport::MakeJpegWithMetadata(m);
}

// The commands through the module over images in two folders, one of which is no image.
class CommandFlushTest : public CommandModuleTest
{
protected:
    void SetUp() override
    {
        CommandModuleTest::SetUp();
        ClearFileFaults();
        // Even numbers go to the first folder and odd ones to the second, six each. image5.jpg
        // holds only the three letters "not", which leaves eleven images to rewrite, six and five.
        for (int i = 0; i < 12; ++i) {
            const TestSupport::TempDir& folder = i % 2 ? m_second : m_first;
            const std::string name = "image" + std::to_string(i) + ".jpg";
            m_paths.push_back(i == 5 ? folder.Write(name, {'n', 'o', 't'}) : folder.Write(name, JpegOf(name)));
        }
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that no fault left by a test can hit its
        // file operations.
        ClearFileFaults();
        CommandModuleTest::TearDown();
    }

    HRESULT Invoke(const std::vector<std::string>& paths, UINT offset)
    {
        // The menu that MenuFor returns lives until the end of this statement, so the raw pointer
        // stays valid throughout the call.
        return CommandModuleTest::Invoke(MenuFor(paths).Get(), offset);
    }

    // Switches undo on for the current user; it must run before the command that is to use the
    // trash. A failed ASSERT leaves only this function, not the test that called it.
    static void AllowUndo()
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSwitchesKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const DWORD on = 1;
        ASSERT_EQ(RegSetValueExA(key, "Switch0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    TestSupport::TempDir m_first;
    TestSupport::TempDir m_second;
    std::vector<std::string> m_paths;
};

TEST_F(CommandFlushTest, EachRewrittenFileIsFlushedOnceAndEachFolderOnceAfterItsRenames)
{
    const std::string xml = m_paths[0] + ".xml";
    // The module's own export of image0.jpg provides the document for the import rows. It is then
    // moved out of the images folder under a fixed name.
    ASSERT_EQ(Invoke({m_paths[0]}, kCommandExportXml), S_OK);
    const std::string document = dir_.FilePath("import.xml");
    ASSERT_EQ(::rename(xml.c_str(), document.c_str()), 0);
    std::string exported;
    for (std::uint8_t byte : TestSupport::ReadFileBytes(document))
        exported += static_cast<char>(byte);
    // The import rows replace this text. If it were absent they would import unchanged data, and
    // their counts would mean nothing.
    ASSERT_NE(exported.find(">image0.jpg<"), std::string::npos);

    struct Case
    {
        const char* what;
        UINT offset;
        const char* threads;
        Flushes expected;
    };
    // Eleven images are rewritten (one file is no image); exports flush nothing.
    const Case cases[] = {
        {"export-xml, one worker", kCommandExportXml, "1", {0, 0}},
        {"export-csv, eight workers", kCommandExportText, "8", {0, 0}},
        {"import-xml, one worker", kCommandImportXml, "1", {11, 2}},
        {"import-xml, eight workers", kCommandImportXml, "8", {11, 2}},
        {"clear, one worker", kCommandClear, "1", {11, 2}},
        {"clear, eight workers", kCommandClear, "8", {11, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScopedEnv workers("VARNOLIX_THREADS", c.threads);
        if (c.offset == kCommandImportXml) {
            // A Model that no image holds yet, so that every image is rewritten.
            std::string changed = exported;
            // 12 is the length of ">image0.jpg<". The row's name takes the model's place, for
            // instance ">import-xml, one worker<", so the second import brings a new value too.
            // The new text does not contain the old, so the search ends.
            for (std::size_t at = changed.find(">image0.jpg<"); at != std::string::npos;
                 at = changed.find(">image0.jpg<", at))
                changed.replace(at, 12, std::string(">") + c.what + "<");
            dir_.Write("import.xml", Bytes(changed.begin(), changed.end()));
            QueueOpenFileAnswer(document);
        }
        // No folder is flushed before the batch's last rename.
        std::atomic<std::size_t> renamesAfterAFolderFlush{0};
        // Both counters are atomic because with eight workers the actions can run on several
        // threads at once.
        std::atomic<std::size_t> renames{0};
        // One action for each of the eleven expected renames.
        for (int i = 0; i < 11; ++i) {
            InjectFileAction(FileFault::Replace, [&] {
                if (GetFlushCount(FlushKind::Folder) != 0)
                    ++renamesAfterAFolderFlush;
                ++renames;
            });
        }
        ResetFlushCounts();
        // One bad file makes the result of the whole command E_FAIL, but the others are still
        // processed, as the counts below show.
        EXPECT_EQ(Invoke(m_paths, c.offset), E_FAIL) << "the file that is no image";
        // The actions refer to this row's local counters, so any that were not used must be gone
        // before the row ends.
        ClearFileFaults();

        const Flushes done = FlushesSoFar();
        EXPECT_EQ(done.files, c.expected.files);
        EXPECT_EQ(done.folders, c.expected.folders);
        EXPECT_EQ(renamesAfterAFolderFlush.load(), 0u);
        if (c.offset != kCommandExportXml && c.offset != kCommandExportText) {
            EXPECT_EQ(renames.load(), 11u);
        }
        for (const TestSupport::TempDir* folder : {&m_first, &m_second})
            EXPECT_TRUE(TemporaryFilesIn(folder->Path()).empty());
    }
}

// With eight workers the files may finish in any order, yet the first same.jpg in the selection
// must get the plain name in the trash. Names given in order of completion could swap the two
// copies from run to run.
TEST_F(CommandFlushTest, WithUndoTheTrashNamesFollowTheFilesOrder)
{
    // The same name in both folders: the trash calls the second one's copy "same.jpg.2".
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", dir_.FilePath("data").c_str());
    TestSupport::ScopedEnv workers("VARNOLIX_THREADS", "8");
    AllowUndo();
    std::vector<std::string> paths;
    std::vector<Bytes> old;
    for (int i = 0; i < 6; ++i) {
        const TestSupport::TempDir& folder = i % 2 ? m_second : m_first;
        // Files 0 and 1 share a name but lie in different folders; the other four have names of
        // their own and cannot clash.
        const std::string name = i < 2 ? "same.jpg" : "other" + std::to_string(i) + ".jpg";
        // Each image has its own model, so the bytes tell which file a copy in the trash came
        // from.
        old.push_back(JpegOf("camera " + std::to_string(i)));
        paths.push_back(folder.Write(name, old.back()));
    }
    ResetFlushCounts();
    ASSERT_EQ(Invoke(paths, kCommandClear), S_OK);
    const std::string trash = dir_.FilePath("data/Trash/files/");
    EXPECT_EQ(TestSupport::ReadFileBytes(trash + "same.jpg"), old[0]);
    EXPECT_EQ(TestSupport::ReadFileBytes(trash + "same.jpg.2"), old[1]);
    // Each file: its copy in the trash and the copy's record, then the new file; two folders.
    EXPECT_EQ(FlushesSoFar().files, 3 * paths.size());
    // Six files give 3 * 6 = 18 file flushes, but each folder is flushed once however many of them
    // it holds.
    EXPECT_EQ(FlushesSoFar().folders, 2u);
}

}  // namespace
