// Write-back failures and races through the module's commands and the property page: the image
// that one hits is left byte-identical, or as another program wrote it meanwhile; no temporary
// file stays; the file counts as failed while the other file of the selection is written.
#include "test_maindlg_fixture.h"
#include "test_module_fixture.h"

#include "platform/faults.h"
#include "platform/regstore.h"
#include "platform/switches.h"
#include "shellext/uires.h"
#include "support/exiv2fixtures.h"
#include "support/filestate.h"
#include "support/images.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using TestSupport::MoveWriteTime;
using TestSupport::FilesIn;

using namespace ModuleTesting;
using TestSupport::Exiv2Metadata;
using TestSupport::NoisyPixels;
using TestSupport::ReadFileBytes;
using TestSupport::UndefinedText;
using TestSupport::ValuesOf;
using TestSupport::WriteFileBytes;

Exiv2Metadata ModelMetadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""},
              {"Exif.Photo.ExposureTime", "1/250", ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return m;
}

// A soft file-size limit for this process, with SIGXFSZ ignored as the host ignores it.
class CScopedFileSizeLimit
{
public:
    explicit CScopedFileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit now = m_old;
        now.rlim_cur = limit;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &now), 0);
    }
    ~CScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CScopedFileSizeLimit(const CScopedFileSizeLimit&) = delete;
    CScopedFileSizeLimit& operator=(const CScopedFileSizeLimit&) = delete;

private:
    struct rlimit m_old {};
    void (*m_oldHandler)(int) = SIG_DFL;
};

class WriteBackRaceTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        ClearFileFaults();
        owner_ = CreateWindowExA(0, "ShellWindow", "shell", WS_OVERLAPPED, 0, 0, 640, 480, nullptr, 0);
        // The exchange files come from an image of their own, in a folder of their own.
        const std::string source = exchanges_.Write("source.jpg", TestSupport::MakeJpegWithMetadata(ModelMetadata("ZZ-9")));
        for (UINT offset : {kCommandExportXml, kCommandExportText}) {
            CComPtr<IContextMenu> menu = MenuFor({source});
            EXPECT_EQ(Invoke(menu.Get(), offset), S_OK);
        }
        xml_ = source + ".xml";
        text_ = source + ".txt";
        ClearPlatformEvents();
    }
    void TearDown() override
    {
        ClearFileFaults();
        DestroyWindow(owner_);
        ModuleTest::TearDown();
    }

    // The module's own export of an image made of bytes, in the exchange files' folder.
    std::string ExportOf(const std::string& name, const std::vector<std::uint8_t>& bytes, UINT command)
    {
        const std::string source = exchanges_.Write(name, bytes);
        CComPtr<IContextMenu> menu = MenuFor({source});
        EXPECT_EQ(Invoke(menu.Get(), command), S_OK);
        return source + (command == kCommandExportXml ? ".xml" : ".txt");
    }

    CComPtr<IContextMenu> MenuFor(const std::vector<std::string>& paths)
    {
        CComPtr<IShellExtInit> object = CreateObject();
        EXPECT_EQ(InitializeWith(object.Get(), paths), S_OK);
        CComPtr<IContextMenu> menu;
        EXPECT_EQ(object.QueryInterface(IID_IContextMenu, menu), S_OK);
        return menu;
    }

    HRESULT Invoke(IContextMenu* menu, UINT offset)
    {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        info.hwnd = owner_;
        info.lpVerb = MAKEINTRESOURCEA(offset);
        info.nShow = SW_SHOW;
        return menu->InvokeCommand(&info);
    }

    static void SetUndo(bool allowed)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSwitchesKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const DWORD value = allowed ? 1 : 0;
        RegSetValueExA(key, "Switch0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    enum class Rewrite {
        InPlace,           // truncated and written again
        InPlaceLater,      // so, and its write time moved on, as a write in a later second does
        ThroughOwnRename,  // a file of its own renamed over the victim
    };
    // Another program writes the victim when the write-back reaches point.
    void RewriteVictimAt(FileFault point, std::vector<std::uint8_t> bytes, Rewrite how)
    {
        otherProgramWrote_ = bytes;
        InjectFileAction(point, [this, bytes, how] {
            if (how == Rewrite::ThroughOwnRename) {
                const std::string theirs = otherFolder_.Write("theirs.jpg", bytes);
                ASSERT_EQ(::rename(theirs.c_str(), victim_.c_str()), 0);
                return;
            }
            WriteFileBytes(victim_, bytes);
            if (how == Rewrite::InPlaceLater)
                MoveWriteTime(victim_, 2);
        });
    }

    // A victim whose compressed data lies well past what opening it reads.
    std::vector<std::uint8_t> LargeVictim()
    {
        const std::vector<std::uint8_t> large =
            TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(NoisyPixels(512, 384)), ModelMetadata("OX-400"));
        EXPECT_GT(large.size(), 256u * 1024);
        WriteFileBytes(victim_, large);
        return large;
    }

    static std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size)
    {
        bytes.resize(size);
        return bytes;
    }

    TestSupport::TempDir exchanges_;
    TestSupport::TempDir otherFolder_;
    TestSupport::TempDir data_;
    TestSupport::ScopedEnv trashHere_{"XDG_DATA_HOME", data_.Path().c_str()};
    // A fault or action is taken by the next file that reaches its point: with one worker that is
    // the victim, the first file, on every machine.
    TestSupport::ScopedEnv oneWorker_{"VARNOLIX_THREADS", "1"};
    std::string xml_;   // exported from an image whose Model is "ZZ-9"
    std::string text_;
    std::string importFrom_;  // the exchange file that the import's dialog is answered with
    std::optional<std::string> bystanderModel_;  // the Model the bystander gets, when known
    std::string victim_ = Path("victim.jpg");
    std::string bystander_ = Path("bystander.jpg");
    // What the other program left in the victim's place; none: the victim keeps its bytes.
    std::optional<std::vector<std::uint8_t>> otherProgramWrote_;
    std::optional<CScopedFileSizeLimit> limit_;
    HWND owner_ = nullptr;
};

