// The tag registry as the user interface and the exchange formats see it: one object that
// builds the whole catalogue into its own server and answers questions by tag identifier.
#pragma once

#include "imilib/io.h"
#include "imilib/regserver.h"
#include "imilib/tagid.h"
#include "imilib/var.h"
#include "platform/result.h"

#include <cstdint>

namespace IMILib {

class CImiImage;

class CTagsRegistry
{
public:
    // Builds File, Exif, Iptc and Xmp into its server. While it builds, it and its server are
    // the current ones; a build that throws restores what was current before and rethrows.
    CTagsRegistry();
    // When this is the current registry, another live one takes its place (none: null).
    ~CTagsRegistry();

    CTagsRegistry(const CTagsRegistry&) = delete;
    CTagsRegistry& operator=(const CTagsRegistry&) = delete;

    // The current registry; while any registry lives, a live and fully built one.
    static CTagsRegistry* GetInstance();

    // The node of a tag, group or family identifier; null when none.
    CTagsRegNode* GetTagNode(TagId id) const;
    bool IsDisplayableTag(TagId id) const;
    CStringA& GetTagName(CStringA& out, TagId id) const;
    CStringA& GetTagTitle(CStringA& out, TagId id) const;
    CStringA& GetTagDescription(CStringA& out, TagId id) const;
    // 0 unless the identifier is tag level and names a tag node.
    std::uint32_t GetTagType(TagId id) const;
    // The low 16 bits of the tag node's flags; 0 as for GetTagType.
    std::uint32_t GetTagFlags(TagId id) const;
    // The text the property list shows for an item.
    CStringA& GetValueText(CStringA& out, TagId id, CImiVarPtr value) const;
    bool AcceptsTag(TagId id) const { return true; }

    // A new image opened (not loaded) on path, or null when the path is not an existing
    // regular file or the image cannot be opened.
    CImiPtr<CImiImage>& OpenImageFile(CImiPtr<CImiImage>& out, const char* path,
                                      ImiReadExtent extent = ImiReadExtent::WholeFile) const;

private:
    static bool IsRegularFile(const char* path);

    // Held from before the server is built to the end of the build, and from the start of
    // the destruction to after the server's.
    CTagsRegistryChangeLock m_change;
    CTagsRegistryServer m_server;
};

}  // namespace IMILib
