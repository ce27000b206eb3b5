// GPS coordinates through an export and an import of each document: whole units come back as
// their text writes them, fractional degrees and minutes keep their true angle.
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_roundtrip.h"

#include "support/gpscoords.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ExchangeTest {
namespace {

using TestSupport::GpsCoordCase;

std::string Exiv2Text(const std::array<ImiRational, 3>& c)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < c.size(); ++i)
        text << (i ? " " : "") << c[i].numerator << "/" << c[i].denominator;
    return text.str();
}

// The components of exiv2's text "n/d n/d n/d".
std::array<ImiRational, 3> Components(const std::string& text)
{
    std::istringstream in(text);
    std::array<ImiRational, 3> c{};
    char slash = 0;
    for (ImiRational& r : c)
        in >> r.numerator >> slash >> r.denominator;
    return c;
}

TEST(GpsRoundTripTest, CoordinatesKeepTheirAngleThroughBothDocuments)
{
    CTagsRegistry registry;
    struct Document
    {
        const char* extension;
        ExportFunction exportFile;
        ImportFunction importFile;
    } const documents[] = {
        {".xml", ExportXmlFile, ImportXmlFile},
        {".txt", ExportTextFile, ImportTextFile},
    };
    for (const Document& document : documents) {
        for (const GpsCoordCase& c : TestSupport::GpsCoordCases()) {
            SCOPED_TRACE(std::string(document.extension) + " " + c.name);
            TestSupport::TempDir dir;
            TestSupport::Exiv2Metadata fixture;
            fixture.exif = {{"Exif.GPSInfo.GPSLatitudeRef", "N", ""},
                            {"Exif.GPSInfo.GPSLatitude", Exiv2Text(c.stored), ""}};
            const std::string source = dir.Write("source.jpg", TestSupport::MakeJpegWithMetadata(fixture));
            const std::string exported = source + document.extension;
            CImiPtr<CImiImage> image = LoadImage(source);
            ASSERT_TRUE(image);
            ASSERT_EQ(document.exportFile(image.Get(), exported.c_str()), S_OK);
            // The document carries the value's text (the degree sign in UTF-8 in XML), up to the
            // apostrophe, which XML writes as a reference.
            const std::vector<std::uint8_t> bytes = TestSupport::ReadFileBytes(exported);
            std::string shown = std::string(c.text).substr(0, std::string(c.text).find('\''));
            if (std::string(document.extension) == ".xml")
                shown.replace(shown.find('\xB0'), 1, "\xC2\xB0");
            EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(shown), std::string::npos) << shown;

            // Into the image itself the record sets nothing; into one without it, the text is read.
            image = LoadImage(source);
            ASSERT_TRUE(image);
            ASSERT_EQ(document.importFile(image.Get(), exported.c_str()), S_FALSE);
            image = LoadImage(dir.Write("blank.jpg", TestSupport::MakeJpegWithMetadata({})));
            ASSERT_TRUE(image);
            ASSERT_EQ(document.importFile(image.Get(), exported.c_str()), S_OK);
            const std::string saved = dir.FilePath("saved.jpg");
            ASSERT_EQ(image->Save(saved.c_str()), S_OK);
            const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
            const std::vector<std::string> latitude = TestSupport::ValuesOf(after.exif, "Exif.GPSInfo.GPSLatitude");
            ASSERT_EQ(latitude.size(), 1u);
            const std::array<ImiRational, 3> read = Components(latitude[0]);
            EXPECT_EQ(read, c.reread) << latitude[0];
            EXPECT_NEAR(TestSupport::AngleOf(read), c.degrees, TestSupport::kThousandthOfAMinute) << latitude[0];
        }
    }
}

}  // namespace
}  // namespace ExchangeTest
