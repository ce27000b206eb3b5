// Pentax maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 48, PentaxMN ----

// Mode (0x0001)
constexpr EnumLabel kPentaxMNMode[] = {{0, "Auto"}, {1, "Night-Scene"}, {2, "Manual"}};

// ModelID (0x0005)
constexpr EnumLabel kPentaxMNModelID[] = {
    {13, "Optio 330/430"}, {76070, "Optio 230"}, {76120, "Optio 330GS"}, {76130, "Optio 450/550"},
    {76140, "Optio S"}, {76180, "*ist D"}, {76210, "Optio 33L"}, {76220, "Optio 33LF"},
    {76230, "Optio 33WR/43WR/555"}, {76245, "Optio S4"}, {76290, "Optio MX"}, {76300, "Optio S40"},
    {76310, "Optio S4i"}, {76340, "Optio 30"}, {76370, "Optio S30"}, {76390, "Optio 750Z"},
    {76400, "Optio SV"}, {76405, "Optio SVi"}, {76410, "Optio X"}, {76430, "Optio S5i"},
    {76440, "Optio S50"}, {76450, "*ist DS"}, {76470, "Optio MX4"}, {76480, "Optio S5n"},
    {76490, "Optio WP"}, {76540, "Optio S55"}, {76560, "Optio S5z"}, {76570, "*ist DL"},
    {76580, "Optio S60"}, {76590, "Optio S45"}, {76600, "Optio S6"}, {76620, "Optio WPi"},
    {76630, "BenQ DC X600"}, {76640, "*ist DS2"}, {76642, "Samsung GX-1S"}, {76650, "Optio A10"},
    {76670, "*ist DL2"}, {76672, "Samsung GX-1L"}, {76700, "K100D"}, {76701, "K110D"},
    {76706, "K100D Super"}, {76720, "Optio T10"}, {76770, "Optio W10"}, {76790, "Optio M10"},
    {76830, "K10D"}, {76832, "Samsung GX10"}, {76840, "Optio S7"}, {76850, "Optio M20"},
    {76860, "Optio W20"}, {76870, "Optio A20"}, {76940, "Optio M30"}, {76920, "Optio E30"},
    {76930, "Optio T30"}, {76950, "Optio W30"}, {76960, "Optio A30"}, {76980, "Optio E40"},
    {76990, "Optio M40"}, {77000, "Optio Z10"}, {77020, "Optio S10"}, {77030, "Optio A40"},
    {77040, "Optio V10"}, {77010, "K20D"}, {77020, "Optio S10"}, {77030, "Optio A40"},
    {77040, "Optio V10"}, {77050, "K200D"}, {77070, "Optio E50"}, {77080, "Optio M50"},
};

// Quality (0x0008)
constexpr EnumLabel kPentaxMNQuality[] = {
    {0, "Good"}, {1, "Better"}, {2, "Best"}, {3, "TIFF"}, {4, "RAW"}, {5, "Premium"},
};

// Size (0x0009)
constexpr EnumLabel kPentaxMNSize[] = {
    {0, "640x480"}, {1, "FulL"}, {2, "1024x768"}, {3, "1280x960"}, {4, "1600x1200"},
    {5, "2048x1536"}, {8, "2560x1920 or 2304x1728"}, {9, "3072x2304"}, {10, "3264x2448"},
    {19, "320x240"}, {20, "2288x1712"}, {21, "2592x1944"}, {22, "2304x1728 or 2592x1944"},
    {23, "3056x2296"}, {25, "2816x2212 or 2816x2112"}, {27, "3648x2736"},
};

// Flash (0x000c)
constexpr EnumLabel kPentaxMNFlash[] = {
    {0, "Auto, Did not fire"}, {1, "Off"}, {3, "Auto, Did not fire, Red-eye reduction"},
    {256, "Auto, Fired"}, {258, "On"}, {259, "Auto, Fired, Red-eye reduction"},
    {260, "On, Red-eye reduction"}, {261, "On, Wireless"}, {264, "On, Soft"},
    {265, "On, Slow-sync"}, {266, "On, Slow-sync, Red-eye reduction"},
    {267, "On, Trailing-curtain Sync"},
};

// Focus (0x000d)
constexpr EnumLabel kPentaxMNFocus[] = {
    {0, "Normal"}, {1, "Macro"}, {2, "Infinity"}, {3, "Manual"}, {5, "Pan Focus"}, {16, "AF-S"},
    {17, "AF-C"},
};

