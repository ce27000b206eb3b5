/*
 * Tells classes apart by the addresses of their descriptors, not by name: IsOfClass accepts the
 * exact class only, while IsKindOfClass follows the base links up to the root's null.
 */
#include "imilib/refcounted.h"

namespace IMILib {

const CImiClassDescriptor CImiRefCounted::s_classDescriptor{"IMILib::CImiRefCounted", nullptr};

bool IsOfClass(const CImiRefCounted* object, const CImiClassDescriptor& descriptor)
{
    return object->GetClassDescriptor() == &descriptor;
}

bool IsKindOfClass(const CImiRefCounted* object, const CImiClassDescriptor& descriptor)
{
    for (const CImiClassDescriptor* d = object->GetClassDescriptor(); d; d = d->base) {
        if (d == &descriptor)
            return true;
    }
    return false;
}

}  // namespace IMILib
