#include "imilib/image.h"

#include "catalogue/xmp.h"
#include "imilib/codec/codec.h"
#include "imilib/helpers.h"
#include "imilib/regserver.h"
#include "imilib/results.h"
#include "imilib/tagid.h"
#include "imilib/vardatetime.h"
#include "imilib/varfactory.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <sys/stat.h>

#include <cmath>
#include <unordered_map>
#include <utility>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiImage, CImiRefCounted)

namespace {

constexpr std::uint16_t kGpsGroup = MakeGroupId(kFamilyExif, 3);
constexpr std::uint32_t kIoModeReadOnly = 1;

TagId IdByPath(const char* path)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    return server ? server->GetIdByPath(path) : 0;
}

CImiVarSysDateTime LocalFileTime(const FILETIME& utc)
{
    FILETIME local{};
    if (!FileTimeToLocalFileTime(&utc, &local)) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return CImiVarSysDateTime(invalid);
    }
    return CImiVarSysDateTime(COleDateTime(local));
}

// The exiv2 type that saving gives a value of the family, or false when it writes none.
bool WriteTypeOf(std::uint32_t family, std::uint16_t code, std::uint32_t& type)
{
    if (family == kFamilyExif)
        return TypeToExiv2(code, type);
    switch (code) {
    case kTypeAscii:
        type = kExiv2StringType;
        return true;
    case kTypeIptcDate:
        type = kExiv2DateType;
        return true;
    case kTypeIptcTime:
        type = kExiv2TimeType;
        return true;
    case kTypeUShort:
        type = kExiv2UShortType;
        return true;
    case kTypeUndefined:
        type = kExiv2UndefinedType;
        return true;
    default:
        return false;
    }
}

}  // namespace

TagId MakeXmpTagId(std::uint32_t group, const CStringA& name)
{
    std::uint16_t number = 0;
    if (!catalogue::LookupXmpPropertyNumber(group, name, number))
        return 0;
    return MakeTagId(kFamilyXmp, group, number);
}

CImiImage::CImiImage() : m_file(CStringA()) {}

CImiImage::~CImiImage()
{
    // exiv2's image reads the file object's buffer: it goes first.
    Close();
}

CImiPtr<CImiImage> CImiImage::CreateInstance()
{
    return CImiPtr<CImiImage>(new CImiImage);
}

HRESULT CImiImage::Open(const char* path, ImiReadExtent extent)
{
    // A second open would point the path at another file than the one read.
    if (m_file.IsOpen())
        return IMI_E_ALREADYOPEN;
    m_file.SetPath(path ? path : "");
    HRESULT hr = m_file.Open(kIoModeReadOnly | (extent == ImiReadExtent::Metadata ? kIoModeMetadata : 0));
    if (FAILED(hr))
        return hr;

    struct stat identity {};
    if (::stat(m_file.GetPath().c_str(), &identity) == 0) {
        m_device = identity.st_dev;
        m_inode = identity.st_ino;
    }
    m_file.SetPosition(0);
    const std::uint32_t size = m_file.GetSize();
    std::uint8_t* data = m_file.GetPointer(size, false);
    if (!Exiv2IsSupportedContent(data, size))
        return IMI_E_NOTOPEN;
    return Exiv2OpenImage(data, size, m_image);
}

void CImiImage::Close()
{
    m_image.reset();
    if (m_file.IsOpen())
        m_file.Close();
}

HRESULT CImiImage::DecodeImage(CImiBitmap& out)
{
    if (!m_file.IsOpen() || !m_file.HoldsWholeFile())
        return IMI_E_NOTOPEN;
    m_file.SetPosition(0);
    const std::uint32_t size = m_file.GetSize();
    return SUCCEEDED(IMILib::DecodeImage(m_file.GetPointer(size, false), size, out)) ? S_OK : IMI_E_DECODE;
}

CImiPtr<CImiThumbnail> CImiImage::GetThumbnail() const
{
    DecodeFoundThumbnail();
    return m_thumbnail;
}

void CImiImage::SetThumbnail(const CImiPtr<CImiThumbnail>& thumbnail)
{
    m_foundForm = ImiThumbnailForm::None;
    m_foundBytes.clear();
    m_thumbnail = thumbnail;
    m_thumbnailSet = true;
}