// AFPoint (0x000e)
constexpr EnumLabel kPentaxMNAFPoint[] = {
    {65535, "Auto"}, {65534, "Fixed Center"}, {1, "Upper-left"}, {2, "Top"}, {3, "Upper-right"},
    {4, "Left"}, {5, "Mid-left"}, {6, "Center"}, {7, "Mid-right"}, {8, "Right"}, {9, "Lower-left"},
    {10, "Bottom"}, {11, "Lower-right"},
};

// ISO (0x0014)
constexpr EnumLabel kPentaxMNISO[] = {
    {3, "50"}, {4, "64"}, {5, "80"}, {6, "100"}, {7, "125"}, {8, "160"}, {9, "200"}, {10, "250"},
    {11, "320"}, {12, "400"}, {13, "500"}, {14, "640"}, {15, "800"}, {16, "1000"}, {17, "1250"},
    {18, "1600"}, {21, "3200"}, {50, "50"}, {100, "100"}, {200, "200"}, {268, "200"}, {400, "400"},
    {800, "800"}, {1600, "1600"}, {3200, "3200"},
};

// MeteringMode (0x0017)
constexpr EnumLabel kPentaxMNMeteringMode[] = {
    {0, "Multi Segment"}, {1, "Center Weighted"}, {2, "Spot"},
};

// WhiteBallance (0x0019)
constexpr EnumLabel kPentaxMNWhiteBallance[] = {
    {0, "Auto"}, {1, "Daylight"}, {2, "Shade"}, {3, "Fluorescent"}, {4, "Tungsten"}, {5, "Manual"},
    {6, "DaylightFluorescent"}, {7, "DaywhiteFluorescent"}, {8, "WhiteFluorescent"}, {9, "Flash"},
    {10, "Cloudy"}, {65534, "Unknown"}, {65535, "User Selected"},
};

// WhiteBallanceMode (0x001a)
constexpr EnumLabel kPentaxMNWhiteBallanceMode[] = {
    {1, "Auto (Daylight)"}, {2, "Auto (Shade)"}, {3, "Auto (Flash)"}, {4, "Auto (Tungsten)"},
    {7, "Auto (DaywhiteFluorescent)"}, {8, "Auto (WhiteFluorescent)"}, {10, "Auto (Cloudy)"},
    {65535, "User-Selected"}, {65534, "Preset (Fireworks?)"},
};

// Saturation (0x001f)
constexpr EnumLabel kPentaxMNSaturation[] = {
    {0, "Low"}, {1, "Normal"}, {2, "High"}, {3, "Med Low"}, {4, "Med High"}, {5, "Very Low"},
    {6, "Very High"},
};

// Contrast (0x0020)
constexpr EnumLabel kPentaxMNContrast[] = {
    {0, "Low"}, {1, "Normal"}, {2, "High"}, {3, "Med Low"}, {4, "Med High"}, {5, "Very Low"},
    {6, "Very High"},
};

// Sharpness (0x0021)
constexpr EnumLabel kPentaxMNSharpness[] = {
    {0, "Soft"}, {1, "Normal"}, {2, "Hard"}, {3, "Med Soft"}, {4, "Med Hard"}, {5, "Very Soft"},
    {6, "Very Hard"},
};

// Location (0x0022)
constexpr EnumLabel kPentaxMNLocation[] = {{0, "Home town"}, {1, "Destination"}};

// Hometown (0x0023)
constexpr EnumLabel kPentaxMNHometown[] = {
    {0, "Pago Pago"}, {1, "Honolulu"}, {2, "Anchorage"}, {3, "Vancouver"}, {4, "San Fransisco"},
    {5, "Los Angeles"}, {6, "Calgary"}, {7, "Denver"}, {8, "Mexico City"}, {9, "Chicago"},
    {10, "Miami"}, {11, "Toronto"}, {12, "New York"}, {13, "Santiago"}, {14, "Caracus"},
    {15, "Halifax"}, {16, "Buenos Aires"}, {17, "Sao Paulo"}, {18, "Rio de Janeiro"},
    {19, "Madrid"}, {20, "London"}, {21, "Paris"}, {22, "Milan"}, {23, "Rome"}, {24, "Berlin"},
    {25, "Johannesburg"}, {26, "Istanbul"}, {27, "Cairo"}, {28, "Jerusalem"}, {29, "Moscow"},
    {30, "Jeddah"}, {31, "Tehran"}, {32, "Dubai"}, {33, "Karachi"}, {34, "Kabul"}, {35, "Male"},
    {36, "Delhi"}, {37, "Colombo"}, {38, "Kathmandu"}, {39, "Dacca"}, {40, "Yangon"},
    {41, "Bangkok"}, {42, "Kuala Lumpur"}, {43, "Vientiane"}, {44, "Singapore"}, {45, "Phnom Penh"},
    {46, "Ho Chi Minh"}, {47, "Jakarta"}, {48, "Hong Kong"}, {49, "Perth"}, {50, "Beijing"},
    {51, "Shanghai"}, {52, "Manila"}, {53, "Taipei"}, {54, "Seoul"}, {55, "Adelaide"},
    {56, "Tokyo"}, {57, "Guam"}, {58, "Sydney"}, {59, "Noumea"}, {60, "Wellington"},
    {61, "Auckland"}, {62, "Lima"}, {63, "Dakar"}, {64, "Algiers"}, {65, "Helsinki"},
    {66, "Athens"}, {67, "Nairobi"}, {68, "Amsterdam"}, {69, "Stockholm"}, {70, "Lisbon"},
};

