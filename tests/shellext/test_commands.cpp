// The five context-menu commands on generated images: the files they write or change, and what
// they show.
#include "test_module_fixture.h"

#include "platform/regstore.h"
#include "platform/switches.h"
#include "shellext/failedfiles.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

namespace {

using namespace ModuleTesting;
using TestSupport::Exiv2Metadata;

// Tells a file that was replaced from one that was written in place. A new file renamed over the
// old one exists beside it for a moment, so its inode differs, while writing in place keeps the
// number. 0 stands for a file that cannot be examined.
ino_t InodeOf(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Asks only whether the name exists, so a directory counts as well.
bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// Puts data into EXIF, IPTC and XMP, so a clear has something to remove in each family. The model
// is the one value that differs between images and serves to recognise them.
Exiv2Metadata ImageMetadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""},
              {"Exif.Photo.ExposureTime", "1/250", ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}, {"Iptc.Application2.Keywords", "sea", ""}};
    m.xmp = {{"Xmp.dc.title", "lang=x-default Harbour at dawn", "LangAlt"}};
    return m;
}

// Fixture with a JPEG, a TIFF and a PNG, so that a command run on images_ passes through three
// container formats.
class CommandTest : public CommandModuleTest
{
protected:
    void SetUp() override
    {
        CommandModuleTest::SetUp();
        images_ = {
            dir_.Write("a.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("OX-400"))),
            dir_.Write("b.tif", TestSupport::MakeTiffWithMetadata(ImageMetadata("OX-500"))),
            dir_.Write("c.png", TestSupport::MakePngWithMetadata(ImageMetadata("OX-600"))),
        };
    }

    // An exchange file of each form, exported by the module from an image of its own.
    std::string ExchangeFile(UINT exportOffset, const std::string& model)
    {
        // Each call overwrites source.jpg, but the export carries the suffix of its form, so an
        // XML and a text file can exist side by side. A second call with the same form would
        // replace the first result.
        const std::string source = dir_.Write("source.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata(model)));
        CComPtr<IContextMenu> menu = MenuFor({source});
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(Invoke(menu.Get(), exportOffset), S_OK);
        // Drops the message of this export, which would otherwise be counted by the caller's check
        // for a single message.
        ClearPlatformEvents();
        return source + (exportOffset == kCommandExportXml ? ".xml" : ".txt");
    }

    // Bytes show whether the content changed, inodes whether the file was replaced. Both lists
    // follow the order of images_.
    struct Snapshot
    {
        std::vector<std::vector<std::uint8_t>> bytes;
        std::vector<ino_t> inodes;
    };
    Snapshot Take() const
    {
        Snapshot s;
        for (const std::string& image : images_) {
            // A missing image gives empty bytes and inode 0 instead of being left out, so the
            // indexes still match images_.
            s.bytes.push_back(Exists(image) ? TestSupport::ReadFileBytes(image) : std::vector<std::uint8_t>());
            s.inodes.push_back(InodeOf(image));
        }
        return s;
    }

    std::vector<std::string> images_;
};

// Requires exactly one message box in the log, so callers clear the log before the command. The
// ASSERT ends only this function, and the calling test goes on.
void ExpectOneMessage(const char* text, UINT icon, HWND owner)
{
    const std::vector<PlatformEvent> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "Varnolix Pro");
    EXPECT_EQ(boxes[0].style, MB_OK | icon);
    EXPECT_EQ(boxes[0].owner, owner);
}

TEST_F(CommandTest, EachCommandActsOnEveryFileAndShowsItsMessage)
{
    struct Case
    {
        UINT offset;
        const char* written;  // the suffix of the file written beside each image, or null
        bool replacesImages;
        const char* message;
    };
    // The order matters. The images are not restored between cases, and the checks after the loop
    // rely on kCommandClear having run last.
    const Case cases[] = {
        {kCommandExportXml, ".xml", false, kExportCompletedMessage},
        {kCommandExportText, ".txt", false, kExportCompletedMessage},
        {kCommandImportXml, nullptr, true, kImportCompletedMessage},
        {kCommandImportText, nullptr, true, kImportCompletedMessage},
        {kCommandClear, nullptr, true, kClearCompletedMessage},
    };
    // Each import sets a Model that the images do not hold yet.
    const std::string xml = ExchangeFile(kCommandExportXml, "ZZ-9");
    const std::string text = ExchangeFile(kCommandExportText, "ZZ-8");
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        // Taken anew in each round, since the imports before have already replaced the images.
        const Snapshot before = Take();
        CComPtr<IContextMenu> menu = MenuFor(images_);
        // Only the imports open a file dialog, and its answer has to be waiting before Invoke,
        // which runs the dialog.
        if (c.offset == kCommandImportXml)
            QueueOpenFileAnswer(xml);
        if (c.offset == kCommandImportText)
            QueueOpenFileAnswer(text);
        ClearPlatformEvents();

        EXPECT_EQ(Invoke(menu.Get(), c.offset), S_OK);
        ExpectOneMessage(c.message, MB_ICONINFORMATION, owner_);
        const Snapshot after = Take();
        for (std::size_t i = 0; i < images_.size(); ++i) {
            SCOPED_TRACE(images_[i]);
            if (c.written) {
                EXPECT_TRUE(Exists(images_[i] + c.written));
                // An export only reads the image: neither its content nor the file behind the name
                // may change.
                EXPECT_EQ(after.bytes[i], before.bytes[i]);
                EXPECT_EQ(after.inodes[i], before.inodes[i]);
                // Removed so that the next case starts with the images and the exchange files
                // alone.
                std::filesystem::remove(images_[i] + c.written);
            }
            if (c.replacesImages) {
                // Checked by inode because the bytes alone could not show whether the old file was
                // overwritten in place.
                EXPECT_NE(after.inodes[i], before.inodes[i]) << "written back through a new file";
            }
        }
        EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir_.Path()).empty()) << "a temporary file was left";
    }
    // Clear came last: nothing of the three families is left in any image (a TIFF keeps the tags
    // that describe its own pixels).
    for (const std::string& image : images_) {
        SCOPED_TRACE(image);
        const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(image));
        // These keys come from ImageMetadata and are checked by name, because the EXIF data of the
        // TIFF is not empty even after a clear.
        for (const char* key : {"Exif.Image.Make", "Exif.Image.Model", "Exif.Photo.ExposureTime"})
            EXPECT_EQ(TestSupport::FindEntry(contents.exif, key), nullptr) << key;
        if (image.ends_with(".tif")) {
            // Width is one of the tags without which the TIFF's pixels could not be read, so it
            // must survive the clear.
            EXPECT_NE(TestSupport::FindEntry(contents.exif, "Exif.Image.ImageWidth"), nullptr);
        } else {
            EXPECT_TRUE(contents.exif.empty());
        }
        EXPECT_TRUE(contents.iptc.empty());
        EXPECT_TRUE(contents.xmp.empty());
    }
}

