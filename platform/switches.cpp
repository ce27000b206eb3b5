/*
 * Reads numbered DWORD switches from the registry, singly or as a block. The FromStore functions
 * do the work and report ERROR_BADDB; the plain ones call them and drop that status.
 */
#include "platform/switches.h"

#include "platform/regstore.h"

#include <string>

LONG ReadSwitchFromStore(int index, DWORD& value)
{
    value = 0;
    if (index < 0 || index >= kSwitchCount)
        return ERROR_SUCCESS;
    HKEY key = nullptr;
    if (const LONG status = RegOpenKeyExA(HKEY_CURRENT_USER, kSwitchesKey, 0, KEY_QUERY_VALUE, &key))
        return status == ERROR_BADDB ? status : ERROR_SUCCESS;
    const std::string name = "Switch" + std::to_string(index);
    DWORD type = REG_NONE;
    DWORD number = 0;
    DWORD size = sizeof number;
    const LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    RegCloseKey(key);
    if (status == ERROR_BADDB)
        return status;
    // A value longer than the four bytes offered fails the query, so it leaves the switch 0 just
    // as a wrong type does.
    if (status == ERROR_SUCCESS && type == REG_DWORD)
        value = number;
    return ERROR_SUCCESS;
}

LONG ReadSwitchBlockFromStore(std::int32_t (&block)[kSwitchCount])
{
    LONG result = ERROR_SUCCESS;
    for (int i = 0; i < kSwitchCount; ++i) {
        DWORD value = 0;
        // The loop goes on after a failure, so that each element of block is written.
        if (const LONG status = ReadSwitchFromStore(i, value))
            result = status;
        block[i] = static_cast<std::int32_t>(value);
    }
    return result;
}

DWORD ReadSwitch(int index)
{
    DWORD value = 0;
    // An unreadable store leaves the switch 0, as a missing one.
    (void)ReadSwitchFromStore(index, value);
    return value;
}

void ReadSwitchBlock(std::int32_t (&block)[kSwitchCount])
{
    (void)ReadSwitchBlockFromStore(block);
}
