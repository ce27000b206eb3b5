#include "platform/switches.h"

#include "platform/regstore.h"

#include <string>

DWORD ReadSwitch(int index)
{
    if (index < 0 || index >= kSwitchCount)
        return 0;
    const std::string name = "Switch" + std::to_string(index);
    return RegReadDword(HKEY_CURRENT_USER, kSwitchesKey, name.c_str()).value_or(0);
}

void ReadSwitchBlock(std::int32_t (&block)[kSwitchCount])
{
    for (int i = 0; i < kSwitchCount; ++i)
        block[i] = static_cast<std::int32_t>(ReadSwitch(i));
}