TEST_F(CommandTest, ExportWritesBesideEachImageAndRemembersTheLastName)
{
    // An export file of that name already exists, so the command has to replace it and may not
    // stop or choose another name.
    dir_.Write("a.jpg.xml", {'o', 'l', 'd'});
    // The object is created here instead of through MenuFor, because the test asks it for its
    // export path afterwards.
    CComPtr<IShellExtInit> object = CreateObject();
    ASSERT_EQ(InitializeWith(object.Get(), images_), S_OK);
    CComPtr<IContextMenu> menu;
    ASSERT_EQ(object.QueryInterface(IID_IContextMenu, menu), S_OK);
    ASSERT_EQ(Invoke(menu.Get(), kCommandExportXml), S_OK);
    EXPECT_NE(TestSupport::ReadFileBytes(images_[0] + ".xml"), (std::vector<std::uint8_t>{'o', 'l', 'd'}))
        << "an old export file is replaced";
    // One path is kept per object, and each written file overwrites it. After three images it
    // names the export of c.png, and after the text export the same image with .txt.
    EXPECT_EQ(ObjectOf(object.Get())->GetExportPath(), images_[2] + ".xml");
    ASSERT_EQ(Invoke(menu.Get(), kCommandExportText), S_OK);
    EXPECT_EQ(ObjectOf(object.Get())->GetExportPath(), images_[2] + ".txt");
}

