// The six switches of the settings block, which nothing in the system sets: DWORD values "Switch0"
// to "Switch5" under HKEY_CURRENT_USER "Software\Ostrevan\Varnolix Pro". Switch 0 is also the
// shell object's allow-undo switch. A switch that is missing or not a DWORD is 0.
#pragma once

#include "platform/product.h"
#include "platform/result.h"

#include <cstdint>

inline constexpr const char* kSwitchesKey = kProductKey;
constexpr int kSwitchCount = 6;

// 0 for an index outside 0 to 5.
DWORD ReadSwitch(int index);
void ReadSwitchBlock(std::int32_t (&block)[kSwitchCount]);