// Destination (0x0024)
constexpr EnumLabel kPentaxMNDestination[] = {
    {0, "Pago Pago"}, {1, "Honolulu"}, {2, "Anchorage"}, {3, "Vancouver"}, {4, "San Fransisco"},
    {5, "Los Angeles"}, {6, "Calgary"}, {7, "Denver"}, {8, "Mexico City"}, {9, "Chicago"},
    {10, "Miami"}, {11, "Toronto"}, {12, "New York"}, {13, "Santiago"}, {14, "Caracus"},
    {15, "Halifax"}, {16, "Buenos Aires"}, {17, "Sao Paulo"}, {18, "Rio de Janeiro"},
    {19, "Madrid"}, {20, "London"}, {21, "Paris"}, {22, "Milan"}, {23, "Rome"}, {24, "Berlin"},
    {25, "Johannesburg"}, {26, "Istanbul"}, {27, "Cairo"}, {28, "Jerusalem"}, {29, "Moscow"},
    {30, "Jeddah"}, {31, "Tehran"}, {32, "Dubai"}, {33, "Karachi"}, {34, "Kabul"}, {35, "Male"},
    {36, "Delhi"}, {37, "Colombo"}, {38, "Kathmandu"}, {39, "Dacca"}, {40, "Yangon"},
    {41, "Bangkok"}, {42, "Kuala Lumpur"}, {43, "Vientiane"}, {44, "Singapore"}, {45, "Phnom Penh"},
    {46, "Ho Chi Minh"}, {47, "Jakarta"}, {48, "Hong Kong"}, {49, "Perth"}, {50, "Beijing"},
    {51, "Shanghai"}, {52, "Manila"}, {53, "Taipei"}, {54, "Seoul"}, {55, "Adelaide"},
    {56, "Tokyo"}, {57, "Guam"}, {58, "Sydney"}, {59, "Noumea"}, {60, "Wellington"},
    {61, "Auckland"}, {62, "Lima"}, {63, "Dakar"}, {64, "Algiers"}, {65, "Helsinki"},
    {66, "Athens"}, {67, "Nairobi"}, {68, "Amsterdam"}, {69, "Stockholm"}, {70, "Lisbon"},
};

// HometownDST (0x0025)
constexpr EnumLabel kPentaxMNHometownDST[] = {{0, "No"}, {1, "Yes"}};

// DestinationDST (0x0026)
constexpr EnumLabel kPentaxMNDestinationDST[] = {{0, "No"}, {1, "Yes"}};

// PictureMode (0x0033)
constexpr EnumLabel kPentaxMNPictureMode[] = {
    {0, "Program"}, {768, "MTF Program"}, {1024, "Standard"}, {1280, "Portrait"},
    {1536, "Landscape"}, {1792, "Macro"}, {2048, "Sport"}, {2304, "Night Scene Portrait"},
    {2560, "No Flash"}, {2816, "Night Scene"}, {3072, "Surf & Snow"}, {3328, "Text"},
    {3584, "Sunset"}, {3840, "Kids"}, {4096, "Pet"}, {4352, "Candlelight"}, {4608, "Museum"},
    {66560, "Auto PICT (Standard)"}, {66816, "Auto PICT (Portrait)"},
    {67072, "Auto PICT (Landscape)"}, {67328, "Auto PICT (Macro)"}, {67584, "Auto PICT (Sport)"},
    {131072, "Program AE"}, {196608, "Green Mode"}, {262144, "Shutter Speed Priority"},
    {327680, "Aperture Priority"}, {524288, "Manual"}, {589824, "Bulb"}, {131073, "Program AE"},
    {131329, "Hi-speed Program"}, {131585, "DOF Program"}, {131841, "MTF Program"},
    {196609, "Green Mode"}, {262145, "Shutter Speed Priority"}, {327681, "Aperture Priority"},
    {393217, "Program Tv Shift"}, {458753, "Program Av Shift"}, {524289, "Manual"},
    {589825, "Bulb"}, {655361, "Aperture Priority (Off-Auto-Aperture)"},
    {720897, "Manual (Off-Auto-Aperture)"}, {786433, "Bulb (Off-Auto-Aperture)"},
    {393216, "Shutter Priority"}, {851968, "Shutter & Aperture Priority AE"},
    {851969, "Shutter & Aperture Priority AE (1)"}, {983040, "Sensitivity Priority AE"},
    {983041, "Sensitivity Priority AE (1)"}, {1048576, "Flash X-Sync Speed AE"},
    {1048577, "Flash X-Sync Speed AE (1)"}, {1, "Program"},
};

