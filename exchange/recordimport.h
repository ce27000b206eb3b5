// The one way the XML, text and workbook imports apply a document to an image. Each document
// reads its own records (a tag path and a value text); the pipeline then
//   filters them: only Exif and Iptc tags that are neither read-only nor internal, of a group
//     that the image takes, are set (XMP is never written back, so its records set nothing);
//   applies them to a working copy of the image's collection, pairing the k-th record of a tag
//     with the k-th item of that tag (CRecordPairing);
//   and decides what changed by the copy's changed flags alone, merging those items back.
// One document in any of the three forms thus makes the same changes.
#pragma once

#include "imilib/metadata.h"
#include "imilib/regnode.h"
#include "imilib/tagid.h"
#include "imilib/var.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace IMILib {

class CImiImage;

// One record of a document: the tag's path and the value text as the document holds it.
struct ImportRecord
{
    CStringA path;
    CStringA text;
};

// Pairs the records of each tag with the items of that tag in one collection, in order: the
// k-th record of a tag goes to the k-th item, so a repeatable tag (IPTC keywords) keeps each of
// its values instead of collapsing to one. Records beyond a repeatable tag's items add new
// ones; any other tag keeps a single item, which a further record sets again.
//
// A maker note belongs to one maker and is read by the Make beside it, so a record is passed
// over, like one of an unknown path, when it would put into the image another maker's maker
// note: a tag of a maker-note group whose maker note (catalogue::MakerNote) has no datum among
// the collection's items, or a Make other than the one the image holds when it has a maker note.
class CRecordPairing
{
public:
    // Takes the maker notes from the items that metadata holds now, before any record.
    explicit CRecordPairing(CImiMetadata& metadata);

    // Takes the next record of id: its text parsed into the paired item (changed flag set), or
    // into a new item. False, with nothing changed, when the paired item holds the record's value
    // already (the text that FormatValue gives for it, or one that parses to the same value), when
    // the text does not parse (the record still uses up its item in both cases) or the record is
    // passed over for the maker note's sake. parsedText, when given, is parsed in place of text
    // (text re-encoded for the image), text still telling an item that holds it as it stands.
    bool Apply(CTagsRegNodeTag& node, TagId id, const CStringA& text, const CStringA* parsedText = nullptr);

private:
    struct Cursor
    {
        POSITION last = nullptr;   // the item of the tag's previous record
        bool beyondItems = false;  // every item that the tag had has had its record
    };

    // Whether a record of id suits the maker note that the collection holds.
    bool FitsMakerNote(TagId id) const;
    bool KeepsMake(TagId id, const CImiVar& parsed) const;

    CImiMetadata& m_metadata;
    std::unordered_map<TagId, Cursor> m_cursors;
    std::uint32_t m_makerNotes = 0;  // one bit per catalogue::MakerNote with a datum in the collection
    bool m_hasMakerNote = false;     // a maker-note datum, decoded or not
    CImiVarPtr m_make;               // the image's Make, null when it has none
};

// Parses text into a new value for a tag whose item holds current (null when it holds none).
// When loading read the datum in its own type rather than the tag's (a SHORT ImageWidth under
// a LONG tag), the text is parsed into that type, so that saving writes the file's type back;
// otherwise the node parses it (its parse hook, else a value of the tag's class).
bool ParseRecordValue(CTagsRegNodeTag& node, const CImiVarPtr& current, const CStringA& text, CImiVarPtr& out);

// The records of one document applied to one collection (the working copy of an import).
class CRecordImport
{
public:
    // The item text of a record's text for tag id, read when the record applies; false passes
    // the record over. Without one the text is the item's text as it stands.
    using TextConversion = std::function<bool(TagId id, const CStringA& text, CStringA& out)>;

    // image: the image whose collection metadata is a copy of (null: none known).
    CRecordImport(CImiMetadata& metadata, const CImiImage* image);

    // The node of path when an import may set its tag, with the tag's id; null otherwise.
    CTagsRegNodeTag* Accept(const CStringA& path, TagId& id) const;

    // Applies the records in order, those that Accept refuses passed over; the document's IPTC
    // CodedCharacterSet (1:90) comes first, since it says how the IPTC texts are written. When it
    // makes an image that did not declare UTF-8 declare it, the image's IPTC texts are converted
    // (DeclareUtf8Iptc); one that would take UTF-8 away from an image that declares it is passed
    // over. Into an image that declares UTF-8, an IPTC text that is not UTF-8 is taken as
    // Windows-1252 and converted.
    void ApplyAll(const std::vector<ImportRecord>& records, const TextConversion& convert = {});

    // Whether the collection's IPTC texts are UTF-8 (1:90 is ESC % G).
    bool IptcIsUtf8() const { return m_utf8Iptc; }

    // Makes the collection declare UTF-8 for its IPTC texts, for a text that Windows-1252 cannot
    // hold: 1:90 set to ESC % G, and every IPTC text that it holds converted from Windows-1252.
    void DeclareUtf8Iptc();

private:
    // Whether records of the tag's group may go into this image.
    bool AcceptsGroup(TagId id) const;
    void Apply(const ImportRecord& record, const TextConversion& convert);
    bool KeepsUtf8(CTagsRegNodeTag& node, const CStringA& text) const;
    void ConvertIptcTextsToUtf8();

    CImiMetadata& m_metadata;
    const CImiImage* m_image;
    CRecordPairing m_pairing;
    bool m_utf8Iptc;
};

// Puts into target what an import set in source, a copy of target whose first items are
// target's own in the same order: each changed item into the item at its place (so the k-th
// value of a repeatable tag goes back to the k-th item), then the items that the import added.
void MergeByPosition(CImiMetadata& target, const CImiMetadata& source);

// Runs fill on a copy of the image's collection whose changed flags are all clear, then merges
// the items that it set back into the image's collection. S_OK when it set an item; S_FALSE when
// it set none, the collection left as it was, so that nothing needs writing back;
// IMI_E_NOMETADATA when the image has no collection.
HRESULT ImportIntoImage(CImiImage* image, const std::function<void(CImiMetadata& working)>& fill);

}  // namespace IMILib
