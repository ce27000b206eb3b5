#include "shellext/writeback.h"

#include "platform/faults.h"

#include "support/environment.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <regex>

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

const std::vector<std::uint8_t> kOldImage = {0xFF, 0xD8, 'o', 'l', 'd', 0, 1, 2, 0xFF, 0xD9};
const std::vector<std::uint8_t> kNewImage = {0xFF, 0xD8, 'n', 'e', 'w', ' ', 'i', 'm', 'a', 'g', 'e', 0xFF, 0xD9};
constexpr HRESULT kCannotWriteThisType = MakeHResult(0x80040261);

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned ModeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct WriteBackTest : ::testing::Test
{
    TestSupport::TempDir images;
    TestSupport::TempDir data;
    TestSupport::ScopedEnv trashHere{"XDG_DATA_HOME", data.Path().c_str()};
    std::string image = images.FilePath("a.jpg");
    std::string trashFiles = data.Path() + "/Trash/files";

    // What the fake save saw and did.
    std::vector<CStringA> savedInto;
    bool oldImageDuringSave = false;
    HRESULT saveResult = S_OK;

    WriteBackTest()
    {
        ClearFileFaults();
        WriteFileBytes(image, kOldImage);
        ::chmod(image.c_str(), 0640);
    }
    ~WriteBackTest() override { ClearFileFaults(); }

    // Stands for CImiImage::Save: writes the new image (a failing save writes part of it).
    ImageSaveFunction Save()
    {
        return [this](const CStringA& tempPath) {
            savedInto.push_back(tempPath);
            oldImageDuringSave = ReadFileBytes(image) == kOldImage && ReadFileBytes(tempPath).empty();
            std::vector<std::uint8_t> bytes = kNewImage;
            if (FAILED(saveResult))
                bytes.resize(3);
            WriteFileBytes(tempPath, bytes);
            return saveResult;
        };
    }
};

TEST_F(WriteBackTest, TheNewImageTakesTheOldOnesNameAndPermissions)
{
    const WriteBackResult result = WriteBackImage(image, Save(), false);
    EXPECT_EQ(result.result, S_OK);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    EXPECT_EQ(ModeOf(image), 0640u);
    EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"});
    EXPECT_TRUE(FilesIn(trashFiles).empty());

    ASSERT_EQ(savedInto.size(), 1u);
    EXPECT_TRUE(std::regex_match(savedInto[0], std::regex(images.Path() + "/IMI[A-Za-z0-9]{6}\\.tmp"))) << savedInto[0];
    EXPECT_TRUE(oldImageDuringSave);
}

TEST_F(WriteBackTest, WithUndoTheOldBytesGoToTheTrashFirst)
{
    const WriteBackResult result = WriteBackImage(image, Save(), true);
    EXPECT_EQ(result.result, S_OK);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    ASSERT_EQ(FilesIn(trashFiles), std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(ReadFileBytes(trashFiles + "/a.jpg"), kOldImage);
    EXPECT_EQ(ModeOf(trashFiles + "/a.jpg"), 0640u);
}

TEST_F(WriteBackTest, EveryFailureLeavesTheOldImageAndNoTemporaryFile)
{
    struct Case
    {
        const char* what;
        std::optional<FileFault> fault;
        HRESULT saveResult;
        bool undo;
        bool replaced;
        bool saved;
    };
    const Case cases[] = {
        {"the temporary file cannot be made", FileFault::CreateTemporary, S_OK, false, false, false},
        {"the save fails", std::nullopt, kCannotWriteThisType, false, false, false},
        {"the permissions cannot be set", FileFault::SetMode, S_OK, false, false, true},
        {"the new file cannot be flushed", FileFault::Flush, S_OK, false, false, true},
        {"the old file cannot go to the trash", FileFault::Trash, S_OK, true, false, true},
        {"the rename fails", FileFault::Replace, S_OK, false, false, true},
        {"the rename fails after the trash took a copy", FileFault::Replace, S_OK, true, false, true},
        {"a trash that would fail is not asked without undo", FileFault::Trash, S_OK, false, true, true},
    };
    for (const Case& c : cases) {
        ClearFileFaults();
        WriteFileBytes(image, kOldImage);
        savedInto.clear();
        saveResult = c.saveResult;
        if (c.fault)
            InjectFileFault(*c.fault, EIO);

        const WriteBackResult result = WriteBackImage(image, Save(), c.undo);
        EXPECT_EQ(ReadFileBytes(image), c.replaced ? kNewImage : kOldImage) << c.what;
        EXPECT_EQ(FAILED(result.result), !c.replaced) << c.what;
        EXPECT_EQ(result.saved, c.saved) << c.what;
        EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"}) << c.what;
        EXPECT_EQ(savedInto.size(), c.fault == FileFault::CreateTemporary ? 0u : 1u) << c.what;
        if (!c.saveResult)
            EXPECT_EQ(result.result, c.replaced ? S_OK : HRESULT_FROM_WIN32(ERROR_IO_DEVICE)) << c.what;
        else
            EXPECT_EQ(result.result, c.saveResult) << c.what;
    }
    // No failure left a copy in the trash.
    EXPECT_TRUE(FilesIn(trashFiles).empty());
    EXPECT_TRUE(FilesIn(data.Path() + "/Trash/info").empty());
}

TEST_F(WriteBackTest, AnImageThatIsGoneIsNotSavedAtAll)
{
    ::unlink(image.c_str());
    const WriteBackResult result = WriteBackImage(image, Save(), false);
    EXPECT_EQ(result.result, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(result.saved);
    EXPECT_TRUE(savedInto.empty());
    EXPECT_TRUE(FilesIn(images.Path()).empty());
}

TEST_F(WriteBackTest, AnImageNamedWithoutAFolderIsWrittenInTheCurrentOne)
{
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(images.Path().c_str()), 0);
    const WriteBackResult result = WriteBackImage("a.jpg", Save(), false);
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(result.result, S_OK);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"});
}

}  // namespace