// DriveMode (0x0034)
constexpr EnumLabel kPentaxMNDriveMode[] = {
    {0, "Single-frame"}, {16777216, "Continuous"}, {33554432, "Continuous (Hi)"},
    {50331648, "Burst"}, {65536, "Self-timer (12 sec)"}, {131072, "Self-timer (2 sec)"},
    {256, "Remote Control (3 sec)"}, {512, "Remote Control"}, {1, "Multiple Exposure"},
};

// ImageProcessing (0x0032)
constexpr EnumLabel kPentaxMNImageProcessing[] = {
    {0, "Unprocessed"}, {4, "Digital Filter"}, {33554432, "Cropped"}, {67108864, "Color Filter"},
};

// ColorSpace (0x0037)
constexpr EnumLabel kPentaxMNColorSpace[] = {{0, "sRGB"}, {1, "Adobe RGB"}};

// LensType (0x003f)
constexpr EnumLabel kPentaxMNLensType[] = {
    {0, "M-42 or No Lens"}, {256, "K,M Lens"}, {512, "A Series Lens"}, {768, "SIGMA"},
    {785, "smc PENTAX-FA SOFT 85mm F2.8"}, {786, "smc PENTAX-F 1.7X AF ADAPTER"},
    {787, "smc PENTAX-F 24-50mm F4"}, {788, "smc PENTAX-F 35-80mm F4-5.6"},
    {789, "smc PENTAX-F 80-200mm F4.7-5.6"}, {790, "smc PENTAX-F FISH-EYE 17-28mm F3.5-4.5"},
    {791, "smc PENTAX-F 100-300mm F4.5-5.6"}, {792, "smc PENTAX-F 35-135mm F3.5-4.5"},
    {793, "smc PENTAX-F 35-105mm F4-5.6 or SIGMA or Tokina"},
    {794, "smc PENTAX-F* 250-600mm F5.6 ED[IF]"}, {795, "smc PENTAX-F 28-80mm F3.5-4.5"},
    {796, "smc PENTAX-F 35-70mm F3.5-4.5"},
    {797, "PENTAX-F 28-80mm F3.5-4.5 or SIGMA AF 18-125mm F3.5-5.6 DC"},
    {798, "PENTAX-F 70-200mm F4-5.6"}, {799, "smc PENTAX-F 70-210mm F4-5.6"},
    {800, "smc PENTAX-F 50mm F1.4"}, {801, "smc PENTAX-F 50mm F1.7"},
    {802, "smc PENTAX-F 135mm F2.8 [IF]"}, {803, "smc PENTAX-F 28mm F2.8"},
    {804, "SIGMA 20mm F1.8 EX DG ASPHERICAL RF"}, {806, "smc PENTAX-F* 300mm F4.5 ED[IF]"},
    {807, "smc PENTAX-F* 600mm F4 ED[IF]"}, {808, "smc PENTAX-F MACRO 100mm F2.8"},
    {809, "smc PENTAX-F MACRO 50mm F2.8 or Sigma 50mm F2,8 MACRO"},
    {812, "Tamron 35-90mm F4 AF or various SIGMA models"}, {814, "SIGMA APO 70-200mm F2.8 EX"},
    {818, "smc PENTAX-FA 28-70mm F4 AL"}, {819, "SIGMA 28mm F1.8 EX DG ASPHERICAL MACRO"},
    {820, "smc PENTAX-FA 28-200mm F3.8-5.6 AL[IF]"}, {821, "smc PENTAX-FA 28-80mm F3.5-5.6 AL"},
    {1015, "smc PENTAX-DA FISH-EYE 10-17mm F3.5-4.5 ED[IF]"},
    {1016, "smc PENTAX-DA 12-24mm F4 ED AL[IF]"}, {1018, "smc PENTAX-DA 50-200mm F4-5.6 ED"},
    {1019, "smc PENTAX-DA 40mm F2.8 Limited"}, {1020, "smc PENTAX-DA 18-55mm F3.5-5.6 AL"},
    {1021, "smc PENTAX-DA 14mm F2.8 ED[IF]"}, {1022, "smc PENTAX-DA 16-45mm F4 ED AL"},
    {1023, "SIGMA"}, {1025, "smc PENTAX-FA SOFT 28mm F2.8"},
    {1026, "smc PENTAX-FA 80-320mm F4.5-5.6"}, {1027, "smc PENTAX-FA 43mm F1.9 Limited"},
    {1030, "smc PENTAX-FA 35-80mm F4-5.6"}, {1036, "smc PENTAX-FA 50mm F1.4"},
    {1039, "smc PENTAX-FA 28-105mm F4-5.6 [IF]"}, {1040, "TAMRON AF 80-210mm F4-5.6 (178D)"},
    {1043, "TAMRON SP AF 90mm F2.8 (172E)"}, {1044, "smc PENTAX-FA 28-80mm F3.5-5.6"},
    {1046, "TOKINA 28-80mm F3.5-5.6"}, {1047, "smc PENTAX-FA 20-35mm F4 AL"},
    {1048, "smc PENTAX-FA 77mm F1.8 Limited"}, {1049, "TAMRON SP AF 14mm F2.8"},
    {1050, "smc PENTAX-FA MACRO 100mm F3.5"},
    {1051, "TAMRON AF28-300mm F/3.5-6.3 LD Aspherical[IF] MACRO (285D)"},
    {1052, "smc PENTAX-FA 35mm F2 AL"},
    {1053, "TAMRON AF 28-200mm F/3.8-5.6 LD Super II MACRO (371D)"},
    {1058, "smc PENTAX-FA 24-90mm F3.5-4.5 AL[IF]"}, {1059, "smc PENTAX-FA 100-300mm F4.7-5.8"},
    {1060, "TAMRON AF70-300mm F/4-5.6 LD MACRO"},
    {1061, "TAMRON SP AF 24-135mm F3.5-5.6 AD AL (190D)"},
    {1062, "smc PENTAX-FA 28-105mm F3.2-4.5 AL[IF]"}, {1063, "smc PENTAX-FA 31mm F1.8AL Limited"},
    {1065, "TAMRON AF 28-200mm Super Zoom F3.8-5.6 Aspherical XR [IF] MACRO (A03)"},
    {1067, "smc PENTAX-FA 28-90mm F3.5-5.6"}, {1068, "smc PENTAX-FA J 75-300mm F4.5-5.8 AL"},
    {1069, "TAMRON 28-300mm F3.5-6.3 Ultra zoom XR"}, {1070, "smc PENTAX-FA J 28-80mm F3.5-5.6 AL"},
    {1071, "smc PENTAX-FA J 18-35mm F4-5.6 AL"}, {1073, "TAMRON SP AF 28-75mm F2.8 XR Di (A09)"},
    {1075, "smc PENTAX-D FA 50mm F2.8 MACRO"}, {1076, "smc PENTAX-D FA 100mm F2.8 MACRO"},
    {1268, "smc PENTAX-DA 21mm F3.2 AL Limited"}, {1269, "Schneider D-XENON 50-200mm"},
    {1270, "Schneider D-XENON 18-55mm"},
    {1271, "smc PENTAX-DA 10-17mm F3.5-4.5 ED [IF] Fisheye zoom"},
    {1272, "smc PENTAX-DA 12-24mm F4 ED AL [IF]"}, {1273, "TAMRON XR DiII 18-200mm F3.5-6.3 (A14)"},
    {1274, "smc PENTAX-DA 50-200mm F4-5.6 ED"}, {1275, "smc PENTAX-DA 40mm F2.8 Limited"},
    {1276, "smc PENTAX-DA 18-55mm F3.5-5.6 AL"}, {1277, "smc PENTAX-DA 14mm F2.8 ED[IF]"},
    {1278, "smc PENTAX-DA 16-45mm F4 ED AL"}, {1281, "smc PENTAX-FA* 24mm F2 AL[IF]"},
    {1282, "smc PENTAX-FA 28mm F2.8 AL"}, {1283, "smc PENTAX-FA 50mm F1.7"},
    {1284, "smc PENTAX-FA 50mm F1.4"}, {1285, "smc PENTAX-FA* 600mm F4 ED[IF]"},
    {1286, "smc PENTAX-FA* 300mm F4.5 ED[IF]"}, {1287, "smc PENTAX-FA 135mm F2.8 [IF]"},
    {1288, "smc PENTAX-FA MACRO 50mm F2.8"}, {1289, "smc PENTAX-FA MACRO 100mm F2.8"},
    {1290, "smc PENTAX-FA* 85mm F1.4 [IF]"}, {1291, "smc PENTAX-FA* 200mm F2.8 ED[IF]"},
    {1292, "smc PENTAX-FA 28-80mm F3.5-4.7"}, {1293, "smc PENTAX-FA 70-200mm F4-5.6"},
    {1294, "smc PENTAX-FA* 250-600mm F5.6 ED[IF]"}, {1295, "smc PENTAX-FA 28-105mm F4-5.6"},
    {1296, "smc PENTAX-FA 100-300mm F4.5-5.6"}, {1537, "smc PENTAX-FA* 85mm F1.4[IF]"},
    {1538, "smc PENTAX-FA* 200mm F2.8 ED[IF]"}, {1539, "smc PENTAX-FA* 300mm F2.8 ED[IF]"},
    {1540, "smc PENTAX-FA* 28-70mm F2.8 AL"}, {1541, "smc PENTAX-FA* 80-200mm F2.8 ED[IF]"},
    {1542, "smc PENTAX-FA* 28-70mm F2.8 AL"}, {1543, "smc PENTAX-FA* 80-200mm F2.8 ED[IF]"},
    {1544, "smc PENTAX-FA 28-70mm F4AL"}, {1545, "smc PENTAX-FA 20mm F2.8"},
    {1546, "smc PENTAX-FA* 400mm F5.6 ED[IF]"}, {1549, "smc PENTAX-FA* 400mm F5.6 ED[IF]"},
    {1550, "smc PENTAX-FA* MACRO 200mm F4 ED[IF]"}, {1792, "smc PENTAX-DA 21mm F3.2 AL Limited"},
    {2021, "smc PENTAX-DA 18-55mm F3.5-5.6 AL II"},
    {2022, "Tamron AF 17-50mm F2.8 XR Di-II LD (Model A16)"},
    {2023, "smc PENTAX-DA 18-250mm F3.5-6.3ED AL [IF]"},
    {2025, "smc PENTAX-DA 35mm F2.8 Macro Limited"},
    {2026, "smc PENTAX-DA* 300 mm F4ED [IF] SDM (SDM not used)"},
    {2027, "smc PENTAX-DA* 200mm F2.8 ED [IF] SDM (SDM not used)"},
    {2030, "TAMRON AF 18-250mm F3.5-6.3 Di II LD Aspherical [IF] MACRO"},
    {2033, "smc PENTAX-DA* 50-135mm F2.8 ED [IF] SDM (SDM not used)"},
    {2034, "smc PENTAX-DA* 16-50mm F2.8 ED AL [IF] SDM (SDM not used)"},
    {2035, "smc PENTAX-DA 70mm F2.4 Limited"}, {2036, "smc PENTAX-DA 21mm F3.2 AL Limited"},
    {2282, "smc PENTAX-DA* 300 mm F4ED [IF] SDM"}, {2283, "smc PENTAX-DA* 200mm F2.8 ED [IF] SDM"},
    {2289, "smc PENTAX-DA* 50-135mm F2.8 ED [IF] SDM"},
    {2290, "smc PENTAX-DA* 16-50mm F2.8 ED AL [IF] SDM"},
};

