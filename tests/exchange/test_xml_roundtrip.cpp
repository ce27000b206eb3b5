// An XML document exported from a JPEG and imported into a fresh load of it changes nothing.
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
