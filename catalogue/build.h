// The four catalogue builders. Each fills the current server (CTagsRegistryServer::GetInstance)
// with one family; the registry object runs them in the order File, Exif, Iptc, Xmp.
#pragma once

namespace catalogue {

void BuildFileTags();
void BuildExifTags();
void BuildIptcTags();
void BuildXmpTags();

}  // namespace catalogue