// A thumbnail that does not decode leaves the one held before (none, or one of an earlier load).
void CImiImage::DecodeFoundThumbnail() const
{
    if (m_foundForm == ImiThumbnailForm::None)
        return;
    CImiPtr<CImiThumbnail> thumbnail;
    if (m_foundForm == ImiThumbnailForm::Jpeg)
        thumbnail = CImiThumbnailCompressed::CreateInstance();
    else
        thumbnail = CImiThumbnailUncompressed::CreateInstance();
    if (thumbnail->Decode(m_foundBytes.data(), static_cast<std::uint32_t>(m_foundBytes.size())))
        m_thumbnail = thumbnail;
    m_foundForm = ImiThumbnailForm::None;
    m_foundBytes = {};
}

// ---- Loading ----

HRESULT CImiImage::Load()
{
    if (!m_file.IsOpen() || !m_image)
        return IMI_E_NOTOPEN;
    m_metadata = nullptr;
    m_metadata = CImiMetadata::CreateInstance();
    m_hasExifThumbnail = false;
    m_thumbnailSet = false;
    m_exifSkipped = false;
    m_iptcSkipped = false;
    m_cleared = false;

    CImiMetadata& metadata = *m_metadata;
    AddFileItems(metadata);
    HRESULT hr = Exiv2ReadMetadata(*m_image);
    if (FAILED(hr))
        return hr;

    ImiExiv2RecordList exif;
    hr = Exiv2ReadExif(*m_image, exif);
    if (FAILED(hr))
        return hr;
    if (!exif.records.empty() || exif.unreadable > 0) {
        LoadExif(metadata, exif);
        LoadThumbnail();
        AddAperture(metadata);
    }

    ImiExiv2RecordList iptc;
    hr = Exiv2ReadIptc(*m_image, iptc);
    if (FAILED(hr))
        return hr;
    LoadIptc(metadata, iptc);

    ImiExiv2XmpList xmp;
    hr = Exiv2ReadXmp(*m_image, xmp);
    if (FAILED(hr))
        return hr;
    LoadXmp(metadata, xmp);
    return S_OK;
}

void CImiImage::AddFileItems(CImiMetadata& metadata)
{
    const CStringA& path = m_file.GetPath();
    const CImiVarAscii texts[] = {
        CImiVarAscii(path.c_str(), 0),
        CImiVarAscii(m_file.GetFileName().c_str(), 0),
        CImiVarAscii(m_file.GetFileLocation().c_str(), 0),
        CImiVarAscii(m_file.GetFileExtension().c_str(), 0),
    };
    metadata.AddItemClone(IdByPath("/File/Main/FilePath"), &texts[0]);
    metadata.AddItemClone(IdByPath("/File/Main/FileName"), &texts[1]);
    metadata.AddItemClone(IdByPath("/File/Main/FileLocation"), &texts[2]);
    metadata.AddItemClone(IdByPath("/File/Main/FileExtension"), &texts[3]);

    const CImiVarLong size(1, m_file.GetFileSize());
    metadata.AddItemClone(IdByPath("/File/Main/FileSize"), &size);

    const CImiVarSysDateTime created = LocalFileTime(m_file.GetCreationTime());
    const CImiVarSysDateTime accessed = LocalFileTime(m_file.GetLastAccessTime());
    const CImiVarSysDateTime written = LocalFileTime(m_file.GetLastWriteTime());
    metadata.AddItemClone(IdByPath("/File/Main/DateCreation"), &created);
    metadata.AddItemClone(IdByPath("/File/Main/DateLastAccess"), &accessed);
    metadata.AddItemClone(IdByPath("/File/Main/DateLastWrite"), &written);
}

void CImiImage::LoadExif(CImiMetadata& metadata, const ImiExiv2RecordList& exif)
{
    m_exifSkipped = exif.unreadable > 0;
    for (const ImiExiv2Record& record : exif.records) {
        // A group that the group table lacks has no number to load it under.
        if (record.size == 0 || record.group == 0) {
            m_exifSkipped = true;
            continue;
        }
        const TagId id = MakeTagId(kFamilyExif, record.group, record.tag);
        CImiVarPtr value = CreateVarForTag(id);
        // A datum stored with a component size other than the catalogued type's (a SHORT width
        // under a LONG tag) would be refused or read as half-words by the catalogued class.
        if (value && GetTypeSize(value->GetType().GetCode()) != record.typeSize)
            value = nullptr;
        std::uint16_t code = 0;
        if (!value && TypeFromExiv2(record.type, code))
            value = CreateVarForType(CImiVarType(code));
        if (!value || !value->ReadRaw(exif.DataOf(record), static_cast<int>(record.size),
                                      static_cast<int>(record.count), kLittleEndian)) {
            m_exifSkipped = true;
            continue;
        }
        metadata.AddItem(id, value).SetChanged(0);
    }
}

