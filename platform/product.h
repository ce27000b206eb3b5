// The product's own registry key, under HKEY_LOCAL_MACHINE (the help folder) and under
// HKEY_CURRENT_USER (the settings block). Key names compare without case.
#pragma once

inline constexpr const char* kProductKey = "Software\\Ostrevan\\Varnolix Pro";
