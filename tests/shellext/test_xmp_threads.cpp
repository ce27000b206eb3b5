// XMP through the module's commands on eight workers and on one: images with XMP of many kinds
// (a namespace exiv2 does not know, structs, bags, language alternatives, a packet of nearly
// 60 KB, one that exiv2 cannot decode), each copied several times. exiv2's XMP toolkit is not safe
// on several threads, and ThreadSanitizer does not see into it: only comparing the runs byte for
// byte does. VARNOLIX_XMP_STRESS_RUNS sets how many eight-worker runs each command gets (2 by
// default, to keep the suite short; 20 for a thorough run).
#include "test_module_fixture.h"

#include "imilib/exiv2adapter.h"

#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
using Bytes = std::vector<std::uint8_t>;

constexpr int kKinds = 6;
constexpr int kCopies = 3;

int StressRuns()
{
    const char* runs = std::getenv("VARNOLIX_XMP_STRESS_RUNS");
    const int n = runs ? std::atoi(runs) : 0;
    return n > 0 ? n : 2;
}

// A packet whose one element exiv2's toolkit refuses ("XMP Toolkit error 201").
std::string UndecodablePacket(const std::string& packet)
{
    std::string broken = packet;
    const std::size_t at = broken.find("<rdf:Description");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        broken.insert(at, "<ostr:broken>");
    return broken;
}

// Kind k of XMP over the camera's other metadata, variant v giving its own values.
Exiv2Metadata MetadataOf(int kind, int variant)
{
    Exiv2Metadata m = TestSupport::CameraLikeMetadata();
    const std::string n = std::to_string(kind * 10 + variant);
    m.thumbnail = TestSupport::FixtureThumbnail::None;
    switch (kind) {
    case 0:
        // A namespace exiv2 does not know: added to the packet as text (WithEditorDescription).
        break;
    case 1:
        m.xmp.push_back({"Xmp.xmpMM.DerivedFrom/stRef:documentID", "xmp.did:" + n, ""});
        m.xmp.push_back({"Xmp.xmpMM.DerivedFrom/stRef:instanceID", "xmp.iid:" + n, ""});
        m.xmp.push_back({"Xmp.iptc.CreatorContactInfo/Iptc4xmpCore:CiAdrCity", "Lakeside " + n, ""});
        break;
    case 2:
        for (const char* word : {"boats", "morning", "lake"})
            m.xmp.push_back({"Xmp.dc.subject", std::string(word) + n, "XmpBag"});
        m.xmp.push_back({"Xmp.lr.hierarchicalSubject", "places|Lakeside", "XmpBag"});
        m.xmp.push_back({"Xmp.lr.hierarchicalSubject", "things|boat " + n, "XmpBag"});
        break;
    case 3:
        m.xmp.push_back({"Xmp.dc.description", "lang=x-default Boats " + n, ""});
        m.xmp.push_back({"Xmp.dc.description", "lang=de-DE Boote " + n, ""});
        m.xmp.push_back({"Xmp.dc.description", "lang=fr-FR Bateaux " + n, ""});
        break;
    case 4:
        // With the rest, a packet of nearly 60 KB: as much as a JPEG segment takes.
        m.xmp.push_back({"Xmp.dc.description", "lang=x-default " + std::string(56000, 'a' + variant), ""});
        break;
    default:
        m.xmp.push_back({"Xmp.dc.source", "source " + n, ""});
        break;
    }
    return m;
}

// The packet with a description of an editor's own namespace, which exiv2 does not know. Written
// as text rather than registered with exiv2: a registration in the test would race with the
// module's decoding registering the same namespace.
std::string WithEditorDescription(const std::string& packet, const std::string& n)
{
    std::string edited = packet;
    const std::size_t at = edited.find("</rdf:RDF>");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        edited.insert(at, "<rdf:Description rdf:about=\"\" xmlns:ostrEdit=\"http://ns.ostrevan.example/edit/1.0/\""
                          " ostrEdit:Session=\"session " + n + "\"><ostrEdit:Steps><rdf:Seq><rdf:li>crop</rdf:li>"
                          "<rdf:li>tone " + n + "</rdf:li></rdf:Seq></ostrEdit:Steps></rdf:Description>");
    }
    return edited;
}

struct Master
{
    Bytes bytes;
    std::string extension;
    bool undecodable = false;
};