void CImiImage::LoadThumbnail()
{
    // A thumbnail of an earlier load that nobody asked for is settled first, so that this one
    // replaces it only when it decodes.
    DecodeFoundThumbnail();
    ImiThumbnailForm form = ImiThumbnailForm::None;
    std::vector<std::uint8_t> bytes;
    Exiv2ReadThumbnail(*m_image, form, bytes);
    m_hasExifThumbnail = form != ImiThumbnailForm::None;
    m_foundForm = form;
    m_foundBytes = std::move(bytes);
}

void CImiImage::AddAperture(CImiMetadata& metadata)
{
    const TagId apertureId = IdByPath("/Exif/Photo/Aperture");
    const TagId fNumberId = IdByPath("/Exif/Photo/FNumber");
    if (apertureId == 0 || fNumberId == 0 || metadata.FindItem(apertureId))
        return;
    const POSITION pos = metadata.FindItem(fNumberId);
    if (!pos)
        return;
    const CImiMetadataItem& item = metadata.GetItemAt(pos);
    if (!item.HasValue() || !IsOfClass(item.GetValue().Get(), CImiVarRational::s_classDescriptor))
        return;
    const auto& fNumber = static_cast<const CImiVarRational&>(*item.GetValue());
    if (fNumber.GetCount() < 1)
        return;
    // The APEX value of an F-number below 1 (or of a zero or infinite one) is negative or not a
    // number, which the unsigned fraction cannot hold.
    const double f = RationalToDouble(fNumber.GetAt(0));
    if (!std::isfinite(f) || f < 1.0)
        return;
    ImiRational apex;
    DoubleToRational(apex, 2.0 * LogBase(2.0, f), 1);
    const CImiVarRational aperture(1, apex);
    metadata.AddItemClone(apertureId, &aperture);
}

void CImiImage::LoadIptc(CImiMetadata& metadata, const ImiExiv2RecordList& iptc)
{
    m_iptcSkipped = iptc.unreadable > 0;
    for (const ImiExiv2Record& record : iptc.records) {
        const TagId id = MakeTagId(kFamilyIptc, record.group, record.tag);
        // A dataset that the catalogue lacks is not loaded. One of no bytes is a text's empty
        // value, as saving writes it; skipping it would pair later items with the wrong data.
        CImiVarPtr value = CreateVarForTag(id);
        if (record.size == 0 && value && !IsOfClass(value.Get(), CImiVarAscii::s_classDescriptor))
            value = nullptr;
        static const std::uint8_t kNoBytes = 0;
        const std::uint8_t* data = record.size > 0 ? iptc.DataOf(record) : &kNoBytes;
        if (!value || !value->ReadRaw(data, static_cast<int>(record.size), static_cast<int>(record.count),
                                      kLittleEndian)) {
            m_iptcSkipped = true;
            continue;
        }
        metadata.AddItem(id, value).SetChanged(0);
    }
}

void CImiImage::LoadXmp(CImiMetadata& metadata, const ImiExiv2XmpList& xmp)
{
    for (const ImiExiv2XmpRecord& record : xmp.records) {
        const std::uint32_t group = catalogue::XmpGroupFromPrefix(record.prefix);
        const TagId id = group != 0 ? MakeXmpTagId(group, record.name) : 0;
        CImiVarPtr value = CreateVarForTag(id);
        if (!value)
            value = CImiVarXmpText::CreateInstance();

        if (CImiPtr<CImiVarXmpArray> array = DynamicPtrCast<CImiVarXmpArray>(value)) {
            array->SetItems(record.items);
        } else {
            // The whole text: exiv2's count of an array is its number of items, not of characters.
            const int length = static_cast<int>(record.text.size());
            if (!value->ReadRaw(record.text.data(), length, length, kLittleEndian))
                continue;
        }
        CImiMetadataItem& item = metadata.AddItem(id, value);
        item.SetKeyName(record.name);
        item.SetChanged(0);
    }
}

