// The write-back of an opened image that the commands and the property page share: the image is
// let go exactly when its save succeeded, whatever the write-back returns then.
#include "shellext/writeback.h"

#include "imilib/image.h"
#include "imilib/registry.h"
#include "platform/faults.h"
#include "support/exiv2fixtures.h"
#include "support/filestate.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace IMILib;
using TestSupport::MoveWriteTime;

// Each case loads an image, clears its metadata, disturbs the file and then checks the returned
// code, the image pointer and the file on disk separately, since no one of them implies the
// others.
TEST(WriteBackSavedImageTest, TheImageGoesWhenItsSaveSucceeded)
{
    TestSupport::Exiv2Metadata camera;
    camera.exif = {{"Exif.Image.Model", "OX-400", ""}};
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(camera);

    const struct Case
    {
        const char* what;
        std::function<void(const std::string& path)> before;  // after the image was loaded
        HRESULT expected;
        // Independent of the returned code: the failed flush returns an error, yet the pointer
        // must be empty afterwards.
        bool letGo;
        // When true, the path holds the new file and one folder flush is pending; when false, none
        // is.
        bool replaced;
    } cases[] = {
        {"a cleared image", {}, S_OK, true, true},
        {"a file that another program wrote since it was loaded",
         [](const std::string& path) { MoveWriteTime(path, 5); }, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), false,
         false},
        {"a read-only file", [](const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0444), 0); },
         HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), false, false},
        // Saved, but not flushed: nothing is replaced, and the image that was saved is no longer
        // the one that was loaded.
        {"a flush that fails", [](const std::string&) { InjectFileFault(FileFault::Flush, EIO); },
         HResultFromErrno(EIO), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and file for each case, so a changed mode or write time does not reach the
        // next one.
        TestSupport::TempDir dir;
        const std::string path = dir.Write("a.jpg", original);
        CTagsRegistry registry;
        CImiPtr<CImiImage> image;
        registry.OpenImageFile(image, path.c_str());
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Load(), S_OK);
        // This changes only the loaded image. The file still holds the model OX-400, so finding no
        // Exif there later proves that it was replaced.
        image->ClearMetadata();
        image->SetMetadata(nullptr);
        // The first case has an empty function, and calling that would throw.
        if (c.before)
            c.before(path);
        // Taken after the disturbance, so that the moved write time or the 0444 mode counts as the
        // state to be kept.
        const TestSupport::FileState state = TestSupport::StateOf(path);

        CPendingFolderFlushes folders;
        EXPECT_EQ(WriteBackSavedImage(image, path, false, &folders), c.expected);
        // A fault left over would otherwise hit the folder flush below or the next case.
        ClearFileFaults();
        EXPECT_EQ(!image, c.letGo);
        EXPECT_EQ(folders.GetPendingCount(), c.replaced ? 1u : 0u);
        EXPECT_EQ(folders.FlushAll(), S_OK);
        if (c.replaced) {
            EXPECT_TRUE(TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path)).exif.empty());
        } else {
            EXPECT_TRUE(TestSupport::StateOf(path) == state);
        }
        EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir.Path()).empty());
    }
}

TEST(WriteBackSavedImageTest, WithoutAnImageNothingIsWritten)
{
    TestSupport::TempDir dir;
    const std::string path = dir.Write("a.jpg", TestSupport::MakeJpegWithMetadata({}));
    const TestSupport::FileState state = TestSupport::StateOf(path);
    CImiPtr<CImiImage> none;
    // With no image the call must return before it touches the file, and the folder list may be
    // null here.
    EXPECT_EQ(WriteBackSavedImage(none, path, true, nullptr), E_POINTER);
    EXPECT_TRUE(TestSupport::StateOf(path) == state);
}

}  // namespace
