// An XML document exported from a JPEG changes nothing in it and carries it into another.
#include "exchange/xmlexchange.h"
#include "exchange_roundtrip.h"

#include <gtest/gtest.h>

namespace ExchangeTest {
namespace {

TEST(XmlRoundTripTest, EveryValueClassAndHookSurvives)
{
    CTagsRegistry registry;
    CheckRoundTrip(RoundTripMetadata(), ExportXmlFile, ImportXmlFile, ".xml");
}

TEST(XmlRoundTripTest, MakerNoteTagsSurvive)
{
    CTagsRegistry registry;
    CheckRoundTrip(MakerNoteMetadata(), ExportXmlFile, ImportXmlFile, ".xml");
}

}  // namespace
}  // namespace ExchangeTest