TEST_F(CommandTest, ImportChoosesOneFileBeforeTouchingAnyImage)
{
    const std::string xml = ExchangeFile(kCommandExportXml, "ZZ-9");
    CComPtr<IShellExtInit> object = CreateObject();
    ASSERT_EQ(InitializeWith(object.Get(), images_), S_OK);
    CComPtr<IContextMenu> menu;
    ASSERT_EQ(object.QueryInterface(IID_IContextMenu, menu), S_OK);
    // The first listed file is gone by the time the command runs: the others still get the import.
    std::filesystem::remove(images_[0]);
    // Taken after the removal, so the missing a.jpg is recorded with inode 0 and only the other
    // two are compared below.
    const Snapshot before = Take();
    QueueOpenFileAnswer(xml);

    // One missing file makes the whole command return E_FAIL, although the other two images are
    // imported into.
    EXPECT_EQ(Invoke(menu.Get(), kCommandImportXml), E_FAIL);
    const std::vector<PlatformEvent> dialogs = FileDialogs();
    // Three images but one dialog: the chosen file serves the whole selection.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, xml);
    EXPECT_EQ(dialogs[0].caption, "Open");
    EXPECT_EQ(dialogs[0].detail, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    EXPECT_EQ(dialogs[0].owner, owner_);
    EXPECT_EQ(dialogs[0].style, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER
                                    | OFN_ENABLEHOOK | OFN_ENABLESIZING);
    ExpectOneMessage("1 of 3 files could not be processed.", MB_ICONEXCLAMATION, owner_);
    const Snapshot after = Take();
    // New inodes show that both remaining images were written back, even though the file before
    // them in the list had failed.
    EXPECT_NE(after.inodes[1], before.inodes[1]);
    EXPECT_NE(after.inodes[2], before.inodes[2]);
    EXPECT_EQ(ObjectOf(object.Get())->GetImportPath(), xml);
}

TEST_F(CommandTest, CancelledOrRefusedDialogTouchesNothingAndShowsNothing)
{
    struct Case
    {
        const char* what;
        UINT offset;
        // With a name the dialog is answered with that path, which does not exist here. Without
        // one no answer is queued, and the dialog counts as cancelled.
        std::optional<std::string> answer;  // none: cancelled
        const char* filters;
    };
    const Case cases[] = {
        {"XML import cancelled", kCommandImportXml, std::nullopt, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*"},
        {"text import cancelled", kCommandImportText, std::nullopt, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"},
        {"a file that does not exist", kCommandImportXml, "missing.xml", "XML Files (*.xml)|*.xml|All Files (*.*)|*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPlatformEvents();
        const Snapshot before = Take();
        CComPtr<IContextMenu> menu = MenuFor(images_);
        if (c.answer)
            QueueOpenFileAnswer(Path(*c.answer));
        // Leaving the dialog without a file is not an error: the command returns S_OK and does no
        // work.
        EXPECT_EQ(Invoke(menu.Get(), c.offset), S_OK);
        const Snapshot after = Take();
        EXPECT_EQ(after.bytes, before.bytes);
        EXPECT_EQ(after.inodes, before.inodes);
        const std::vector<PlatformEvent> dialogs = FileDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        // The logged answer is 0 in all three cases, so a refused file name ends the dialog just
        // as a cancel does.
        EXPECT_EQ(dialogs[0].answer, 0);
        EXPECT_EQ(dialogs[0].detail, c.filters);
        // Only the dialog's own refusal of a missing file is shown.
        EXPECT_EQ(MessageBoxes().size(), c.answer ? 1u : 0u);
    }
}

TEST_F(CommandTest, AFailedFileIsCountedAndReported)
{
    struct Case
    {
        const char* what;
        UINT offset;
        const char* exchange;  // the import's answer, written with this content
        std::size_t failed;
    };
    const Case cases[] = {
        {"an export file that cannot be written", kCommandExportXml, nullptr, 1},
        {"a file that is no image", kCommandExportText, nullptr, 1},
        {"a file that is no image, imported into", kCommandImportText, "\"/Exif/Image/Artist\", \"Roe\"\r\n", 1},
        {"a file that is no image, cleared", kCommandClear, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so images changed by one case cannot influence the
        // next.
        TestSupport::TempDir folder;
        std::vector<std::string> paths = {
            folder.Write("a.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("A"))),
            folder.Write("b.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("B"))),
            folder.Write("c.jpg", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}),
        };
        // A directory takes the name a.jpg.xml, so the export of a.jpg has no place to go. c.jpg
        // becomes a real image here, which keeps the count at one failure.
        if (c.offset == kCommandExportXml) {
            ASSERT_EQ(::mkdir((paths[0] + ".xml").c_str(), 0700), 0);
            paths[2] = folder.Write("c.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("C")));
        }
        if (c.exchange) {
            const std::string content = c.exchange;
            // The exchange file lies in the same folder but is not part of paths, so it does not
            // count among the three files of the message.
            QueueOpenFileAnswer(folder.Write("exchange.dat", std::vector<std::uint8_t>(content.begin(), content.end())));
        }
        std::vector<std::vector<std::uint8_t>> before;
        for (const std::string& path : paths)
            before.push_back(TestSupport::ReadFileBytes(path));
        CComPtr<IContextMenu> menu = MenuFor(paths);
        ClearPlatformEvents();

        EXPECT_EQ(Invoke(menu.Get(), c.offset), E_FAIL);
        const std::string message = std::to_string(c.failed) + " of 3 files could not be processed.";
        ExpectOneMessage(message.c_str(), MB_ICONEXCLAMATION, owner_);
        // The import must have changed a.jpg and left the file that is no image byte for byte as
        // it was.
        if (c.exchange) {
            EXPECT_NE(TestSupport::ReadFileBytes(paths[0]), before[0]) << "the images were still imported into";
            EXPECT_EQ(TestSupport::ReadFileBytes(paths[2]), before[2]);
        }
    }
}

TEST_F(CommandTest, StringVerbsAndUnknownOffsetsChangeNothing)
{
    const Snapshot before = Take();
    CComPtr<IContextMenu> menu = MenuFor(images_);
    // A verb may be passed as a string instead of an offset. Even "export", which sounds like a
    // command, is refused.
    static const char kVerb[] = "export";
    EXPECT_EQ(Invoke(menu.Get(), kVerb, owner_), E_INVALIDARG);
    // 0xFFFF is the largest value that Windows still takes for an offset. Anything above it would
    // be read as a pointer to a verb string.
    for (UINT offset : {5u, 6u, 0xFFFFu})
        EXPECT_EQ(Invoke(menu.Get(), offset), E_INVALIDARG) << offset;
    EXPECT_EQ(menu->InvokeCommand(nullptr), E_INVALIDARG);
    // A refused call is silent: the caller gets the error code, and the user sees neither a
    // message nor a dialog.
    EXPECT_TRUE(GetPlatformEvents().empty());
    const Snapshot after = Take();
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.inodes, before.inodes);
    for (const std::string& image : images_) {
        EXPECT_FALSE(Exists(image + ".xml"));
        EXPECT_FALSE(Exists(image + ".txt"));
    }
}

TEST_F(CommandTest, AnEmptySelectionShowsTheMessageAtOnceButImportsNothing)
{
    struct Case
    {
        UINT offset;
        const char* message;
    };
    // Null stands for a command that shows nothing. With no image to import into, no file is asked
    // for and no completion is announced.
    const Case cases[] = {
        {kCommandExportXml, kExportCompletedMessage},
        {kCommandExportText, kExportCompletedMessage},
        {kCommandImportXml, nullptr},
        {kCommandImportText, nullptr},
        {kCommandClear, kClearCompletedMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ClearPlatformEvents();
        CComPtr<IShellExtInit> object = CreateObject();
        // none.gif is never written, so initialisation fails and leaves the object without a
        // selection. The menu can still be queried and invoked on it.
        EXPECT_EQ(InitializeWith(object.Get(), {Path("none.gif")}), E_FAIL);
        CComPtr<IContextMenu> menu;
        ASSERT_EQ(object.QueryInterface(IID_IContextMenu, menu), S_OK);
        EXPECT_EQ(Invoke(menu.Get(), c.offset), S_OK);
        if (c.message) {
            ExpectOneMessage(c.message, MB_ICONINFORMATION, owner_);
        } else {
            EXPECT_TRUE(GetPlatformEvents().empty()) << "no dialog and no message";
        }
    }
}

TEST_F(CommandTest, CommandsWorkOnTheObjectsOwnSelection)
{
    // Both objects are alive at once, and the second is initialised last. If they shared a
    // selection, the export of the first would go to b.tif.
    CComPtr<IContextMenu> first = MenuFor({images_[0]});
    CComPtr<IContextMenu> second = MenuFor({images_[1]});
    ASSERT_EQ(Invoke(first.Get(), kCommandExportXml), S_OK);
    EXPECT_TRUE(Exists(images_[0] + ".xml"));
    EXPECT_FALSE(Exists(images_[1] + ".xml"));
}

TEST_F(CommandTest, TheDialogWithoutAnOwnerWindowBelongsToTheActiveWindow)
{
    const std::string xml = ExchangeFile(kCommandExportXml, "ZZ-9");
    CComPtr<IContextMenu> menu = MenuFor({images_[0]});
    QueueOpenFileAnswer(xml);
    // The null at the end is the owner window. The offset is packed into the verb argument by
    // MAKEINTRESOURCEA, as Windows expects it.
    EXPECT_EQ(Invoke(menu.Get(), MAKEINTRESOURCEA(kCommandImportXml), nullptr), S_OK);
    const std::vector<PlatformEvent> dialogs = FileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // Dialog and message treat the missing owner differently: the dialog falls back to the active
    // window, while the message box has none.
    EXPECT_EQ(dialogs[0].owner, GetActiveWindow());
    ExpectOneMessage(kImportCompletedMessage, MB_ICONINFORMATION, nullptr);
}

// Switches undo on by writing Switch0 through the registry functions, the way a setting would be
// stored. An ASSERT that fails here ends only this helper.
void AllowUndo()
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSwitchesKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD on = 1;
    ASSERT_EQ(RegSetValueExA(key, "Switch0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(CommandTest, WithUndoAllowedTheOldImageGoesToTheTrash)
{
    // Moves the trash into the test's own folder for as long as the object lives, so the user's
    // real trash is not touched.
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", dir_.FilePath("data").c_str());
    AllowUndo();

    const std::vector<std::uint8_t> old = TestSupport::ReadFileBytes(images_[0]);
    CComPtr<IContextMenu> menu = MenuFor({images_[0]});
    ASSERT_EQ(Invoke(menu.Get(), kCommandClear), S_OK);
    std::vector<std::vector<std::uint8_t>> trashed;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.FilePath("data/Trash/files")))
        trashed.push_back(TestSupport::ReadFileBytes(entry.path()));
    // One cleared image gives exactly one trashed file. The check also guards the access to
    // trashed[0] below.
    ASSERT_EQ(trashed.size(), 1u);
    // The copy matches the old image byte for byte, so the file was put away before the clear and
    // not rebuilt from the result.
    EXPECT_EQ(trashed[0], old);
    EXPECT_NE(TestSupport::ReadFileBytes(images_[0]), old);
}

// A store with one bad line used to read as if switch 0 were off: the images were rewritten without
// the trash copy the user had asked for, and the command said it had succeeded.
TEST_F(CommandTest, AStoreThatCannotBeReadStopsARewriteBeforeTheFirstImageButNotAnExport)
{
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", dir_.FilePath("data").c_str());
    // Both exchange files are made while the store can still be read, and the store is spoiled
    // after that.
    const std::string xml = ExchangeFile(kCommandExportXml, "ZZ-9");
    const std::string text = ExchangeFile(kCommandExportText, "ZZ-8");
    const std::string store = "[HKEY_CURRENT_USER\\Software\\Ostrevan\\Varnolix Pro]\n\"Switch0\"=dword:00000001\n"
                              "\"bad\"=\"\\q\"\n";
    TestSupport::WriteFileBytes(registry_.FilePath(), std::vector<std::uint8_t>(store.begin(), store.end()));
    const std::string message =
        "The settings in " + registry_.FilePath() + " cannot be read (line 3 is not valid). No file was changed.";
    EXPECT_EQ(UnreadableStoreMessage({registry_.FilePath().c_str(), 3}), message);
    // Line number 0 means that no certain line is to blame, and the message then leaves out the
    // part in brackets.
    EXPECT_EQ(UnreadableStoreMessage({"/nowhere/registry", 0}),
              "The settings in /nowhere/registry cannot be read. No file was changed.");

    for (const UINT offset : {kCommandClear, kCommandImportXml, kCommandImportText}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        const Snapshot before = Take();
        CComPtr<IContextMenu> menu = MenuFor(images_);
        // An answer is queued although no dialog may open. If one did open, the command would go
        // on with a valid file and change the images, which the checks below would catch.
        QueueOpenFileAnswer(offset == kCommandImportText ? text : xml);
        ClearPlatformEvents();
        EXPECT_EQ(Invoke(menu.Get(), offset), E_FAIL);
        ExpectOneMessage(message.c_str(), MB_ICONEXCLAMATION, owner_);
        EXPECT_TRUE(FileDialogs().empty()) << "no file is chosen for a command that cannot run";
        const Snapshot after = Take();
        EXPECT_EQ(after.bytes, before.bytes);
        EXPECT_EQ(after.inodes, before.inodes);
        // No trash folder appears, so the command stopped before it put anything away.
        EXPECT_FALSE(Exists(dir_.FilePath("data/Trash")));
        // The queued answer was not used. Left in place, it would be handed to the next dialog
        // that opens.
        ClearOpenFileAnswers();
    }

    // An export replaces no image, so it does not depend on the undo switch and runs with the same
    // broken store.
    CComPtr<IContextMenu> menu = MenuFor(images_);
    ClearPlatformEvents();
    EXPECT_EQ(Invoke(menu.Get(), kCommandExportXml), S_OK);
    ExpectOneMessage(kExportCompletedMessage, MB_ICONINFORMATION, owner_);
    for (const std::string& image : images_)
        EXPECT_TRUE(Exists(image + ".xml")) << image;
    // The broken store is still there byte for byte: no command repaired or overwrote it.
    EXPECT_EQ(TestSupport::ReadFileBytes(registry_.FilePath()), std::vector<std::uint8_t>(store.begin(), store.end()));
}

// The trash hands out a name once: files of one name get theirs in the order that the batch
// trashes them. With undo allowed the batch keeps to one thread, so that order is the list's,
// whatever the worker count.
TEST_F(CommandTest, WithUndoAllowedTrashNamesFollowTheListOnAnyNumberOfWorkers)
{
    AllowUndo();
    std::vector<std::string> files;
    // 24 folders hold one p.jpg each, so the trashed files all want the same name and have to be
    // told apart by the trash.
    for (int i = 0; i < 24; ++i) {
        const std::string folder = "f" + std::to_string(i);
        ASSERT_EQ(::mkdir(dir_.FilePath(folder).c_str(), 0755), 0);
        files.push_back(dir_.FilePath(folder + "/p.jpg"));
    }
    // Each trashed copy by its trash name: the image it came from, known by its Model.
    std::vector<std::map<std::string, std::string>> trashed;
    // One worker and eight workers do the same job, and the two results are compared at the end.
    for (const char* workers : {"1", "8"}) {
        SCOPED_TRACE(workers);
        const TestSupport::ScopedEnv threads("VARNOLIX_THREADS", workers);
        // Each round gets its own data folder, data1 or data8, so the second starts with an empty
        // trash and gives out names from the beginning.
        const std::string data = dir_.FilePath(std::string("data") + workers);
        const TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", data.c_str());
        // The files are written anew in each round because the clear has removed their metadata.
        // File i gets the model "OX-i", which names its place in the list. The substr turns the
        // full path back into one relative to the folder, with + 1 for the slash.
        for (std::size_t i = 0; i < files.size(); ++i)
            dir_.Write(files[i].substr(dir_.Path().size() + 1),
                       TestSupport::MakeJpegWithMetadata(ImageMetadata("OX-" + std::to_string(i))));
        CComPtr<IContextMenu> menu = MenuFor(files);
        ASSERT_EQ(Invoke(menu.Get(), kCommandClear), S_OK);
        std::map<std::string, std::string> copies;
        for (const std::string& name : TestSupport::FilesIn(data + "/Trash/files")) {
            const auto model = TestSupport::ValuesOf(
                TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(data + "/Trash/files/" + name)).exif,
                "Exif.Image.Model");
            copies[name] = model.empty() ? "" : model[0];
        }
        // All 24 copies must be there under different names. If two had shared a name, one old
        // file would be lost.
        EXPECT_EQ(copies.size(), files.size());
        trashed.push_back(copies);
    }
    // Equal maps mean that each trash name belongs to the same list entry in both rounds, so the
    // worker count did not affect the order.
    EXPECT_EQ(trashed[0], trashed[1]);
}

}  // namespace