// DigitalFilter (0x0041)
constexpr EnumLabel kPentaxMNDigitalFilter[] = {{0, "Off"}, {1, "On"}};

// AELock (0x0048)
constexpr EnumLabel kPentaxMNAELock[] = {{0, "Off"}, {1, "On"}};

// NoiseReduction (0x0049)
constexpr EnumLabel kPentaxMNNoiseReduction[] = {{0, "Off"}, {1, "On"}};

// ImageTone (0x004f)
constexpr EnumLabel kPentaxMNImageTone[] = {
    {0, "Natural"}, {1, "Bright"}, {2, "Portrait"}, {3, "Landscape"}, {4, "Vibrant"},
    {5, "Monochrome"},
};

// DynamicRangeExpansion (0x0069)
constexpr EnumLabel kPentaxMNDynamicRangeExpansion[] = {{0, "Off"}, {16777216, "On"}};

// HighISONoiseReduction (0x0071)
constexpr EnumLabel kPentaxMNHighISONoiseReduction[] = {
    {0, "Off"}, {1, "Weakest"}, {2, "Weak"}, {3, "Strong"},
};

// Some label keys are wider than one element of the row's type. LensType is kByte, yet its keys
// reach 2290, so a key there covers two bytes, high byte first: 785 is 3 * 256 + 17. DriveMode is
// kUndefined with keys over four bytes: 16777216 is 1 in the top byte, 65536 is 1 in the next, 256
// is 1 in the third and 1 is in the last. Comparing a single byte with these keys would miss most
// of them. Rows are not strictly in tag order, since 0x0032 follows 0x0034. Hometown and
// Destination keep separate copies of one city list, so edit both together.
constexpr TagRow kPentaxMNRows[] = {
    {0x0000, "Version", kUndefined, 0, 0, 0, "Pentax Makernote version"},
    {0x0001, "Mode", kUShort, 0, 0, 0, "Camera shooting mode", Labels(kPentaxMNMode)},
    {0x0002, "PreviewResolution", kUndefined, 0, 0, 0, "Resolution of a preview image"},
    {0x0003, "PreviewLength", kUndefined, 0, 0, 0, "Size of an IFD containing a preview image"},
    {0x0004, "PreviewOffset", kUndefined, 0, 0, 0, "Offset to an IFD containing a preview image"},
    {0x0005, "ModelID", kUShort, 0, 0, 0, "Pentax model identification", Labels(kPentaxMNModelID)},
    {0x0006, "Date", kUndefined, 0, 0, 0, "Date"},
    {0x0007, "Time", kUndefined, 0, 0, 0, "Time"},
    {0x0008, "Quality", kUShort, 0, 0, 0, "Image quality settings", Labels(kPentaxMNQuality)},
    {0x0009, "Size", kUShort, 0, 0, 0, "Image size settings", Labels(kPentaxMNSize)},
    {0x000c, "Flash", kUShort, 0, 0, 0, "Flash mode settings", Labels(kPentaxMNFlash)},
    {0x000d, "Focus", kUShort, 0, 0, 0, "Focus mode settings", Labels(kPentaxMNFocus)},
    {0x000e, "AFPoint", kUShort, 0, 0, 0, "Selected AF point", Labels(kPentaxMNAFPoint)},
    {0x0012, "ExposureTime", kULong, 0, 0, 0, "Exposure time"},
    {0x0013, "FNumber", kULong, 0, 0, 0, "F-Number"},
    {0x0014, "ISO", kUShort, 0, 0, 0, "ISO sensitivity settings", Labels(kPentaxMNISO)},
    {0x0016, "ExposureCompensation", kULong, 0, 0, 0, "Exposure compensation"},
    {0x0017, "MeteringMode", kUShort, 0, 0, 0, "MeteringMode", Labels(kPentaxMNMeteringMode)},
    {0x0018, "AutoBracketing", kUndefined, 0, 0, 0, "AutoBracketing"},
    // Spelling kept: paths and exchange files use these names.
    {0x0019, "WhiteBallance", kUShort, 0, 0, 0, "White balance", Labels(kPentaxMNWhiteBallance)},
    {0x001a, "WhiteBallanceMode", kUShort, 0, 0, 0,
     "White balance mode", Labels(kPentaxMNWhiteBallanceMode)},
    {0x001d, "FocalLength", kUndefined, 0, 0, 0, "FocalLength"},
    {0x001f, "Saturation", kUShort, 0, 0, 0, "Saturation", Labels(kPentaxMNSaturation)},
    {0x0020, "Contrast", kUShort, 0, 0, 0, "Contrast", Labels(kPentaxMNContrast)},
    {0x0021, "Sharpness", kUShort, 0, 0, 0, "Sharpness", Labels(kPentaxMNSharpness)},
    {0x0022, "Location", kUShort, 0, 0, 0, "Location", Labels(kPentaxMNLocation)},
    {0x0023, "Hometown", kUShort, 0, 0, 0, "Home town", Labels(kPentaxMNHometown)},
    {0x0024, "Destination", kUShort, 0, 0, 0, "Destination", Labels(kPentaxMNDestination)},
    {0x0025, "HometownDST", kUShort, 0, 0, 0,
     "Whether day saving time is active in home town", Labels(kPentaxMNHometownDST)},
    {0x0026, "DestinationDST", kUShort, 0, 0, 0,
     "Whether day saving time is active in destination", Labels(kPentaxMNDestinationDST)},
    {0x0027, "DSPFirmwareVersion", kByte, 0, 0, 0, "DSPFirmwareVersion"},
    {0x0028, "CPUFirmwareVersion", kByte, 0, 0, 0, "CPUFirmwareVersion"},
    // The blank belongs to the name.
    {0x0029, "Frame number", kUndefined, 0, 0, 0, "Frame number"},
    {0x002d, "EffectiveLV", kUShort, 0, 0, 0,
     "Camera calculated light value, includes exposure compensation"},
    {0x0033, "PictureMode", kUndefined, 0, 0, 0, "Picture mode", Labels(kPentaxMNPictureMode)},
    {0x0034, "DriveMode", kUndefined, 0, 0, 0, "Drive mode", Labels(kPentaxMNDriveMode)},
    {0x0032, "ImageProcessing", kUndefined, 0, 0, 0,
     "Image processing", Labels(kPentaxMNImageProcessing)},
    {0x0037, "ColorSpace", kUShort, 0, 0, 0, "Color space", Labels(kPentaxMNColorSpace)},
    {0x003e, "PreviewImageBorders", kByte, 0, 0, 0, "Preview image borders"},
    {0x003f, "LensType", kByte, 0, 0, 0, "Lens type", Labels(kPentaxMNLensType)},
    {0x0040, "SensitivityAdjust", kULong, 0, 0, 0, "Sensitivity adjust"},
    {0x0041, "DigitalFilter", kUShort, 0, 0, 0, "Digital filter", Labels(kPentaxMNDigitalFilter)},
    {0x0047, "Temperature", kSLong, 0, 0, 0, "Camera temperature"},
    {0x0048, "AELock", kUShort, 0, 0, 0, "AE lock", Labels(kPentaxMNAELock)},
    {0x0049, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kPentaxMNNoiseReduction)},
    {0x004d, "FlashExposureCompensation", kULong, 0, 0, 0, "Flash exposure compensation"},
    {0x004f, "ImageTone", kUShort, 0, 0, 0, "Image tone", Labels(kPentaxMNImageTone)},
    {0x0050, "ColorTemperature", kUShort, 0, 0, 0, "Color temperature"},
    {0x005c, "ShakeReduction", kUndefined, 0, 0, 0, "Shake reduction information"},
    {0x005d, "ShutterCount", kSLong, 0, 0, 0, "Shutter count"},
    {0x0069, "DynamicRangeExpansion", kUndefined, 0, 0, 0,
     "Dynamic range expansion", Labels(kPentaxMNDynamicRangeExpansion)},
    {0x0071, "HighISONoiseReduction", kUShort, 0, 0, 0,
     "High ISO noise reduction", Labels(kPentaxMNHighISONoiseReduction)},
    {0x0200, "BlackPoint", kUndefined, 0, 0, 0, "Black point"},
    {0x0201, "WhitePoint", kUndefined, 0, 0, 0, "White point"},
    {0x0205, "ShotInfo", kUndefined, 0, 0, 0, "ShotInfo"},
    {0x0206, "AEInfo", kUndefined, 0, 0, 0, "AEInfo"},
    {0x0207, "LensInfo", kUndefined, 0, 0, 0, "LensInfo"},
    {0x0208, "FlashInfo", kUndefined, 0, 0, 0, "FlashInfo"},
    {0x0209, "AEMeteringSegments", kUndefined, 0, 0, 0, "AEMeteringSegments"},
    {0x020a, "FlashADump", kUndefined, 0, 0, 0, "FlashADump"},
    {0x020b, "FlashBDump", kUndefined, 0, 0, 0, "FlashBDump"},
    {0x020d, "WB_RGGBLevelsDaylight", kUndefined, 0, 0, 0, "WB_RGGBLevelsDaylight"},
    {0x020e, "WB_RGGBLevelsShade", kUndefined, 0, 0, 0, "WB_RGGBLevelsShade"},
    {0x020f, "WB_RGGBLevelsCloudy", kUndefined, 0, 0, 0, "WB_RGGBLevelsCloudy"},
    {0x0210, "WB_RGGBLevelsTungsten", kUndefined, 0, 0, 0, "WB_RGGBLevelsTungsten"},
    {0x0211, "WB_RGGBLevelsFluorescentD", kUndefined, 0, 0, 0, "WB_RGGBLevelsFluorescentD"},
    {0x0212, "WB_RGGBLevelsFluorescentN", kUndefined, 0, 0, 0, "WB_RGGBLevelsFluorescentN"},
    {0x0213, "WB_RGGBLevelsFluorescentW", kUndefined, 0, 0, 0, "WB_RGGBLevelsFluorescentW"},
    {0x0214, "WB_RGGBLevelsFlash", kUndefined, 0, 0, 0, "WB_RGGBLevelsFlash"},
    {0x0215, "CameraInfo", kUndefined, 0, 0, 0, "CameraInfo"},
    {0x0216, "BatteryInfo", kUndefined, 0, 0, 0, "BatteryInfo"},
    {0x021f, "AFInfo", kUndefined, 0, 0, 0, "AFInfo"},
    {0x0222, "ColorInfo", kUndefined, 0, 0, 0, "ColorInfo"},
};
// Evaluated by the compiler over the whole Pentax array, so a row that fails it stops the build
// before the table can be used. Only the row array is passed, and its size comes from the
// initializer, so new rows are included without further edits. Passing says nothing about labels
// being unique: ISO maps 9, 200 and 268 all to "200", and PictureMode maps both 131072 and 131073
// to "Program AE". Code that goes from a label back to a number has to expect several matches.
static_assert(AllRowsNamed(kPentaxMNRows));

}  // namespace catalogue
