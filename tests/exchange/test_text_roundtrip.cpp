// A text document exported from a JPEG changes nothing in it and carries it into another.
#include "exchange/textexchange.h"
#include "exchange_roundtrip.h"

#include <gtest/gtest.h>

namespace ExchangeTest {
namespace {

TEST(TextRoundTripTest, EveryValueClassAndHookSurvives)
{
    CTagsRegistry registry;
    // A value with a line break gets no line.
    CheckRoundTrip(RoundTripMetadata(), ExportTextFile, ImportTextFile, ".txt", {"/Exif/Image/Description"});
}

TEST(TextRoundTripTest, MakerNoteTagsSurvive)
{
    CTagsRegistry registry;
    CheckRoundTrip(MakerNoteMetadata(), ExportTextFile, ImportTextFile, ".txt");
}

}  // namespace
}  // namespace ExchangeTest