// The master images: every kind as JPEG, TIFF and PNG in two variants. Kind 5 holds a packet that
// exiv2 cannot decode, in a JPEG and a TIFF: only those two formats keep a packet as read. A PNG's
// packet is encoded anew on every write, which puts the toolkit's encoding beside the decoding of
// the other workers.
std::vector<Master> MakeMasters()
{
    std::vector<Master> masters;
    for (int kind = 0; kind < kKinds; ++kind) {
        const bool undecodable = kind == kKinds - 1;
        for (int variant = 0; variant < 2; ++variant) {
            for (const char* extension : {".jpg", ".tif", ".png"}) {
                const std::string format = extension;
                if (undecodable && format == ".png")
                    continue;
                const Exiv2Metadata m = MetadataOf(kind, variant);
                Bytes bytes = format == ".tif"   ? TestSupport::MakeTiffWithMetadata(m)
                              : format == ".png" ? TestSupport::MakePngWithMetadata(m)
                                                 : TestSupport::MakeJpegWithMetadata(m);
                if (kind == 0) {
                    const std::string n = std::to_string(variant);
                    bytes = TestSupport::WithRawXmpPacket(bytes, WithEditorDescription(TestSupport::RawXmpPacket(bytes), n));
                }
                if (undecodable)
                    bytes = TestSupport::WithRawXmpPacket(bytes, UndecodablePacket(TestSupport::RawXmpPacket(bytes)));
                masters.push_back({std::move(bytes), format, undecodable});
            }
        }
    }
    return masters;
}

// exiv2's reading of the XMP data: keys, types and values, sorted (an encoding orders the
// namespaces its own way).
std::vector<std::string> XmpOf(const Bytes& file)
{
    std::vector<std::string> data;
    for (const TestSupport::Exiv2Entry& entry : TestSupport::ReadExiv2Metadata(file).xmp)
        data.push_back(entry.key + " " + entry.type + " " + entry.value);
    std::sort(data.begin(), data.end());
    return data;
}

class XmpThreadsTest : public ModuleTesting::CommandModuleTest
{
protected:
    // Made once for the suite.
    static void SetUpTestSuite() { s_masters = new std::vector<Master>(MakeMasters()); }
    static void TearDownTestSuite()
    {
        delete s_masters;
        s_masters = nullptr;
        // As the module's unloading does: exiv2 frees the namespaces that decoding registered
        // (the fixtures' own one) only when its toolkit ends.
        IMILib::Exiv2ReleaseXmpToolkit();
    }

    void SetUp() override
    {
        CommandModuleTest::SetUp();
        ASSERT_TRUE(s_masters);
        m_masters = *s_masters;
        for (std::size_t i = 0; i < m_masters.size() * kCopies; ++i)
            m_paths.push_back(m_batchDir.FilePath("image" + std::to_string(i) + MasterAt(i).extension));
        RestoreImages();

        // The import documents: the module's exports of an image with one Exif and one Iptc datum.
        Exiv2Metadata source;
        source.exif = {{"Exif.Image.Artist", "B. Editor", ""}};
        source.iptc = {{"Iptc.Application2.City", "Harbourtown", ""}};
        const std::string image = m_documentDir.Write("source.jpg", TestSupport::MakeJpegWithMetadata(source));
        for (UINT offset : {kCommandExportXml, kCommandExportText})
            ASSERT_EQ(Invoke(MenuFor({image}).Get(), offset), S_OK);
        m_importXml = image + ".xml";
        m_importText = image + ".txt";
        ModuleTesting::ClearPlatformState();
    }

    const Master& MasterAt(std::size_t path) const { return m_masters[path % m_masters.size()]; }
    const Bytes& MasterOf(std::size_t path) const { return MasterAt(path).bytes; }

    // Fresh copies of the masters with times in the past, which reading them does not change.
    void RestoreImages()
    {
        const std::time_t now = std::time(nullptr);
        const timespec times[2] = {{now - 3600, 0}, {now - 7200, 0}};
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            TestSupport::WriteFileBytes(m_paths[i], MasterOf(i));
            ASSERT_EQ(::utimensat(AT_FDCWD, m_paths[i].c_str(), times, 0), 0);
        }
    }

    struct CommandRun
    {
        HRESULT result = S_OK;
        std::vector<std::string> shown;
        std::vector<std::optional<Bytes>> files;  // each image and the export beside it
    };

    CommandRun Run(UINT offset, const char* threads)
    {
        if (offset != kCommandExportText)
            RestoreImages();
        if (offset == kCommandImportXml)
            QueueOpenFileAnswer(m_importXml);
        if (offset == kCommandImportText)
            QueueOpenFileAnswer(m_importText);
        ClearPlatformEvents();

        CommandRun run;
        {
            TestSupport::ScopedEnv workers("VARNOLIX_THREADS", threads);
            run.result = Invoke(MenuFor(m_paths).Get(), offset);
        }
        for (const PlatformEvent& event : GetPlatformEvents())
            run.shown.push_back(std::to_string(static_cast<int>(event.kind)) + "|" + event.text + "|" + event.detail);
        for (const std::string& path : m_paths) {
            for (const char* suffix : {"", ".txt"}) {
                const std::string file = path + suffix;
                run.files.push_back(std::filesystem::exists(file) ? std::optional<Bytes>(TestSupport::ReadFileBytes(file))
                                                                  : std::nullopt);
                if (*suffix)
                    std::filesystem::remove(file);
            }
        }
        return run;
    }

    static inline std::vector<Master>* s_masters = nullptr;
    TestSupport::TempDir m_batchDir;
    TestSupport::TempDir m_documentDir;
    std::vector<Master> m_masters;
    std::vector<std::string> m_paths;
    std::string m_importXml;
    std::string m_importText;
};