TEST_F(WriteBackRaceTest, AFailureOrRaceLeavesTheImageAndCountsItAsFailed)
{
    struct Case
    {
        const char* what;
        UINT command;  // clear, or an import of the exchange file of its kind
        bool undo;
        // Just before the command, after both images are written: what is to go wrong for the
        // victim, the first file of the selection. It may write the victim anew, or name another
        // exchange file in importFrom_; the bystander is to be written all the same.
        std::function<void()> arrange;
    };
    const std::vector<std::uint8_t> other =
        TestSupport::MakeJpegWithMetadata(ModelMetadata("written by another program"), 40, 30);
    Exiv2Metadata little;
    little.exif = {{"Exif.Image.Model", "theirs", ""}};
    const std::vector<std::uint8_t> shorter = TestSupport::MakeJpegWithMetadata(little, 8, 8);
    const Case cases[] = {
        {"the owner cannot be given", kCommandClear, false, [] { InjectFileFault(FileFault::SetOwner, EPERM); }},
        {"the owner cannot be given, with undo", kCommandImportXml, true,
         [] { InjectFileFault(FileFault::SetOwner, EPERM); }},
        {"truncated and rewritten between load and rename", kCommandImportXml, false,
         [&] { RewriteVictimAt(FileFault::Flush, other, Rewrite::InPlace); }},
        {"truncated and rewritten between load and rename, with undo", kCommandClear, true,
         [&] { RewriteVictimAt(FileFault::Flush, other, Rewrite::InPlace); }},
        {"truncated and rewritten longer before the save", kCommandImportText, false,
         [&] {
             ASSERT_GT(other.size(), ReadFileBytes(victim_).size());
             RewriteVictimAt(FileFault::CreateTemporary, other, Rewrite::InPlace);
         }},
        // The save reads the bytes read at opening, not the file: a mapping of it would fault
        // past the new end.
        {"truncated to a shorter file and rewritten before the save", kCommandImportXml, false,
         [&] {
             ASSERT_LT(shorter.size(), ReadFileBytes(victim_).size());
             RewriteVictimAt(FileFault::CreateTemporary, shorter, Rewrite::InPlace);
         }},
        {"truncated to a shorter file and rewritten between save and rename, with undo", kCommandImportText, true,
         [&] {
             ASSERT_LT(shorter.size(), ReadFileBytes(victim_).size());
             RewriteVictimAt(FileFault::Flush, shorter, Rewrite::InPlace);
         }},
        {"rewritten in place with the same size", kCommandClear, false,
         [&] {
             std::vector<std::uint8_t> same = ReadFileBytes(victim_);
             same[same.size() / 2] ^= 0x01;
             RewriteVictimAt(FileFault::Flush, same, Rewrite::InPlaceLater);
         }},
        {"replaced through another program's rename", kCommandImportText, false,
         [&] { RewriteVictimAt(FileFault::Flush, other, Rewrite::ThroughOwnRename); }},
        {"the new image would pass the file-size limit", kCommandClear, false,
         [&] {
             WriteFileBytes(victim_, TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(NoisyPixels(128, 128)),
                                                                    ModelMetadata("OX-400")));
             ASSERT_GT(ReadFileBytes(victim_).size(), 32u * 1024);
             ASSERT_LT(ReadFileBytes(bystander_).size(), 8u * 1024);
             limit_.emplace(16 * 1024);
         }},
        // exiv2 would leave data out of the JPEG's 64 KB Exif segment: the save fails instead.
        {"EXIF over 64 KB: a 70,000-character model", kCommandImportXml, false,
         [&] {
             Exiv2Metadata exchange;
             exchange.exif = {{"Exif.Image.Model", std::string(70000, 'M'), ""}};
             importFrom_ = ExportOf("long.tif", TestSupport::MakeTiffWithMetadata(exchange), kCommandExportXml);
             // A TIFF has no such segment: the bystander takes the value.
             WriteFileBytes(bystander_, TestSupport::MakeTiffWithMetadata(ModelMetadata("OX-500")));
             bystanderModel_ = std::string(70000, 'M');
         }},
        {"EXIF over 64 KB: two 12,000-character texts beside a 41,000-byte maker note, with undo",
         kCommandImportText, true,
         [&] {
             Exiv2Metadata exchange;
             exchange.exif = {{"Exif.Image.Artist", std::string(12000, 'A'), ""},
                              {"Exif.Image.Copyright", std::string(12000, 'C'), ""}};
             importFrom_ = ExportOf("texts.tif", TestSupport::MakeTiffWithMetadata(exchange), kCommandExportText);
             Exiv2Metadata camera = TestSupport::CameraLikeMetadata();
             camera.exif.push_back({"Exif.Photo.MakerNote", UndefinedText(41000, 0x5A), "Undefined"});
             WriteFileBytes(victim_, TestSupport::MakeJpegWithMetadata(camera));
             bystanderModel_ = "OX-500";
         }},
        // Of a large JPEG only the head is read at opening; the save copies the rest from the file.
        {"a large image whose compressed data is cut while its head is read", kCommandClear, false,
         [&] {
             const std::vector<std::uint8_t> large = LargeVictim();
             RewriteVictimAt(FileFault::Read, Cut(large, large.size() * 3 / 4), Rewrite::InPlace);
         }},
        {"a large image whose compressed data is cut before the save", kCommandImportXml, false,
         [&] {
             const std::vector<std::uint8_t> large = LargeVictim();
             RewriteVictimAt(FileFault::CreateTemporary, Cut(large, large.size() / 2), Rewrite::InPlace);
         }},
        {"a large image whose compressed data changes while the save copies it, with undo", kCommandClear, true,
         [&] {
             std::vector<std::uint8_t> changed = LargeVictim();
             changed[changed.size() - 1000] ^= 0x01;
             // The next read after the temporary file is made is the copy's.
             InjectFileAction(FileFault::CreateTemporary,
                              [this, changed] { RewriteVictimAt(FileFault::Read, changed, Rewrite::InPlaceLater); });
         }},
        {"a read-only image", kCommandImportXml, false, [&] { ASSERT_EQ(::chmod(victim_.c_str(), 0444), 0); }},
        {"a read-only image, cleared with undo", kCommandClear, true,
         [&] { ASSERT_EQ(::chmod(victim_.c_str(), 0444), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFileFaults();
        otherProgramWrote_.reset();
        std::filesystem::remove_all(data_.Path() + "/Trash");
        WriteFileBytes(victim_, TestSupport::MakeJpegWithMetadata(ModelMetadata("OX-400")));
        ::chmod(victim_.c_str(), 0644);
        WriteFileBytes(bystander_, TestSupport::MakeJpegWithMetadata(ModelMetadata("OX-500")));
        SetUndo(c.undo);
        importFrom_ = c.command == kCommandImportXml ? xml_ : text_;
        bystanderModel_ = c.command == kCommandClear ? std::nullopt : std::optional<std::string>("ZZ-9");
        c.arrange();
        const std::vector<std::uint8_t> victimBefore = ReadFileBytes(victim_);
        const std::vector<std::uint8_t> bystanderBefore = ReadFileBytes(bystander_);
        CComPtr<IContextMenu> menu = MenuFor({victim_, bystander_});
        if (c.command != kCommandClear)
            QueueOpenFileAnswer(importFrom_);
        ClearPlatformEvents();

        const HRESULT result = Invoke(menu.Get(), c.command);
        limit_.reset();
        EXPECT_EQ(result, E_FAIL);
        const std::vector<PlatformEvent> boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "1 of 2 files could not be processed.");
        EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONEXCLAMATION);

        EXPECT_EQ(ReadFileBytes(victim_), otherProgramWrote_ ? *otherProgramWrote_ : victimBefore);
        const std::vector<std::uint8_t> bystanderNow = ReadFileBytes(bystander_);
        EXPECT_NE(bystanderNow, bystanderBefore);
        EXPECT_EQ(ValuesOf(TestSupport::ReadExiv2Metadata(bystanderNow).exif, "Exif.Image.Model"),
                  bystanderModel_ ? std::vector<std::string>{*bystanderModel_} : std::vector<std::string>{});
        EXPECT_EQ(FilesIn(dir_.Path()), (std::vector<std::string>{"bystander.jpg", "victim.jpg"}))
            << "a temporary file was left";
        // Only the file that was written has its old copy in the trash.
        EXPECT_EQ(FilesIn(data_.Path() + "/Trash/files"),
                  c.undo ? std::vector<std::string>{"bystander.jpg"} : std::vector<std::string>{});
    }
}

