// Family 3, "Iptc": the datasets of the IIM Envelope (1) and Application (2) records that the
// system reads, shows, edits and writes. Numbers are the dataset numbers; min and max are byte
// lengths. The descriptions are the IIM texts as exiv2's dataset table words them.
#include "catalogue/build.h"
#include "catalogue/builder.h"

namespace catalogue {

namespace {

constexpr TagRow kIptcEnvelope[] = {
    {1, "FileName", kAscii, 0, 0, 0, nullptr},
    {0, "ModelVersion", kUShort, kMandatory, 2, 2,
     "A binary number identifying the version of the Information Interchange Model, Part I, utilised by "
     "the provider. Version numbers are assigned by IPTC and NAA organizations."},
    {5, "Destination", kAscii, kRepeatable, 0, 1024,
     "This DataSet is to accommodate some providers who require routing information above the appropriate "
     "OSI layers."},
    {20, "FileFormat", kUShort, kMandatory, 2, 2,
     "A binary number representing the file format. The file format must be registered with IPTC or NAA "
     "with a unique number assigned to it. The information is used to route the data to the appropriate "
     "system and to allow the receiving system to perform the appropriate actions there to."},
    {22, "FileVersion", kUShort, kMandatory, 2, 2,
     "A binary number representing the particular version of the File Format specified by <FileFormat> tag."},
    {30, "ServiceIdentifier", kAscii, kMandatory, 0, 10,
     "Identifies the provider and product"},
    {40, "EnvelopeNumber", kAscii, kMandatory, 8, 8,
     "The characters form a number that will be unique for the date specified in <DateSent> tag and for "
     "the Service Identifier specified by <ServiceIdentifier> tag. If identical envelope numbers appear "
     "with the same date and with the same Service Identifier, records 2-9 must be unchanged from the "
     "original. This is not intended to be a sequential serial number reception check."},
    {50, "ProductID", kAscii, kRepeatable, 0, 32,
     "Allows a provider to identify subsets of its overall service. Used to provide receiving organisation "
     "data on which to select, route, or otherwise handle data."},
    {60, "EnvelopePriority", kAscii, 0, 1, 1,
     "Specifies the envelope handling priority and not the editorial urgency (see <Urgency> tag). \"1\" "
     "indicates the most urgent, \"5\" the normal urgency, and \"8\" the least urgent copy. The numeral "
     "\"9\" indicates a User Defined Priority. The numeral \"0\" is reserved for future use."},
    {70, "DateSent", kIptcDate, kMandatory, 8, 8,
     "Uses the format CCYYMMDD (century, year, month, day) as de-fined in ISO 8601 to indicate year, month "
     "and day the service sent the material."},
    {80, "TimeSent", kIptcTime, 0, 11, 11,
     "Uses the format HHMMSS:HHMM where HHMMSS refers to local hour, minute and seconds and HHMM refers to "
     "hours and minutes ahead (+) or behind (-) Universal Coordinated Time as described in ISO 8601. This "
     "is the time the service sent the material."},
    {90, "CodedCharacterSet", kUndefined, 0, 0, 32,
     "This tag consisting of one or more control functions used for the announcement, invocation or "
     "designation of coded character sets. The control functions follow the ISO 2022 standard and may "
     "consist of the escape control character and one or more graphic characters."},
    {100, "UNO", kAscii, 0, 14, 80,
     "This tag provide a globally unique identification for objects as specified in the IIM, independent "
     "of provider and for any media form. The provider must ensure the UNO is unique. Objects with the "
     "same UNO are identical."},
    {120, "ARMIdentifier", kUShort, 0, 2, 2,
     "The DataSet identifies the Abstract Relationship Method identifier (ARM) which is described in a "
     "document registered by the originator of the ARM with the IPTC and NAA organizations."},
    {122, "ARMVersion", kUShort, 0, 2, 2,
     "This tag consisting of a binary number representing the particular version of the ARM specified by "
     "tag <ARMId>."},
};

constexpr TagRow kIptcApplication[] = {
    {0, "RecordVersion", kUShort, kMandatory, 2, 2,
     "A binary number identifying the version of the Information Interchange Model, Part II, utilised by "
     "the provider. Version numbers are assigned by IPTC and NAA organizations."},
    {3, "ObjectType", kAscii, 0, 3, 67,
     "The Object Type is used to distinguish between different types of objects within the IIM. The first "
     "part is a number representing a language independent international reference to an Object Type "
     "followed by a colon separator. The second part, if used, is a text representation of the Object Type "
     "Number consisting of graphic characters plus spaces either in English or in the language of the "
     "service as indicated in tag <LanguageIdentifier>"},
    {4, "ObjectAttribute", kAscii, kRepeatable, 4, 68,
     "The Object Attribute defines the nature of the object independent of the Subject. The first part is "
     "a number representing a language independent international reference to an Object Attribute followed "
     "by a colon separator. The second part, if used, is a text representation of the Object Attribute "
     "Number consisting of graphic characters plus spaces either in English, or in the language of the "
     "service as indicated in tag <LanguageIdentifier>"},
    {5, "ObjectName", kAscii, 0, 0, 64,
     "Used as a shorthand reference for the object. Changes to exist-ing data, such as updated stories or "
     "new crops on photos, should be identified in tag <EditStatus>."},
    {7, "EditStatus", kAscii, 0, 0, 64,
     "Status of the object data, according to the practice of the provider."},
    {8, "EditorialUpdate", kAscii, 0, 2, 2,
     "Indicates the type of update that this object provides to a previous object. The link to the "
     "previous object is made using the tags <ARMIdentifier> and <ARMVersion>, according to the practices "
     "of the provider."},
    {10, "Urgency", kAscii, 0, 1, 1,
     "Specifies the editorial urgency of content and not necessarily the envelope handling priority (see "
     "tag <EnvelopePriority>). The \"1\" is most urgent, \"5\" normal and \"8\" denotes the least-urgent "
     "copy."},
    {12, "Subject", kAscii, kRepeatable, 13, 236,
     "The Subject Reference is a structured definition of the subject matter."},
    {15, "Category", kAscii, 0, 0, 3,
     "Identifies the subject of the object data in the opinion of the provider. A list of categories will "
     "be maintained by a regional registry, where available, otherwise by the provider."},
    {20, "SuppCategory", kAscii, kRepeatable, 0, 32,
     "Supplemental categories further refine the subject of an object data. A supplemental category may "
     "include any of the recognised categories as used in tag <Category>. Otherwise, selection of "
     "supplemental categories are left to the provider."},
    {22, "FixtureIdentifier", kAscii, 0, 0, 32,
     "Identifies object data that recurs often and predictably. Enables users to immediately find or "
     "recall such an object."},
    {25, "Keywords", kAscii, kRepeatable, 0, 64,
     "Used to indicate specific information retrieval words. It is expected that a provider of various "
     "types of data that are related in subject matter uses the same keyword, enabling the receiving "
     "system or subsystems to search across all types of data for related material."},
    {26, "LocationCode", kAscii, kRepeatable, 3, 3,
     "Indicates the code of a country/geographical location referenced by the content of the object. Where "
     "ISO has established an appropriate country code under ISO 3166, that code will be used. When ISO "
     "3166 does not adequately provide for identification of a location or a country, e.g. ships at sea, "
     "space, IPTC will assign an appropriate three-character code under the provisions of ISO 3166 to "
     "avoid conflicts."},
    {27, "LocationName", kAscii, kRepeatable, 0, 64,
     "Provides a full, publishable name of a country/geographical location referenced by the content of "
     "the object, according to guidelines of the provider."},
    {30, "ReleaseDate", kIptcDate, 0, 8, 8,
     "Designates in the form CCYYMMDD the earliest date the provider intends the object to be used. "
     "Follows ISO 8601 standard."},
    {35, "ReleaseTime", kIptcTime, 0, 11, 11,
     "Designates in the form HHMMSS:HHMM the earliest time the provider intends the object to be used. "
     "Follows ISO 8601 standard."},
    {37, "ExpirationDate", kIptcDate, 0, 8, 8,
     "Designates in the form CCYYMMDD the latest date the provider or owner intends the object data to be "
     "used. Follows ISO 8601 standard."},
    {38, "ExpirationTime", kIptcTime, 0, 11, 11,
     "Designates in the form HHMMSS:HHMM the latest time the provider or owner intends the object data to "
     "be used. Follows ISO 8601 standard."},
    {40, "SpecialInstructions", kAscii, 0, 0, 256,
     "Other editorial instructions concerning the use of the object data, such as embargoes and warnings."},
    {42, "ActionAdvised", kAscii, 0, 2, 2,
     "Indicates the type of action that this object provides to a previous object. The link to the "
     "previous object is made using tags <ARMIdentifier> and <ARMVersion>, according to the practices of "
     "the provider."},
    {45, "ReferenceService", kAscii, kRepeatable, 0, 10,
     "Identifies the Service Identifier of a prior envelope to which the current object refers."},
    {47, "ReferenceDate", kIptcDate, kRepeatable, 8, 8,
     "Identifies the date of a prior envelope to which the current object refers."},
    {50, "ReferenceNumber", kAscii, kRepeatable, 8, 8,
     "Identifies the Envelope Number of a prior envelope to which the current object refers."},
    {55, "DateCreated", kIptcDate, 0, 8, 8,
     "Represented in the form CCYYMMDD to designate the date the intellectual content of the object data "
     "was created rather than the date of the creation of the physical representation. Follows ISO 8601 "
     "standard."},
    {60, "TimeCreated", kIptcTime, 0, 11, 11,
     "Represented in the form HHMMSS:HHMM to designate the time the intellectual content of the object "
     "data current source material was created rather than the creation of the physical representation. "
     "Follows ISO 8601 standard."},
    {62, "DigitizationDate", kIptcDate, 0, 8, 8,
     "Represented in the form CCYYMMDD to designate the date the digital representation of the object data "
     "was created. Follows ISO 8601 standard."},
    {63, "DigitizationTime", kIptcTime, 0, 11, 11,
     "Represented in the form HHMMSS:HHMM to designate the time the digital representation of the object "
     "data was created. Follows ISO 8601 standard."},
    {65, "Program", kAscii, 0, 0, 32,
     "Identifies the type of program used to originate the object data."},
    {70, "ProgramVersion", kAscii, 0, 0, 10,
     "Used to identify the version of the program mentioned in tag <Program>."},
    {75, "ObjectCycle", kAscii, 0, 1, 1,
     "Used to identify the editorial cycle of object data."},
    {80, "Byline", kAscii, kRepeatable, 0, 32,
     "Contains name of the creator of the object data, e.g. writer, photographer or graphic artist."},
    {85, "BylineTitle", kAscii, kRepeatable, 0, 32,
     "A by-line title is the title of the creator or creators of an object data. Where used, a by-line "
     "title should follow the by-line it modifies."},
    {90, "City", kAscii, 0, 0, 32,
     "Identifies city of object data origin according to guidelines established by the provider."},
    {92, "SubLocation", kAscii, 0, 0, 32,
     "Identifies the location within a city from which the object data originates, according to guidelines "
     "established by the provider."},
    {95, "ProvinceState", kAscii, 0, 0, 32,
     "Identifies Province/State of origin according to guidelines established by the provider."},
    {100, "CountryCode", kAscii, 0, 3, 3,
     "Indicates the code of the country/primary location where the intellectual property of the object "
     "data was created, e.g. a photo was taken, an event occurred. Where ISO has established an "
     "appropriate country code under ISO 3166, that code will be used. When ISO 3166 does not adequately "
     "provide for identification of a location or a new country, e.g. ships at sea, space, IPTC will "
     "assign an appropriate three-character code under the provisions of ISO 3166 to avoid conflicts."},
    {101, "CountryName", kAscii, 0, 0, 64,
     "Provides full, publishable, name of the country/primary location where the intellectual property of "
     "the object data was created, according to guidelines of the provider."},
    {103, "TransmissionRef", kAscii, 0, 0, 32,
     "A code representing the location of original transmission according to practices of the provider."},
    {105, "Headline", kAscii, 0, 0, 256,
     "A publishable entry providing a synopsis of the contents of the object data."},
    {110, "Credit", kAscii, 0, 0, 32,
     "Identifies the provider of the object data, not necessarily the owner/creator."},
    {115, "Source", kAscii, 0, 0, 32,
     "Identifies the original owner of the intellectual content of the object data. This could be an "
     "agency, a member of an agency or an individual."},
    {116, "Copyright", kAscii, 0, 0, 128,
     "Contains any necessary copyright notice."},
    {118, "Contact", kAscii, kRepeatable, 0, 128,
     "Identifies the person or organisation which can provide further background information on the object "
     "data."},
    {120, "Caption", kAscii, 0, 0, 2000,
     "A textual description of the object data."},
    {122, "Writer", kAscii, kRepeatable, 0, 32,
     "Identification of the name of the person involved in the writing, editing or correcting the object "
     "data or caption/abstract."},
    {125, "RasterizedCaption", kUndefined, 0, 7360, 7360,
     "Contains the rasterized object data description and is used where characters that have not been "
     "coded are required for the caption."},
    {130, "ImageType", kAscii, 0, 2, 2,
     "Indicates the color components of an image."},
    {131, "ImageOrientation", kAscii, 0, 1, 1,
     "Indicates the layout of an image."},
    {135, "Language", kAscii, 0, 2, 3,
     "Describes the major national language of the object, according to the 2-letter codes of ISO "
     "639:1988. Does not define or imply any coded character set, but is used for internal routing, e.g. "
     "to various editorial desks."},
    {150, "AudioType", kAscii, 0, 2, 2,
     "Indicates the type of an audio content."},
    {151, "AudioRate", kAscii, 0, 6, 6,
     "Indicates the sampling rate in Hertz of an audio content."},
    {152, "AudioResolution", kAscii, 0, 2, 2,
     "Indicates the sampling resolution of an audio content."},
    {153, "AudioDuration", kAscii, 0, 6, 6,
     "Indicates the duration of an audio content."},
    {154, "AudioOutcue", kAscii, 0, 0, 64,
     "Identifies the content of the end of an audio object data, according to guidelines established by "
     "the provider."},
    {200, "PreviewFormat", kUShort, 0, 2, 2,
     "A binary number representing the file format of the object data preview. The file format must be "
     "registered with IPTC or NAA organizations with a unique number assigned to it."},
    {201, "PreviewVersion", kUShort, 0, 2, 2,
     "A binary number representing the particular version of the object data preview file format specified "
     "in tag <PreviewFormat>."},
    {202, "PreviewData", kUndefined, 0, 0, 256000,
     "Binary image preview data."},
};

constexpr GroupDef kIptcGroups[] = {
    Group(1, "Envelope", kIptcEnvelope),
    Group(2, "Application", kIptcApplication),
};

}  // namespace

void BuildIptcTags()
{
    BuildFamily(CurrentServer(), 3, "Iptc", nullptr, kIptcGroups);
}

}  // namespace catalogue
