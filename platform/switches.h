// The six switches of the settings block, which nothing in the system sets: DWORD values "Switch0"
// to "Switch5" under HKEY_CURRENT_USER "Software\Ostrevan\Varnolix Pro". Switch 0 is also the
// shell object's allow-undo switch. A switch that is missing or not a DWORD is 0.
#pragma once

#include "platform/product.h"
#include "platform/result.h"
#include "platform/wintypes.h"

#include <cstdint>

inline constexpr const char* kSwitchesKey = kProductKey;
constexpr int kSwitchCount = 6;

// 0 for an index outside 0 to 5.
DWORD ReadSwitch(int index);
void ReadSwitchBlock(std::int32_t (&block)[kSwitchCount]);

// The same, read together with the store's state: ERROR_BADDB when the store cannot be read, and
// then the switches are 0 only because nothing could be read (RegFindStoreFault says why); else
// ERROR_SUCCESS. For what must not take an unreadable setting for one that is off.
[[nodiscard]] LONG ReadSwitchFromStore(int index, DWORD& value);
[[nodiscard]] LONG ReadSwitchBlockFromStore(std::int32_t (&block)[kSwitchCount]);
