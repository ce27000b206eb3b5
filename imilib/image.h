// One image file opened for metadata work: the file read into a private buffer, exiv2's image
// over those bytes, the metadata collection loaded from it and its EXIF thumbnail. Saving writes
// the changed Exif and Iptc items into a new file; the opened file is never changed.
#pragma once

#include "imilib/exiv2adapter.h"
#include "imilib/io.h"
#include "imilib/metadata.h"
#include "imilib/refcounted.h"
#include "imilib/tagid.h"
#include "imilib/thumbnail.h"
#include "platform/result.h"

#include <cstdint>
#include <vector>

#include <sys/types.h>

namespace IMILib {

class CImiBitmap;

// The identifier of an Xmp property of schema group (1 to 16): MakeTagId(kFamilyXmp, group, its
// number in the group's property-name map); 0 when the group has no map.
TagId MakeXmpTagId(std::uint32_t group, const CStringA& name);

// The most memory that an image holds for a file of fileSize bytes: its bytes (fewer when only
// the metadata is read) and, once it is saved, exiv2's new image of about the same size.
constexpr std::uint64_t ImageMemoryBound(std::uint64_t fileSize, bool saved)
{
    return saved ? 2 * fileSize : fileSize;
}

// Whether CImiImage::Save flushes the new file to the device before it returns; a caller that
// flushes it itself (the write-back, after setting its owner and mode) spares the second flush.
enum class ImiSaveFlush {
    ToDevice,
    ByCaller,
};

class CImiImage final : public CImiRefCounted
{
    IMI_DECLARE_CLASS()

public:
    CImiImage();
    ~CImiImage() override;

    CImiImage(const CImiImage&) = delete;
    CImiImage& operator=(const CImiImage&) = delete;

    // An image with an empty path and nothing open.
    static CImiPtr<CImiImage> CreateInstance();

    // Reads the file at path (a bare name is taken from the current folder) into the file
    // object's buffer and opens exiv2's image over it. The file object's code when the file cannot
    // be read (anything but a non-empty regular file, or one that changes while it is read);
    // IMI_E_NOTOPEN when exiv2 cannot open the bytes or finds in them a type of no supported
    // extension (Exiv2IsSupportedContent), IMI_E_NOIMAGE when it finds no image. The
    // file object stays open after an exiv2 failure until Close or destruction.
    HRESULT Open(const char* path, ImiReadExtent extent = ImiReadExtent::WholeFile);
    // A new collection: the eight file items, the Exif items, the thumbnail, the aperture made
    // from the F-number, the Iptc items and the Xmp items. IMI_E_NOTOPEN before a successful
    // Open; IMI_E_READMETADATA when exiv2 cannot read the metadata (the file items stay).
    HRESULT Load();
    void Close();
    // The whole file decoded; IMI_E_NOTOPEN when it is not open or not read whole, IMI_E_DECODE
    // when it cannot be.
    HRESULT DecodeImage(CImiBitmap& out);

    CImiPtr<CImiMetadata> GetMetadata() const { return m_metadata; }
    // Null detaches the metadata, so that a save writes the image as exiv2 holds it.
    void SetMetadata(const CImiPtr<CImiMetadata>& metadata) { m_metadata = metadata; }
    // The thumbnail that loading found is decoded when it is first asked for: null when it does
    // not decode, or when there is none.
    CImiPtr<CImiThumbnail> GetThumbnail() const;
    // A thumbnail set here (null included) replaces the file's thumbnail on the next save.
    void SetThumbnail(const CImiPtr<CImiThumbnail>& thumbnail);
    // Whether the Exif data of the last Load held a thumbnail, whether it decoded or not.
    bool HasExifThumbnail() const { return m_hasExifThumbnail; }
    // Whether exiv2's Exif data holds a datum of the Exif tag id, also one that loading could
    // not read into the collection (a blank date); false without an open image.
    bool HoldsExifDatum(TagId id) const;

    // The opened file: its path, name, folder, extension and times.
    const CImiMemFileIo& GetFile() const { return m_file; }

    // Writes the image with its changed Exif and Iptc items, deletion marks and a thumbnail set
    // since loading into a new file at path (created, or emptied). The file's code when it cannot
    // be made; HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) for the opened file itself under any
    // name (emptying it would destroy the image being written); IMI_E_NOTOPEN without an open image; IMI_E_WRITEUNSUPPORTED when exiv2 cannot write this
    // image type, IMI_E_METADATATOOLARGE when the new image would lack Exif data that it should
    // hold (a block over its format's limit) and IMI_E_WRITEMETADATA when exiv2 fails otherwise
    // (the new file then stays empty); else the result of writing and closing the new file. Of a
    // file read for its metadata, the rest comes from the opened file, and the save fails with
    // HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) when that is no longer as it was read.
    // ImiSaveFlush::ByCaller leaves flushing the new file to the device to the caller.
    HRESULT Save(const char* path, ImiSaveFlush flush = ImiSaveFlush::ToDevice);
    // The same into a file already open for writing (the write-back's temporary file, written
    // through the descriptor that made it), closed at the end.
    HRESULT Save(CImiStreamFileIo& output);
    // The GPS version and map datum, added when the metadata has GPS items but lacks them.
    void AddGpsDefaults();
    // Clears exiv2's Exif, Iptc and Xmp data when metadata is attached; the collection stays. The
    // next save also drops the XMP segments that exiv2 leaves in a JPEG. Of a TIFF-based file
    // the image data stay: its other pages and SubIFDs, and IFD0's structure tags.
    void ClearMetadata();

    // exiv2's conversions between the families, on the image as exiv2 holds it (the collection
    // is not reloaded). IMI_E_NOTOPEN without an open image.
    HRESULT CopyExifToXmp();
    HRESULT CopyXmpToExif();
    HRESULT CopyIptcToXmp();
    HRESULT CopyXmpToIptc();
    // The 35-mm focal length from the focal length and the crop factor; false when either is
    // missing or the product is no number a ulong can hold.
    bool SetFocalLengthIn35mmFilm(double cropFactor);

private:
    void AddFileItems(CImiMetadata& metadata);
    void LoadExif(CImiMetadata& metadata, const ImiExiv2RecordList& exif);
    void LoadThumbnail();
    void AddAperture(CImiMetadata& metadata);
    void LoadIptc(CImiMetadata& metadata, const ImiExiv2RecordList& iptc);
    void LoadXmp(CImiMetadata& metadata, const ImiExiv2XmpList& xmp);
    void DecodeFoundThumbnail() const;
    bool IsOpenedFile(const char* path) const;
    HRESULT WriteFamily(std::uint32_t family, bool skippedOnLoad);
    HRESULT WriteThumbnail();

    CImiMemFileIo m_file;
    CImiPtr<CImiMetadata> m_metadata;
    mutable CImiPtr<CImiThumbnail> m_thumbnail;
    CImiExiv2ImagePtr m_image;

    // The bytes of the thumbnail that loading found and that nobody has asked for yet: most
    // commands never look at it, and decoding it costs as much as reading the metadata.
    mutable ImiThumbnailForm m_foundForm = ImiThumbnailForm::None;
    mutable std::vector<std::uint8_t> m_foundBytes;

    // What the last Load found beyond the collection.
    bool m_hasExifThumbnail = false;
    bool m_thumbnailSet = false;
    bool m_exifSkipped = false;
    bool m_iptcSkipped = false;
    bool m_cleared = false;
    // The opened file, to refuse saving onto it.
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

}  // namespace IMILib
