/*
 * Holds the module's resources as static data and lists them in one table of type, id, address and
 * size. The registration scripts are trees of constant arrays, declared leaf first because a
 * parent key refers to its array of children. The menu bitmap and icon images are computed at
 * compile time: PictureInk picks a colour for a point, and MakePictureDib lays those colours out
 * as a bitmap. The Find functions go the other way, from an id back to a typed object, and check
 * the size before they cast.
 */
#include "shellext/resources.h"

#include "shellext/guids.h"
#include "shellext/uires.h"

#include <array>

namespace resources {

namespace {

// ---- Registration scripts ---------------------------------------------------------------------
// %CLSID%, %LIBID% and %IID% are the braced identifiers, %MODULE% the module's full path and
// %MODULEFOLDER% its folder; the module puts them in as values when it runs a script.

constexpr RegScriptKey kProgIdKeys[] = {{"CLSID", RegKeyMarker::None, "%CLSID%"}};
// CurVer leads from the version-independent name to the current versioned one, so it must name the
// same ProgID as the first key of kScript102.
constexpr RegScriptKey kVersionIndependentKeys[] = {
    {"CLSID", RegKeyMarker::None, "%CLSID%"},
    {"CurVer", RegKeyMarker::None, "Varnolix.VarnolixShlExt.1"},
};

// Apartment keeps direct calls to an object on the thread of the single-threaded apartment that
// created it.
constexpr RegScriptValue kInprocValues[] = {RegStringValue("ThreadingModel", "Apartment")};
// The fields run name, marker, default value, named values, subkeys. InprocServer32 thus has the
// module path as its default value and ThreadingModel as a named value beside it.
constexpr RegScriptKey kClassKeys[] = {
    {"ProgID", RegKeyMarker::None, "Varnolix.VarnolixShlExt.1"},
    {"VersionIndependentProgID", RegKeyMarker::None, "Varnolix.VarnolixShlExt"},
    {"Programmable", RegKeyMarker::ForceRemove},
    {"InprocServer32", RegKeyMarker::None, "%MODULE%", kInprocValues},
    {"TypeLib", RegKeyMarker::None, "%LIBID%"},
};
// ForceRemove, as in ATL registrar scripts, clears the key before it is written, so nothing stale
// from an earlier registration stays below it.
constexpr RegScriptKey kClsidKeys[] = {
    {"%CLSID%", RegKeyMarker::ForceRemove, "VarnolixShlExt Class", {}, kClassKeys},
};

// The shell accepts the class identifier as the name of a handler's key, so the entry needs no
// default value.
constexpr RegScriptKey kHandlerEntry[] = {{"%CLSID%"}};
constexpr RegScriptKey kShellExKeys[] = {
    {"PropertySheetHandlers", RegKeyMarker::NoRemove, nullptr, {}, kHandlerEntry},
    {"ContextMenuHandlers", RegKeyMarker::NoRemove, nullptr, {}, kHandlerEntry},
};
constexpr RegScriptKey kAllFilesKeys[] = {{"ShellEx", RegKeyMarker::NoRemove, nullptr, {}, kShellExKeys}};

// CLSID and * are shared with other software, hence NoRemove: unregistering must take out this
// class's entries below them and leave the keys themselves.
constexpr RegScriptKey kScript102[] = {
    {"Varnolix.VarnolixShlExt.1", RegKeyMarker::None, "VarnolixShlExt Class", {}, kProgIdKeys},
    {"Varnolix.VarnolixShlExt", RegKeyMarker::None, "VarnolixShlExt Class", {}, kVersionIndependentKeys},
    {"CLSID", RegKeyMarker::NoRemove, nullptr, {}, kClsidKeys},
    {"*", RegKeyMarker::NoRemove, nullptr, {}, kAllFilesKeys},
};

constexpr RegScriptValue kAppIdValues[] = {RegStringValue("AppID", "%APPID%")};
constexpr RegScriptKey kAppIdKeys[] = {
    {"%APPID%", RegKeyMarker::None, "VarnolixPro"},
    {"varnolixpro.DLL", RegKeyMarker::None, nullptr, kAppIdValues},
};
constexpr RegScriptKey kScript101[] = {{"AppID", RegKeyMarker::NoRemove, nullptr, {}, kAppIdKeys}};

// What the system's type-library registration writes for a library with one dual interface.
constexpr RegScriptKey kLocaleKeys[] = {{"win64", RegKeyMarker::None, "%MODULE%"}};
// 409 is the locale in hexadecimal without a prefix. It must agree with the 0x409 in kTypeLibrary,
// as the key 1.0 must with the version 1, 0 there.
constexpr RegScriptKey kVersionKeys[] = {
    {"409", RegKeyMarker::None, nullptr, {}, kLocaleKeys},
    {"FLAGS", RegKeyMarker::None, "0"},
    {"HELPDIR", RegKeyMarker::None, "%MODULEFOLDER%"},
};
constexpr RegScriptKey kLibraryKeys[] = {{"1.0", RegKeyMarker::None, "Varnolix 1.0 Type Library", {}, kVersionKeys}};
constexpr RegScriptKey kTypeLibKeys[] = {{"%LIBID%", RegKeyMarker::None, nullptr, {}, kLibraryKeys}};

// The automation marshaller, which serves every dual interface.
#define VARNOLIX_OLEAUT_PROXY "{00020424-0000-0000-C000-000000000046}"
// Automation uses this version with the LIBID to find the library that describes the interface, so
// it must match the 1.0 key under TypeLib.
constexpr RegScriptValue kInterfaceTypeLibValues[] = {RegStringValue("Version", "1.0")};
constexpr RegScriptKey kDualInterfaceKeys[] = {
    {"ProxyStubClsid", RegKeyMarker::None, VARNOLIX_OLEAUT_PROXY},
    {"ProxyStubClsid32", RegKeyMarker::None, VARNOLIX_OLEAUT_PROXY},
    {"TypeLib", RegKeyMarker::None, "%LIBID%", kInterfaceTypeLibValues},
};
#undef VARNOLIX_OLEAUT_PROXY
constexpr RegScriptKey kInterfaceKeys[] = {{"%IID%", RegKeyMarker::None, "IVarnolixShlExt", {}, kDualInterfaceKeys}};

constexpr RegScriptKey kTypeLibRegistration[] = {
    {"TypeLib", RegKeyMarker::NoRemove, nullptr, {}, kTypeLibKeys},
    {"Interface", RegKeyMarker::NoRemove, nullptr, {}, kInterfaceKeys},
};

// Both hold spans over the arrays above, not copies; the arrays have static storage, so the spans
// stay valid.
constexpr RegistryScriptResource kRegistry101{kScript101};
constexpr RegistryScriptResource kRegistry102{kScript102};

constexpr TypeLibraryResource kTypeLibrary{
    &LIBID_VarnolixLib, 1, 0, 0x409, "VarnolixLib", "Varnolix 1.0 Type Library", "IVarnolixShlExt",
    &IID_IVarnolixShlExt, kTypeLibRegistration,
};

// ---- Bitmaps ----------------------------------------------------------------------------------
// A small picture (a frame round sky, sun and a hill) drawn into device-independent bitmaps of
// the sizes and depths the menu and the page's icon need.

struct Colour
{
    std::uint8_t r, g, b;
};
// The values index kPalette and are also written as the pixels of the 8-bit bitmaps, so the order
// here and in kPalette must stay the same.
enum Ink : std::uint8_t { kBackground, kFrame, kSky, kSun, kHill };
constexpr Colour kPalette[] = {
    {0xFF, 0xFF, 0xFF}, {0x40, 0x40, 0x48}, {0x7C, 0xB8, 0xF0}, {0xF8, 0xD0, 0x30}, {0x38, 0x98, 0x40},
};

// The tests go from the outside in and the first match wins. For size 16, last is 15: rows and
// columns 0 and 15 are background, then 1 and 14 are frame.
constexpr Ink PictureInk(int x, int y, int size)
{
    // y counts from the top; the picture fills the square but for a one-pixel margin.
    const int last = size - 1;
    if (x == 0 || y == 0 || x == last || y == last)
        return kBackground;
    if (x == 1 || y == 1 || x == last - 1 || y == last - 1)
        return kFrame;
    // Integer division sets the scale: size 16 puts the sun's centre at (10, 5) with radius 2,
    // size 32 at (21, 10) with radius 5.
    const int sunX = size * 2 / 3;
    const int sunY = size / 3;
    const int radius = size / 6;
    if ((x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) <= radius * radius)
        return kSun;
    // A smaller y is higher up, so subtracting more towards the middle raises a peak. For size 16
    // the base is 10: x = 2 gives 10, x = 7 and x = 8 give 8, and x = 13 gives 9.
    const int horizon = size * 2 / 3 - (x < size / 2 ? x / 3 : (size - x) / 3);
    return y >= horizon ? kHill : kSky;
}

// Bitmap headers are little-endian; shifting the bytes out gives that order on any host and works
// in constant evaluation. The value 40 in four bytes becomes 28 00 00 00 in hexadecimal.
constexpr void PutLittle(std::uint8_t* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <int Size, int BitsPerPixel>
struct Dib
{
    // 8 bits give a table of 256 colours; 32 bits store the colour in the pixel and have no table.
    static constexpr int kColours = BitsPerPixel <= 8 ? 1 << BitsPerPixel : 0;
    // Rows are padded to a multiple of four bytes: 16 pixels of 8 bits are 128 bits, (128 + 31) /
    // 32 = 4 units, so 16 bytes.
    static constexpr int kStride = (Size * BitsPerPixel + 31) / 32 * 4;
    // Header, table and rows: 16 x 16 at 8 bits takes 40 + 1024 + 256 = 1320 bytes, 32 x 32 at 32
    // bits takes 40 + 0 + 4096 = 4136.
    static constexpr std::size_t kBytes = 40 + kColours * 4 + static_cast<std::size_t>(kStride) * Size;
};

// BITMAPINFOHEADER, colour table, rows bottom up, as a bitmap resource holds them.
template <int Size, int BitsPerPixel>
constexpr std::array<std::uint8_t, Dib<Size, BitsPerPixel>::kBytes> MakePictureDib()
{
    using Layout = Dib<Size, BitsPerPixel>;
    // Zero filling matters: the header fields not set below then mean no compression and a
    // full-size colour table, and the table's unused entries are black.
    std::array<std::uint8_t, Layout::kBytes> bytes{};
    std::uint8_t* header = bytes.data();
    PutLittle(header, 40, 4);
    PutLittle(header + 4, Size, 4);
    // A positive height declares the rows bottom up, which the flipped y in the pixel loop relies
    // on.
    PutLittle(header + 8, Size, 4);
    PutLittle(header + 12, 1, 2);
    PutLittle(header + 14, BitsPerPixel, 2);
    PutLittle(header + 20, static_cast<std::uint32_t>(Layout::kStride * Size), 4);
    std::uint8_t* table = header + 40;
    // Entries are blue, green, red and a zero byte. At 8 bits the five palette colours fill the
    // first of 256 entries; at 32 bits kColours is 0 and the loop does not run.
    for (std::size_t i = 0; i < std::size(kPalette) && static_cast<int>(i) < Layout::kColours; ++i) {
        table[4 * i] = kPalette[i].b;
        table[4 * i + 1] = kPalette[i].g;
        table[4 * i + 2] = kPalette[i].r;
    }
    std::uint8_t* pixels = table + Layout::kColours * 4;
    for (int row = 0; row < Size; ++row) {
        std::uint8_t* line = pixels + static_cast<std::size_t>(row) * Layout::kStride;
        for (int x = 0; x < Size; ++x) {
            // Row 0 in memory is the bottom of the picture: for size 16 it asks for y = 15.
            const Ink ink = PictureInk(x, Size - 1 - row, Size);
            // The other branch writes four bytes a pixel, so the template suits depths of 8 and 32
            // bits; another depth would not match the stride.
            if constexpr (BitsPerPixel == 8) {
                line[x] = ink;
            } else {
                const Colour c = kPalette[ink];
                line[4 * x] = c.b;
                line[4 * x + 1] = c.g;
                line[4 * x + 2] = c.r;
                // The alpha byte makes the margin transparent and the rest opaque. The 8-bit
                // versions have no alpha, so their margin is white.
                line[4 * x + 3] = ink == kBackground ? 0x00 : 0xFF;
            }
        }
    }
    return bytes;
}

constexpr auto kMenuBitmap = MakePictureDib<16, 8>();
constexpr auto kIcon32Colour = MakePictureDib<32, 32>();
constexpr auto kIcon32Palette = MakePictureDib<32, 8>();
constexpr auto kIcon16Colour = MakePictureDib<16, 32>();
constexpr auto kIcon16Palette = MakePictureDib<16, 8>();

// The width, height and depth repeat the template arguments of each bitmap and must be changed
// together with them.
constexpr IconImage kIconImages[] = {
    {32, 32, 32, kIcon32Colour},
    {32, 32, 8, kIcon32Palette},
    {16, 16, 32, kIcon16Colour},
    {16, 16, 8, kIcon16Palette},
};
constexpr IconResource kPageIcon{kIconImages};

// Stores the address of data, so the object must outlive the table. The size is that of the object
// itself, not of what its spans point to, and the Find functions compare against it.
template <class T>
ModuleResource ResourceOf(const char* type, UINT id, const T& data)
{
    return {type, id, &data, sizeof data};
}

}  // namespace

std::span<const ModuleResource> ModuleResources()
{
    // The bitmap and the icon share the id 201 and are told apart by their type. The table is
    // static, so the returned span stays valid after the call.
    static const ModuleResource table[] = {
        {RT_BITMAP, IDB_MENU, kMenuBitmap.data(), kMenuBitmap.size()},
        ResourceOf(RT_ICON, IDI_VARNOLIX, kPageIcon),
        ResourceOf(RT_REGISTRY, IDR_VARNOLIX, kRegistry101),
        ResourceOf(RT_REGISTRY, IDR_VARNOLIXSHLEXT, kRegistry102),
        ResourceOf(RT_TYPELIB, IDTL_VARNOLIX, kTypeLibrary),
        ResourceOf(RT_DIALOG, uires::IDD_PROPPAGE, uires::PropPageTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_MAINDLG, uires::MainDlgTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITMETADATA, uires::EditMetadataTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITMETA_GENERAL, uires::EditGeneralPageTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITMETA_GPS, uires::EditGpsPageTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITMETA_IPTC_GENERAL, uires::EditIptcGeneralPageTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITMETA_IPTC_IMAGE, uires::EditIptcImagePageTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITDATETIME, uires::EditDateTimeTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_EDITGPSCOORD, uires::EditGpsCoordTemplate()),
        ResourceOf(RT_DIALOG, uires::IDD_SETTINGS, uires::SettingsPageTemplate()),
    };
    return table;
}

const RegistryScriptResource& VarnolixShlExtScript()
{
    return kRegistry102;
}

const TypeLibraryResource& TypeLibrary()
{
    return kTypeLibrary;
}

const IconResource& PageIcon()
{
    return kPageIcon;
}

// Null means either no such resource or one whose size differs from the structure, which keeps the
// cast from reading past a smaller object.
const RegistryScriptResource* FindRegistryScript(HINSTANCE module, UINT id)
{
    const ModuleResource* resource = FindModuleResource(module, RT_REGISTRY, id);
    return resource && resource->size == sizeof(RegistryScriptResource)
               ? static_cast<const RegistryScriptResource*>(resource->data)
               : nullptr;
}

const TypeLibraryResource* FindTypeLibrary(HINSTANCE module, UINT id)
{
    const ModuleResource* resource = FindModuleResource(module, RT_TYPELIB, id);
    return resource && resource->size == sizeof(TypeLibraryResource)
               ? static_cast<const TypeLibraryResource*>(resource->data)
               : nullptr;
}

}  // namespace resources
