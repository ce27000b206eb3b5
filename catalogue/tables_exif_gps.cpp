// Exif group Gps (the GPS IFD); names without the "GPS" prefix.
#include "catalogue/tables_exif.h"
#include "catalogue/hooks.h"

namespace catalogue {

// LatitudeRef (0x0001)
constexpr EnumLabel kLatitudeRef[] = {{78, "North latitude"}, {83, "South latitude"}};

// LongitudeRef (0x0003)
constexpr EnumLabel kLongitudeRef[] = {{69, "East longitude"}, {87, "West longitude"}};

// AltitudeRef (0x0005)
constexpr EnumLabel kAltitudeRef[] = {{0, "Above sea level"}, {1, "Below sea level"}};

// Status (0x0009)
constexpr EnumLabel kStatus[] = {
    {65, "Measurement in progress"},
    {86, "Measurement Interoperability"},
};

// MeasureMode (0x000a)
constexpr EnumLabel kMeasureMode[] = {
    {50, "2-dimensional measurement"},
    {51, "3-dimensional measurement"},
};

// SpeedRef (0x000c)
constexpr EnumLabel kSpeedRef[] = {
    {75, "Kilometers per hour"},
    {77, "Miles per hour"},
    {78, "Knots"},
};

// TrackRef (0x000e)
constexpr EnumLabel kTrackRef[] = {{84, "True direction"}, {77, "Magnetic direction"}};

// ImgDirectionRef (0x0010)
constexpr EnumLabel kImgDirectionRef[] = {{84, "True direction"}, {77, "Magnetic direction"}};

// DestLatitudeRef (0x0013)
constexpr EnumLabel kDestLatitudeRef[] = {{78, "North latitude"}, {83, "South latitude"}};

// DestLongitudeRef (0x0015)
constexpr EnumLabel kDestLongitudeRef[] = {{69, "East longitude"}, {87, "West longitude"}};

// DestBearingRef (0x0017)
constexpr EnumLabel kDestBearingRef[] = {{84, "True direction"}, {77, "Magnetic direction"}};

// DestDistanceRef (0x0019)
constexpr EnumLabel kDestDistanceRef[] = {{75, "Kilometers"}, {77, "Miles"}, {78, "Knots"}};

constexpr TagHooks kGpsVersionHooks{FormatGpsVersion, ParseGpsVersion, FormatGpsVersion};
// FormatAltitude accepts unsigned rationals only, so the Altitude row has to stay kURational; a
// signed type would make the hook return false. A value of 25/2 reads "12.50 m". The hook receives
// just this one value and cannot see AltitudeRef, so a point 12.5 m below sea level also reads
// "12.50 m", and the side of sea level shows only in the label of AltitudeRef, where 1 means
// below. ParseAltitude makes one rational with two decimals from one number, which fits the row's
// min 1 and max 1.
constexpr TagHooks kAltitudeHooks{FormatAltitude, ParseAltitude, FormatAltitude};
// Hour, minute and second are three separate unsigned rationals in one value, in that order, which
// matches min 3 and max 3 in the TimeStamp row. The values 14/1, 5/1 and 9/1 give "14:05:09"; the
// other form adds one decimal to the seconds. ParseGpsTimeStamp goes the opposite way and splits
// its text at ":" into three numbers. Like the two hook sets above, this object must be declared
// before kGpsRows, because the row stores its address, and it has static storage, so that pointer
// stays valid for the whole run.
constexpr TagHooks kGpsTimeStampHooks{FormatGpsTimeStamp, ParseGpsTimeStamp, FormatGpsTimeStamp};

// Row members are positional, and hooks come after labels, so a row with hooks but no labels must
// write {} in the labels place, as VersionID does. Rows that stop earlier get an empty LabelList
// and null hooks. ASCII tags are labelled by character code: 'N' is 78 in kLatitudeRef and the
// digit '2' is 50 in kMeasureMode, whereas AltitudeRef is a byte tag and uses the plain numbers 0
// and 1. ASCII counts include the terminating zero: LatitudeRef has 2 for one letter, and
// DateStamp has 11 for the ten characters of "YYYY:MM:DD". Row order becomes node order.
constexpr TagRow kGpsRows[] = {
    {0x0000, "VersionID", kByte, 0, 4, 4,
     "Indicates the version of <GPSInfoIFD>. The version is given as 2.0.0.0. This tag is "
     "mandatory when <GPSInfo> tag is present. (Note: The <GPSVersionID> tag is given in bytes, "
     "unlike the <ExifVersion> tag. When the version is 2.0.0.0, the tag value is 02000000.H).",
     {}, &kGpsVersionHooks},
    {0x0001, "LatitudeRef", kAscii, 0, 2, 2,
     "Indicates whether the latitude is north or south latitude. The ASCII value 'N' indicates "
     "north latitude, and 'S' is south latitude.", Labels(kLatitudeRef)},
    {0x0002, "Latitude", kURational, 0, 3, 3,
     "Indicates the latitude. The latitude is expressed as three RATIONAL values giving the "
     "degrees, minutes, and seconds, respectively. When degrees, minutes and seconds are "
     "expressed, the format is dd/1,mm/1,ss/1. When degrees and minutes are used and, for "
     "example, fractions of minutes are given up to two decimal places, the format is "
     "dd/1,mmmm/100,0/1."},
    {0x0003, "LongitudeRef", kAscii, 0, 2, 2,
     "Indicates whether the longitude is east or west longitude. ASCII 'E' indicates east "
     "longitude, and 'W' is west longitude.", Labels(kLongitudeRef)},
    {0x0004, "Longitude", kURational, 0, 3, 3,
     "Indicates the longitude. The longitude is expressed as three RATIONAL values giving the "
     "degrees, minutes, and seconds, respectively. When degrees, minutes and seconds are "
     "expressed, the format is ddd/1,mm/1,ss/1. When degrees and minutes are used and, for "
     "example, fractions of minutes are given up to two decimal places, the format is "
     "ddd/1,mmmm/100,0/1."},
    {0x0005, "AltitudeRef", kByte, 0, 1, 1,
     "Indicates the altitude used as the reference altitude. If the reference is sea level and "
     "the altitude is above sea level, 0 is given. If the altitude is below sea level, a value "
     "of 1 is given and the altitude is indicated as an absolute value in the GSPAltitude tag. "
     "The reference unit is meters. Note that this tag is BYTE type, unlike other reference "
     "tags.", Labels(kAltitudeRef)},
    {0x0006, "Altitude", kURational, 0, 1, 1,
     "Indicates the altitude based on the reference in GPSAltitudeRef. Altitude is expressed as "
     "one RATIONAL value. The reference unit is meters.", {}, &kAltitudeHooks},
    {0x0007, "TimeStamp", kURational, 0, 3, 3,
     "Indicates the time as UTC (Coordinated Universal Time). <TimeStamp> is expressed as three "
     "RATIONAL values giving the hour, minute, and second (atomic clock).",
     {}, &kGpsTimeStampHooks},
    {0x0008, "Satellites", kAscii, 0, 0, 0,
     "Indicates the GPS satellites used for measurements. This tag can be used to describe the "
     "number of satellites, their ID number, angle of elevation, azimuth, SNR and other "
     "information in ASCII notation. The format is not specified. If the GPS receiver is "
     "incapable of taking measurements, value of the tag is set to NULL."},
    {0x0009, "Status", kAscii, 0, 0, 0,
     "Indicates the status of the GPS receiver when the image is recorded. \"A\" means "
     "measurement is in progress, and \"V\" means the measurement is Interoperability.",
     Labels(kStatus)},
    {0x000a, "MeasureMode", kAscii, 0, 0, 0,
     "Indicates the GPS measurement mode. \"2\" means two-dimensional measurement and \"3\" "
     "means three-dimensional measurement is in progress.", Labels(kMeasureMode)},
    {0x000b, "DOP", kURational, 0, 0, 0,
     "Indicates the GPS DOP (data degree of precision). An HDOP value is written during "
     "two-dimensional measurement, and PDOP during three-dimensional measurement."},
    {0x000c, "SpeedRef", kAscii, 0, 0, 0,
     "Indicates the unit used to express the GPS receiver speed of movement. \"K\" \"M\" and "
     "\"N\" represents kilometers per hour, miles per hour, and knots.", Labels(kSpeedRef)},
    {0x000d, "Speed", kURational, 0, 0, 0,
     "Indicates the speed of GPS receiver movement."},
    {0x000e, "TrackRef", kAscii, 0, 0, 0,
     "Indicates the reference for giving the direction of GPS receiver movement. \"T\" denotes "
     "true direction and \"M\" is magnetic direction.", Labels(kTrackRef)},
    {0x000f, "Track", kURational, 0, 0, 0,
     "Indicates the direction of GPS receiver movement. The range of values is from 0.00 to "
     "359.99."},
    {0x0010, "ImgDirectionRef", kAscii, 0, 0, 0,
     "Indicates the reference for giving the direction of the image when it is captured. \"T\" "
     "denotes true direction and \"M\" is magnetic direction.", Labels(kImgDirectionRef)},
    {0x0011, "ImgDirection", kURational, 0, 0, 0,
     "Indicates the direction of the image when it was captured. The range of values is from "
     "0.00 to 359.99."},
    {0x0012, "MapDatum", kAscii, 0, 0, 0,
     "Indicates the geodetic survey data used by the GPS receiver. If the survey data is "
     "restricted to Japan, the value of this tag is \"TOKYO\" or \"WGS-84\"."},
    {0x0013, "DestLatitudeRef", kAscii, 0, 0, 0,
     "Indicates whether the latitude of the destination point is north or south latitude. The "
     "ASCII value \"N\" indicates north latitude, and \"S\" is south latitude.",
     Labels(kDestLatitudeRef)},
    {0x0014, "DestLatitude", kURational, 0, 3, 3,
     "Indicates the latitude of the destination point. The latitude is expressed as three "
     "RATIONAL values giving the degrees, minutes, and seconds, respectively. If latitude is "
     "expressed as degrees, minutes and seconds, a typical format would be dd/1,mm/1,ss/1. When "
     "degrees and minutes are used and, for example, fractions of minutes are given up to two "
     "decimal places, the format would be dd/1,mmmm/100,0/1."},
    {0x0015, "DestLongitudeRef", kAscii, 0, 0, 0,
     "Indicates whether the longitude of the destination point is east or west longitude. ASCII "
     "\"E\" indicates east longitude, and \"W\" is west longitude.", Labels(kDestLongitudeRef)},
    {0x0016, "DestLongitude", kURational, 0, 3, 3,
     "Indicates the longitude of the destination point. The longitude is expressed as three "
     "RATIONAL values giving the degrees, minutes, and seconds, respectively. If longitude is "
     "expressed as degrees, minutes and seconds, a typical format would be ddd/1,mm/1,ss/1. When "
     "degrees and minutes are used and, for example, fractions of minutes are given up to two "
     "decimal places, the format would be ddd/1,mmmm/100,0/1."},
    {0x0017, "DestBearingRef", kAscii, 0, 0, 0,
     "Indicates the reference used for giving the bearing to the destination point. \"T\" "
     "denotes true direction and \"M\" is magnetic direction.", Labels(kDestBearingRef)},
    {0x0018, "DestBearing", kURational, 0, 0, 0,
     "Indicates the bearing to the destination point. The range of values is from 0.00 to "
     "359.99."},
    {0x0019, "DestDistanceRef", kAscii, 0, 0, 0,
     "Indicates the unit used to express the distance to the destination point. \"K\", \"M\" and "
     "\"N\" represent kilometers, miles and knots.", Labels(kDestDistanceRef)},
    {0x001a, "DestDistance", kURational, 0, 0, 0,
     "Indicates the distance to the destination point."},
    {0x001b, "ProcessingMethod", kUndefined, 0, 0, 0,
     "A character string recording the name of the method used for location finding. The string "
     "encoding is defined using the same scheme as UserComment."},
    {0x001c, "AreaInformation", kUndefined, 0, 0, 0,
     "A character string recording the name of the GPS area.The string encoding is defined using "
     "the same scheme as UserComment."},
    {0x001d, "DateStamp", kAscii, 0, 11, 11,
     "A character string recording date and time information relative to UTC (Coordinated "
     "Universal Time). The format is \"YYYY:MM:DD.\"."},
    {0x001e, "Differential", kUShort, 0, 1, 1,
     "Indicates whether differential correction is applied to the GPS receiver."},
};

// Group deduces the row count from the array type, here 31 for the numbers 0x0000 to 0x001e, so a
// new row needs no count changed by hand. It stores a pointer to kGpsRows and copies nothing; the
// array has static storage and outlives every use. A const object at namespace scope would
// normally be local to its source file, and the extern declaration in tables_exif.h is what makes
// this one visible to others, so that include must stay. All arguments are constants, so the group
// is ready before any dynamic initialisation runs.
const GroupDef kExifGpsGroup = Group(3, "Gps", kGpsRows);

}  // namespace catalogue
