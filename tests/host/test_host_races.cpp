// Several hosts rewriting one image at the same moment take turns on it: every change lands, and
// every host says so truly.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TestSupport::ValuesOf;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string ReadText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = TestSupport::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// As many rounds as VARNOLIX_RACE_ROUNDS asks for, else a number that shows a missing lock in
// every run while a sanitizer build still runs it in well under a minute.
int Rounds()
{
    const char* asked = std::getenv("VARNOLIX_RACE_ROUNDS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 100;
}

TEST(HostRaceTest, HostsRewritingOneImageAtOnceAllLand)
{
    TestSupport::ScopedRegistry registry;
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", dir.FilePath("data").c_str());
    TestSupport::Exiv2Metadata metadata;
    metadata.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", "OX-400", ""}};
    metadata.iptc = {{"Iptc.Application2.City", "Ostrevan", ""}};
    // Large enough that a save takes a while, so that the hosts meet on the file.
    const std::vector<std::uint8_t> image =
        TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(TestSupport::NoisyPixels(384, 256)), metadata);
    dir.Write("one.xml", Bytes("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                               "<ExifExport><ExifInfo><Property><tag>/Exif/Image/Artist</tag><type>ascii</type>"
                               "<count>1</count><Value>First host</Value></Property></ExifInfo></ExifExport>\n"));
    dir.Write("two.txt", Bytes("\"/Exif/Image/Copyright\", \"Second host\"\r\n"));
    // The three start together and each leaves its output and exit status beside the image.
    const std::string script =
        "h=\"$0\"\n"
        "( \"$h\" import-xml --from one.xml p.jpg; echo \"status $?\" ) >one.out 2>&1 &\n"
        "( \"$h\" import-csv --from two.txt p.jpg; echo \"status $?\" ) >two.out 2>&1 &\n"
        "( \"$h\" edit --set \"Headline=Third host\" p.jpg; echo \"status $?\" ) >three.out 2>&1 &\n"
        "wait\n";

    const int rounds = Rounds();
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        dir.Write("p.jpg", image);
        const TestSupport::ProgramRun run = TestSupport::RunProgram("/bin/sh", {"-c", script, VARNOLIX_HOST_PATH}, dir.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* name : {"one.out", "two.out"}) {
            const std::string out = ReadText(dir.FilePath(name));
            EXPECT_NE(out.find("Import completed."), std::string::npos) << name << ": " << out;
            EXPECT_NE(out.find("status 0\n"), std::string::npos) << name << ": " << out;
        }
        const std::string edited = ReadText(dir.FilePath("three.out"));
        EXPECT_NE(edited.find("status 0\n"), std::string::npos) << edited;
        EXPECT_EQ(edited.find("could not be processed"), std::string::npos) << edited;

        const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(dir.FilePath("p.jpg")));
        const bool all = ValuesOf(contents.exif, "Exif.Image.Artist") == std::vector<std::string>{"First host"}
                         && ValuesOf(contents.exif, "Exif.Image.Copyright") == std::vector<std::string>{"Second host"}
                         && ValuesOf(contents.iptc, "Iptc.Application2.Headline") == std::vector<std::string>{"Third host"};
        EXPECT_TRUE(all) << "a change was lost";
        EXPECT_EQ(ValuesOf(contents.exif, "Exif.Image.Model"), std::vector<std::string>{"OX-400"});
        EXPECT_EQ(TestSupport::TemporaryFilesIn(dir.Path()), std::vector<std::string>());
        lost += all ? 0 : 1;
        if (lost > 2)
            break;
    }
    EXPECT_EQ(lost, 0) << "rounds that lost a change";
}

}  // namespace
