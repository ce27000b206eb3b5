// The image data of a TIFF-based file as its own bytes show them, to tell whether a rewrite kept
// them. Every directory but IFD0 (the next pages of the IFD chain and the SubIFDs at any depth)
// describes an image, and so do IFD0's strips and tiles; the Exif, GPS and interoperability
// directories hold metadata and are not looked at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace IMILib {

// One text per directory in walk order (IFD0, its SubIFDs, IFD1, ...): of IFD0 only its image data,
// of the others every entry but those that hold offsets or byte counts, and a digest of each
// block that the strips, tiles or JPEG interchange format point at. Two files whose image data
// are the same give the same texts, wherever their blocks lie. False when the bytes are no TIFF
// structure that can be walked (an offset outside them, a directory seen twice, more than
// kMaxTiffDirectories directories).
bool DescribeTiffImageData(const std::uint8_t* data, std::size_t size, std::vector<std::string>& out);

constexpr std::size_t kMaxTiffDirectories = 256;

}  // namespace IMILib
