// What a TIFF holds directory by directory, read two ways: the bytes of every entry and of the
// image data it points at (a small IFD walker of its own), and each directory's pixels as libtiff
// decodes them, with every warning and error libtiff gives on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// One directory in a printable form: its name ("IFD0", "IFD0/SubIFD1", "IFD1", ...) and a line per
// entry, "tag type count value-bytes" in hexadecimal. The entries that hold offsets (strips,
// tiles, SubIFDs, a JPEG interchange format, the Exif, GPS and interoperability pointers) show
// the bytes they point at instead, so that a directory moved whole compares equal.
struct TiffDirectoryText
{
    std::string name;
    std::string entries;
};

// The IFD chain and every SubIFD, each after the directory that points at it; the test fails on
// a TIFF whose structure cannot be walked.
std::vector<TiffDirectoryText> ReadTiffDirectoryTexts(const std::vector<std::uint8_t>& file);

struct TiffDecodedDirectory
{
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> rgba;  // libtiff's RGBA image, empty when it does not decode
};

struct TiffDecoding
{
    std::vector<TiffDecodedDirectory> directories;  // in the order above
    std::vector<std::string> messages;              // libtiff's warnings and errors
};

TiffDecoding DecodeTiffDirectories(const std::vector<std::uint8_t>& file);

}  // namespace TestSupport
