// The identifiers of the module's class, its type library and its dual interface. They are fixed:
// the registry and every shell that registered the module know the class by them.
#pragma once

#include "platform/com.h"

inline constexpr CLSID CLSID_VarnolixShlExt = MakeGuid("{63C7FF99-3BE0-4A9C-98B9-7363581A5DD6}");
inline constexpr GUID LIBID_VarnolixLib = MakeGuid("{04F6E8AC-05B5-4539-BB2B-4C22BEECEA5D}");
inline constexpr IID IID_IVarnolixShlExt = MakeGuid("{E19D7BCB-DB93-45F1-99BA-5F5863E6BC4C}");
