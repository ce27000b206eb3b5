/*
 * Walks a tree of script keys against the registry, parents before children, with the open handle
 * of one level serving as the parent of the next. Names and texts are expanded only when they are
 * about to be used, so the replacements must be added before Register or Unregister is called.
 * Registration stops at its first failure and then runs the removal walk over the same script.
 * Removal goes on past failures and reports the first.
 */
#include "platform/registrar.h"

#include <cstring>

namespace {

// Closes a key handle on every path out of a scope.
class CKeyHolder
{
public:
    CKeyHolder() = default;
    // A copy would close the same handle a second time.
    CKeyHolder(const CKeyHolder&) = delete;
    CKeyHolder& operator=(const CKeyHolder&) = delete;
    ~CKeyHolder()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Meant for one open or create call per holder: a second handle written here would replace the
    // first without closing it.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Win32 codes become failure HRESULTs, for example 5 becomes 0x80070005, while 0 stays S_OK.
HRESULT FromRegistry(LONG status)
{
    return HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

LONG SetString(HKEY key, const char* name, const CStringA& text)
{
    // The size counts the terminating null, so "abc" is passed as 4 bytes. A null name writes the
    // key's default value.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

}  // namespace

void CRegistrar::AddReplacement(CStringA name, CStringA value)
{
    // Names are compared with case and kept unique, so adding a name again changes its value in
    // place.
    for (auto& [existingName, existingValue] : m_replacements) {
        if (existingName == name) {
            existingValue = std::move(value);
            return;
        }
    }
    m_replacements.emplace_back(std::move(name), std::move(value));
}

// One pass from left to right: with MODULE set to "x.dll", "%%a%MODULE%" gives "%ax.dll". Replaced
// text is not scanned again, so a percent sign inside a value stays as it is.
HRESULT CRegistrar::Expand(const char* text, CStringA& out) const
{
    out.clear();
    for (const char* at = text; *at; ++at) {
        if (*at != '%') {
            out += *at;
            continue;
        }
        // A percent sign without a partner fails the whole text. After a failure, out may hold the
        // part expanded so far.
        const char* close = std::strchr(at + 1, '%');
        if (!close)
            return E_INVALIDARG;
        const CStringA name(at + 1, close);
        if (name.empty()) {
            out += '%';
        } else {
            const CStringA* value = nullptr;
            for (const auto& [replacementName, replacementValue] : m_replacements)
                if (replacementName == name)
                    value = &replacementValue;
            if (!value)
                return E_INVALIDARG;
            out += *value;
        }
        // Leaves at on the closing percent sign; the loop's own step then moves past it.
        at = close;
    }
    return S_OK;
}

// A key name stays one name: a replacement that brings in a "\" would reach another key.
HRESULT CRegistrar::ExpandKeyName(const char* text, CStringA& out) const
{
    HRESULT hr = Expand(text, out);
    if (FAILED(hr))
        return hr;
    // An empty name would mean the parent key itself, and RegDeleteTreeA on that empties the
    // parent.
    if (out.empty() || out.find('\\') != CStringA::npos)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CRegistrar::Register(HKEY root, std::span<const RegScriptKey> script) const
{
    const HRESULT hr = RegisterKeys(root, script);
    // What was written is taken back; the failure to tell is the registration's.
    if (FAILED(hr))
        (void)Unregister(root, script);
    return hr;
}

HRESULT CRegistrar::Unregister(HKEY root, std::span<const RegScriptKey> script) const
{
    return UnregisterKeys(root, script);
}

// Depth first: a key gets its default value and named values before its subkeys are made. The
// first failure leaves at once, with the keys written so far still in place for Register to take
// back.
HRESULT CRegistrar::RegisterKeys(HKEY parent, std::span<const RegScriptKey> keys) const
{
    for (const RegScriptKey& scriptKey : keys) {
        CStringA name;
        HRESULT hr = ExpandKeyName(scriptKey.name, name);
        if (FAILED(hr))
            return hr;
        if (scriptKey.marker == RegKeyMarker::ForceRemove) {
            // A key that is not there yet is the normal case at a first registration.
            const LONG status = RegDeleteTreeA(parent, name.c_str());
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
                return FromRegistry(status);
        }
        CKeyHolder key;
        // Opens the key when it exists, so values the script does not name survive unless
        // ForceRemove deleted the key above.
        LONG status = RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_READ | KEY_WRITE, nullptr, key.Out(), nullptr);
        if (status != ERROR_SUCCESS)
            return FromRegistry(status);
        // Null leaves the default value alone, while "" writes an empty one.
        if (scriptKey.defaultValue) {
            CStringA text;
            if (FAILED(hr = Expand(scriptKey.defaultValue, text)))
                return hr;
            if ((status = SetString(key.Get(), nullptr, text)) != ERROR_SUCCESS)
                return FromRegistry(status);
        }
        for (const RegScriptValue& value : scriptKey.values) {
            CStringA valueName;
            if (FAILED(hr = Expand(value.name, valueName)))
                return hr;
            if (value.type == REG_DWORD) {
                status = RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&value.number), sizeof value.number);
            } else if (value.type == REG_SZ) {
                CStringA text;
                if (FAILED(hr = Expand(value.text, text)))
                    return hr;
                status = SetString(key.Get(), valueName.c_str(), text);
            } else {
                return E_INVALIDARG;
            }
            if (status != ERROR_SUCCESS)
                return FromRegistry(status);
        }
        if (FAILED(hr = RegisterKeys(key.Get(), scriptKey.subkeys)))
            return hr;
    }
    return S_OK;
}

// Failures are noted and the walk goes on, so one key that cannot be deleted does not keep the
// others.
HRESULT CRegistrar::UnregisterKeys(HKEY parent, std::span<const RegScriptKey> keys) const
{
    HRESULT first = S_OK;
    auto note = [&first](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(first))
            first = hr;
    };
    for (const RegScriptKey& scriptKey : keys) {
        CStringA name;
        HRESULT hr = ExpandKeyName(scriptKey.name, name);
        if (FAILED(hr)) {
            note(hr);
            continue;
        }
        // The whole subtree goes in one call, so the script's values and subkeys below this key
        // need no visit.
        if (scriptKey.marker != RegKeyMarker::NoRemove) {
            const LONG status = RegDeleteTreeA(parent, name.c_str());
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
                note(FromRegistry(status));
            continue;
        }
        CKeyHolder key;
        const LONG status = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, key.Out());
        // Without the key there is nothing beneath it to remove, which counts as success.
        if (status == ERROR_FILE_NOT_FOUND)
            continue;
        if (status != ERROR_SUCCESS) {
            note(FromRegistry(status));
            continue;
        }
        for (const RegScriptValue& value : scriptKey.values) {
            CStringA valueName;
            if (FAILED(hr = Expand(value.name, valueName))) {
                note(hr);
                continue;
            }
            const LONG deleted = RegDeleteValueA(key.Get(), valueName.c_str());
            if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
                note(FromRegistry(deleted));
        }
        note(UnregisterKeys(key.Get(), scriptKey.subkeys));
    }
    return first;
}
