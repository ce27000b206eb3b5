#include "imilib/varfactory.h"

#include "imilib/regserver.h"

namespace IMILib {

// Until the value classes exist, no class can be chosen.
CImiVarPtr CreateVarForTag(TagId id)
{
    return nullptr;
}

CImiVarPtr CreateVarForType(const CImiVarType& type)
{
    return nullptr;
}

}  // namespace IMILib