bool CImiImage::HoldsExifDatum(TagId id) const
{
    ImiExiv2RecordList exif;
    if (!m_image || !IsTagLevelId(id) || GetTagIdFamily(id) != kFamilyExif || FAILED(Exiv2ReadExif(*m_image, exif)))
        return false;
    for (const ImiExiv2Record& record : exif.records) {
        if (record.group == static_cast<std::uint32_t>(GetTagIdGroup(id)) && record.tag == GetTagIdNumber(id))
            return true;
    }
    return false;
}

// ---- Saving ----

bool CImiImage::IsOpenedFile(const char* path) const
{
    struct stat target {};
    return m_file.IsOpen() && ::stat(path, &target) == 0 && target.st_dev == m_device && target.st_ino == m_inode;
}

HRESULT CImiImage::Save(const char* path, ImiSaveFlush flush)
{
    if (!m_image)
        return IMI_E_NOTOPEN;
    // Emptying the opened file before the new image is complete would lose it on any failure.
    if (!path || IsOpenedFile(path))
        return HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);

    CImiStreamFileIo output(path);
    output.SetFlushOnClose(flush == ImiSaveFlush::ToDevice);
    if (const HRESULT hr = output.Open(kIoModeWrite); FAILED(hr))
        return hr;
    return Save(output);
}

HRESULT CImiImage::Save(CImiStreamFileIo& output)
{
    if (!m_image)
        return IMI_E_NOTOPEN;
    HRESULT hr = S_OK;
    if (m_metadata) {
        AddGpsDefaults();
        hr = WriteFamily(kFamilyExif, m_exifSkipped);
        if (SUCCEEDED(hr))
            hr = WriteFamily(kFamilyIptc, m_iptcSkipped);
    }
    if (SUCCEEDED(hr))
        hr = Exiv2WriteMetadata(*m_image);
    if (SUCCEEDED(hr) && m_cleared)
        hr = Exiv2RemoveXmpSegments(*m_image);
    if (SUCCEEDED(hr)) {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        hr = Exiv2GetImageBytes(*m_image, data, size);
        if (SUCCEEDED(hr))
            hr = output.WriteBytes(data, size);
        // exiv2 copies what follows the head of a JPEG unread: it comes from the file itself.
        if (SUCCEEDED(hr))
            hr = m_file.CopyRestTo(output);
    }
    // A failure to close is a failure to write: the data may not have reached the disk.
    const HRESULT closed = output.Close();
    return FAILED(hr) ? hr : closed;
}

HRESULT CImiImage::WriteFamily(std::uint32_t family, bool skippedOnLoad)
{
    const auto filter = static_cast<std::uint16_t>(family);
    if (m_metadata->GetItemCount(filter) == 0) {
        // Data that loading passed over are not in the collection: clearing would lose them.
        if (skippedOnLoad)
            return family == kFamilyExif ? WriteThumbnail() : S_OK;
        return family == kFamilyExif ? Exiv2ClearExif(*m_image) : Exiv2ClearIptc(*m_image);
    }

    std::vector<ImiExiv2Change> changes;
    // The n-th item of a tag is paired with the n-th datum of its key in the file.
    std::unordered_map<TagId, std::uint32_t> ordinals;
    for (POSITION pos = m_metadata->GetFirstItemPosition(filter); pos;
         m_metadata->GetNextItemPosition(pos, filter)) {
        const CImiMetadataItem& item = m_metadata->GetItemAt(pos);
        const TagId id = item.GetTagId();
        const std::uint32_t ordinal = ordinals[id]++;
        if (!item.IsChanged())
            continue;

        ImiExiv2Change change;
        change.group = static_cast<std::uint32_t>(GetTagIdGroup(id));
        change.tag = static_cast<std::uint16_t>(GetTagIdNumber(id));
        change.ordinal = ordinal;
        if (!item.HasValue()) {
            if (id == 0)
                continue;
            change.erase = true;
            changes.push_back(std::move(change));
            continue;
        }

        const CImiVarPtr value = item.GetValue();
        // A text set empty (an import of "") is written as the empty text, which a value of no
        // bytes cannot carry: in Exif its terminator alone, in Iptc a dataset without bytes.
        const bool emptyText = IsOfClass(value.Get(), CImiVarAscii::s_classDescriptor) && value->GetCount() == 0;
        if (!value->IsValid() && !emptyText)
            continue;
        const CTagsRegNodeTag* node = FindCurrentTagById(MakeTagId(family, change.group, change.tag));
        if (!node || (node->GetFlags() & (kTagReadOnly | kTagInternal)) != 0)
            continue;
        if (!WriteTypeOf(family, value->GetType().GetCode(), change.type))
            continue;
        if (emptyText) {
            if (family == kFamilyExif)
                change.bytes.push_back(0);
        } else {
            const int size = value->GetSize();
            if (size <= 0)
                continue;
            change.bytes.resize(static_cast<std::size_t>(size));
            if (!value->WriteRaw(change.bytes.data(), size, kLittleEndian))
                continue;
        }
        changes.push_back(std::move(change));
    }

    if (family == kFamilyIptc)
        return Exiv2ApplyIptcChanges(*m_image, changes);
    const HRESULT hr = Exiv2ApplyExifChanges(*m_image, changes);
    return FAILED(hr) ? hr : WriteThumbnail();
}

