// Registration scripts held as data, and the registrar that runs them against the registry store.
//
// A script is a tree of keys, each with a marker, an optional default value and named values.
// Placeholders such as %MODULE% are replaced inside single key names, value names and value texts
// after the script is already structured, so a replacement holding quotes, braces or newlines stays a value.
#pragma once

#include "platform/regstore.h"
#include "platform/strings.h"

#include <span>
#include <utility>
#include <vector>

enum class RegKeyMarker {
    None,         // written by registration; unregistration deletes it with all its subkeys
    NoRemove,     // written when missing and never deleted; unregistration walks into it
    ForceRemove,  // like None, but an existing key is deleted with its subkeys before it is written
};

struct RegScriptValue
{
    const char* name;
    DWORD type;               // REG_SZ or REG_DWORD
    const char* text = "";    // REG_SZ data
    DWORD number = 0;         // REG_DWORD data
};

constexpr RegScriptValue RegStringValue(const char* name, const char* text) { return {name, REG_SZ, text, 0}; }
constexpr RegScriptValue RegDwordValue(const char* name, DWORD number) { return {name, REG_DWORD, "", number}; }

struct RegScriptKey
{
    const char* name;                     // one key name, never a path
    RegKeyMarker marker = RegKeyMarker::None;
    const char* defaultValue = nullptr;   // REG_SZ default value, or none
    std::span<const RegScriptValue> values = {};
    std::span<const RegScriptKey> subkeys = {};
};

class CRegistrar
{
public:
    // %name% in key names, value names and texts becomes value; "%%" stands for one "%".
    void AddReplacement(CStringA name, CStringA value);
    void ClearReplacements() { m_replacements.clear(); }

    // Writes the script under root. ForceRemove keys are deleted first. When a step fails, what
    // the script wrote is unregistered again and the failure is returned.
    [[nodiscard]] HRESULT Register(HKEY root, std::span<const RegScriptKey> script) const;
    // Deletes the script's keys that are not NoRemove (with their subkeys) and the named values
    // that the script sets in NoRemove keys. Keys and values already missing are no failure.
    // Goes on after a failure and returns the first one.
    [[nodiscard]] HRESULT Unregister(HKEY root, std::span<const RegScriptKey> script) const;

private:
    [[nodiscard]] HRESULT Expand(const char* text, CStringA& out) const;
    [[nodiscard]] HRESULT ExpandKeyName(const char* text, CStringA& out) const;
    [[nodiscard]] HRESULT RegisterKeys(HKEY parent, std::span<const RegScriptKey> keys) const;
    [[nodiscard]] HRESULT UnregisterKeys(HKEY parent, std::span<const RegScriptKey> keys) const;

    std::vector<std::pair<CStringA, CStringA>> m_replacements;
};
