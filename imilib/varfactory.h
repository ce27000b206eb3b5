// The two factories that choose the class of a new value: by the registry's tag node, or by a
// bare type code.
#pragma once

#include "imilib/tagid.h"
#include "imilib/var.h"

namespace IMILib {

// A new value for a tag of the current registry, of the class its type and identifier select,
// with the tag's minimum count of components; null when the identifier is not tag level, there
// is no current registry, or it holds no tag node for the identifier.
CImiVarPtr CreateVarForTag(TagId id);

// An empty value of the type's plain class (never one of the special EXIF classes); null for a
// code without a class.
CImiVarPtr CreateVarForType(const CImiVarType& type);

}  // namespace IMILib