TEST_F(XmpThreadsTest, EightWorkersGiveWhatOneGivesAndImportsKeepEveryPacket)
{
    struct Case
    {
        UINT offset;
        const char* name;
    };
    // The export first, on the images as the set-up made them: a fresh copy has a time of
    // creation of its own, which the export writes.
    const Case cases[] = {
        {kCommandExportText, "export-csv"},
        {kCommandImportXml, "import-xml"},
        {kCommandImportText, "import-csv"},
        {kCommandClear, "clear"},
    };
    const int runs = StressRuns();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun alone = Run(c.offset, "1");
        EXPECT_EQ(alone.result, S_OK);
        ASSERT_EQ(alone.files.size(), 2 * m_paths.size());

        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            ASSERT_TRUE(alone.files[2 * i].has_value()) << m_paths[i];
            const Bytes& image = *alone.files[2 * i];
            const std::string packet = TestSupport::RawXmpPacket(image);
            if (c.offset == kCommandClear) {
                EXPECT_TRUE(packet.empty()) << m_paths[i];
            } else if (MasterAt(i).extension == ".png") {
                // Nothing but clear changes XMP; a PNG's packet is encoded anew, of the same data.
                EXPECT_EQ(XmpOf(image), XmpOf(MasterOf(i))) << m_paths[i];
                EXPECT_FALSE(XmpOf(image).empty()) << m_paths[i];
            } else {
                // A JPEG's or TIFF's packet is written back as it was read.
                EXPECT_EQ(packet, TestSupport::RawXmpPacket(MasterOf(i))) << m_paths[i];
                EXPECT_FALSE(packet.empty()) << m_paths[i];
            }
            if (c.offset == kCommandExportText) {
                ASSERT_TRUE(alone.files[2 * i + 1].has_value()) << m_paths[i];
                const std::string text(alone.files[2 * i + 1]->begin(), alone.files[2 * i + 1]->end());
                EXPECT_EQ(text.find("\"/Xmp/") != std::string::npos, !MasterAt(i).undecodable) << m_paths[i];
            }
        }

        for (int r = 0; r < runs; ++r) {
            const CommandRun eight = Run(c.offset, "8");
            EXPECT_EQ(eight.result, alone.result) << "run " << r;
            EXPECT_EQ(eight.shown, alone.shown) << "run " << r;
            ASSERT_EQ(eight.files.size(), alone.files.size());
            for (std::size_t i = 0; i < alone.files.size(); ++i) {
                EXPECT_TRUE(eight.files[i] == alone.files[i])
                    << m_paths[i / 2] << (i % 2 ? ".txt" : "") << " differs in run " << r;
            }
        }
    }
}

// The packet exiv2 cannot decode stays byte for byte through an import.
TEST_F(XmpThreadsTest, APacketThatExiv2CannotDecodeIsWrittenBackAsItWasRead)
{
    std::size_t undecodable = 0;
    for (const Master& master : m_masters) {
        if (!master.undecodable)
            continue;
        ++undecodable;
        const std::string packet = TestSupport::RawXmpPacket(master.bytes);
        ASSERT_NE(packet.find("<ostr:broken>"), std::string::npos);
        ASSERT_TRUE(TestSupport::ReadExiv2Metadata(master.bytes).xmp.empty()) << "exiv2 decodes the packet";
    }
    ASSERT_EQ(undecodable, 4u);
    for (UINT offset : {kCommandImportXml, kCommandImportText}) {
        const CommandRun run = Run(offset, "8");
        EXPECT_EQ(run.result, S_OK);
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            if (!MasterAt(i).undecodable)
                continue;
            ASSERT_TRUE(run.files[2 * i].has_value());
            EXPECT_EQ(TestSupport::RawXmpPacket(*run.files[2 * i]), TestSupport::RawXmpPacket(MasterOf(i)))
                << m_paths[i];
            EXPECT_EQ(TestSupport::ValuesOf(TestSupport::ReadExiv2Metadata(*run.files[2 * i]).exif, "Exif.Image.Artist"),
                      std::vector<std::string>{"B. Editor"});
        }
    }
}

}  // namespace