HRESULT CImiImage::WriteThumbnail()
{
    // The file's thumbnail stays exactly as stored unless a new one (or none) was set: a
    // thumbnail that did not decode is not erased, an unchanged one not encoded again.
    if (!m_thumbnailSet)
        return S_OK;
    if (!m_thumbnail)
        return Exiv2EraseThumbnail(*m_image);
    std::vector<std::uint8_t> jpeg;
    if (!m_thumbnail->Encode(jpeg))
        return S_OK;
    return Exiv2SetJpegThumbnail(*m_image, jpeg);
}

void CImiImage::AddGpsDefaults()
{
    if (!m_metadata || m_metadata->GetItemCount(kFamilyExif) == 0 || m_metadata->GetItemCount(kGpsGroup) == 0)
        return;
    const TagId versionId = IdByPath("/Exif/Gps/VersionID");
    if (versionId != 0 && !m_metadata->FindItem(versionId)) {
        const std::uint8_t version[] = {2, 2, 0, 0};
        const CImiVarByte value(version, sizeof version);
        m_metadata->AddItemClone(versionId, &value);
    }
    const TagId datumId = IdByPath("/Exif/Gps/MapDatum");
    if (datumId != 0 && !m_metadata->FindItem(datumId)) {
        const CImiVarAscii value("WGS-84", 0);
        m_metadata->AddItemClone(datumId, &value);
    }
}

void CImiImage::ClearMetadata()
{
    if (m_metadata && m_image)
        m_cleared = SUCCEEDED(Exiv2ClearAll(*m_image));
}

// ---- Operations that no command reaches ----

HRESULT CImiImage::CopyExifToXmp()
{
    return m_image ? Exiv2CopyExifToXmp(*m_image) : IMI_E_NOTOPEN;
}

HRESULT CImiImage::CopyXmpToExif()
{
    return m_image ? Exiv2CopyXmpToExif(*m_image) : IMI_E_NOTOPEN;
}

HRESULT CImiImage::CopyIptcToXmp()
{
    return m_image ? Exiv2CopyIptcToXmp(*m_image) : IMI_E_NOTOPEN;
}

HRESULT CImiImage::CopyXmpToIptc()
{
    return m_image ? Exiv2CopyXmpToIptc(*m_image) : IMI_E_NOTOPEN;
}

bool CImiImage::SetFocalLengthIn35mmFilm(double cropFactor)
{
    if (!m_metadata || !(cropFactor > 0.00001))
        return false;
    const TagId focalId = IdByPath("/Exif/Photo/FocalLength");
    const CImiVarPtr focal = focalId != 0 ? m_metadata->GetValue(focalId) : CImiVarPtr();
    if (!focal || !IsOfClass(focal.Get(), CImiVarRational::s_classDescriptor))
        return false;
    const auto& focalLength = static_cast<const CImiVarRational&>(*focal);
    if (focalLength.GetCount() < 1)
        return false;
    // A product that no 32-bit number holds would be written wrapped.
    const double product = RationalToDouble(focalLength.GetAt(0)) * cropFactor;
    if (!std::isfinite(product) || product < 0.0 || product >= 4294967296.0)
        return false;
    const TagId id = IdByPath("/Exif/Photo/FocalLengthIn35mmFilm");
    const CImiVarPtr value = CreateVarForTag(id);
    if (!value)
        return false;
    value->SetUInt(static_cast<std::uint32_t>(product), 0);
    m_metadata->SetValue(id, value);
    return true;
}

}  // namespace IMILib
