#include "platform/com.h"

#include "platform/modload.h"

#include <cstdio>
#include <exception>

CStringA GuidToString(const GUID& guid)
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

bool GuidFromString(const CStringA& text, GUID* guid)
{
    GUID parsed{};
    if (!guid || !GuidText::Parse(text.data(), text.size(), parsed))
        return false;
    *guid = parsed;
    return true;
}

// ---- Global memory ----------------------------------------------------------------------------

struct GlobalBlock
{
    unsigned char* bytes = nullptr;  // null once discarded
    std::size_t size = 0;
    unsigned locks = 0;
};

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    auto* block = new (std::nothrow) GlobalBlock;
    if (!block)
        return nullptr;
    block->bytes = new (std::nothrow) unsigned char[bytes ? bytes : 1]();
    if (!block->bytes) {
        delete block;
        return nullptr;
    }
    block->size = bytes;
    return block;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block || !block->bytes)
        return nullptr;
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL block)
{
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block)
{
    return block && block->bytes ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (block) {
        delete[] block->bytes;
        delete block;
    }
    return nullptr;
}

HGLOBAL GlobalDiscard(HGLOBAL block)
{
    if (!block || block->locks)
        return nullptr;
    delete[] block->bytes;
    block->bytes = nullptr;
    block->size = 0;
    return block;
}

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (!medium)
        return;
    if (medium->pUnkForRelease)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL)
        GlobalFree(medium->hGlobal);
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
    medium->pUnkForRelease = nullptr;
}

// ---- Module object ----------------------------------------------------------------------------

HRESULT CComModule::Init(std::span<const ComObjectMapEntry> objectMap, HINSTANCE instance, const GUID* libid)
{
    Term();
    m_factories = new (std::nothrow) IClassFactory*[objectMap.empty() ? 1 : objectMap.size()]();
    if (!m_factories)
        return E_OUTOFMEMORY;
    m_objectMap = objectMap;
    m_instance = instance;
    m_libid = libid;
    return S_OK;
}

void CComModule::Term()
{
    if (m_factories) {
        for (std::size_t i = 0; i < m_objectMap.size(); ++i)
            if (m_factories[i])
                m_factories[i]->Release();
        delete[] m_factories;
        m_factories = nullptr;
    }
    m_objectMap = {};
}

CStringA CComModule::GetModulePath() const
{
    return GetModuleFileNameA(m_instance);
}

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (std::size_t i = 0; i < m_objectMap.size(); ++i) {
        if (!(*m_objectMap[i].clsid == clsid))
            continue;
        if (!m_factories[i]) {
            auto* factory = new (std::nothrow) CComClassFactory(m_objectMap[i].createInstance, *this);
            if (!factory)
                return E_OUTOFMEMORY;
            factory->AddRef();
            m_factories[i] = factory;
        }
        return m_factories[i]->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CComModule::RegisterServer()
{
    for (const ComObjectMapEntry& entry : m_objectMap) {
        if (!entry.updateRegistry)
            continue;
        const HRESULT hr = entry.updateRegistry(true);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CComModule::UnregisterServer()
{
    HRESULT first = S_OK;
    for (const ComObjectMapEntry& entry : m_objectMap) {
        if (!entry.updateRegistry)
            continue;
        const HRESULT hr = entry.updateRegistry(false);
        if (FAILED(hr) && SUCCEEDED(first))
            first = hr;
    }
    return first;
}

HRESULT CComModule::UpdateRegistryFromScript(HKEY root, std::span<const RegScriptKey> script, bool doRegister,
                                             std::span<const std::pair<CStringA, CStringA>> replacements) const
{
    return CallGuarded([&] {
        CRegistrar registrar;
        registrar.AddReplacement("MODULE", GetModulePath());
        for (const auto& [name, value] : replacements)
            registrar.AddReplacement(name, value);
        return doRegister ? registrar.Register(root, script) : registrar.Unregister(root, script);
    });
}

// ---- Class factory ----------------------------------------------------------------------------

HRESULT CComClassFactory::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CComClassFactory::Release()
{
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return CallGuarded([&] { return m_create(iid, object); });
}

HRESULT CComClassFactory::LockServer(BOOL lock)
{
    if (lock)
        m_module.Lock();
    else
        m_module.Unlock();
    return S_OK;
}
