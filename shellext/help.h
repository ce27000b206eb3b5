// The help of the property page: the help file "VarnolixPro.chm" in the folder that the value
// "PathToInstallFolder" under HKEY_LOCAL_MACHINE "SOFTWARE\Ostrevan\Varnolix Pro" names.
#pragma once

#include "platform/product.h"
#include "platform/wintypes.h"

inline constexpr const char* kHelpKey = kProductKey;
inline constexpr const char* kHelpFolderValue = "PathToInstallFolder";
inline constexpr const char* kHelpFileName = "VarnolixPro.chm";
inline constexpr const char* kHelpMissingMessage = "VarnolixPro.chm not found!";

// Opens the help viewer on the file's index. When the folder value cannot be read or no viewer
// comes up, shows "VarnolixPro.chm not found!". FALSE (and nothing shown) when the key is missing.
BOOL ShowHelpFile();