TEST_F(WriteBackRaceTest, ThroughALinkTheCommandsWriteTheFileItLeadsTo)
{
    const std::string target = otherFolder_.Write("target.jpg", TestSupport::MakeJpegWithMetadata(ModelMetadata("OX-400")));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = Path("link.jpg");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    for (UINT command : {kCommandImportXml, kCommandClear}) {
        SCOPED_TRACE(command);
        CComPtr<IContextMenu> menu = MenuFor({link});
        if (command == kCommandImportXml)
            QueueOpenFileAnswer(xml_);
        EXPECT_EQ(Invoke(menu.Get(), command), S_OK);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), target);
        EXPECT_EQ(ValuesOf(TestSupport::ReadExiv2Metadata(ReadFileBytes(target)).exif, "Exif.Image.Model"),
                  command == kCommandClear ? std::vector<std::string>{} : std::vector<std::string>{"ZZ-9"});
        struct stat info;
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(FilesIn(dir_.Path()), std::vector<std::string>{"link.jpg"});
        EXPECT_EQ(FilesIn(otherFolder_.Path()), std::vector<std::string>{"target.jpg"});
    }
}

// The batch edit of the property page writes back through the same checks.
using PageWriteBackRaceTest = MainDlgTest;

TEST_F(PageWriteBackRaceTest, AFileRewrittenWhileTheBatchEditWritesItIsLeftAsTheOtherProgramWroteIt)
{
    constexpr int kArtistField = uires::IDC_GEN_ARTIST;
    Exiv2Metadata ann;
    ann.exif = {{"Exif.Image.Artist", "Ann", ""}};
    const std::vector<std::string> files = {WriteJpeg("a.jpg", ann), WriteJpeg("b.jpg", ann)};
    const std::vector<std::uint8_t> other = TestSupport::MakeJpegWithMetadata(ModelMetadata("theirs"), 40, 30);
    Open(files);
    PushModalResponder([](HWND d) {
        TypeText(FindControl(d, kArtistField), "Bob");
        ClickButton(GetDlgItem(d, IDOK));
    });
    // The files are written in their order: the first one's write-back meets the other program.
    ClearFileFaults();
    InjectFileAction(FileFault::Flush, [&] { WriteFileBytes(files[0], other); });
    EXPECT_EQ(PressEdit(), E_FAIL);  // the first file could not be written, and the batch says so
    ClearFileFaults();

    EXPECT_EQ(ReadFileBytes(files[0]), other);
    EXPECT_EQ(ValuesOf(TestSupport::ReadExiv2Metadata(ReadFileBytes(files[1])).exif, "Exif.Image.Artist"),
              std::vector<std::string>{"Bob"});
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "b.jpg"}));
}

}  // namespace
