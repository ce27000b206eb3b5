// COM as the module and its host use it: GUIDs, the base interfaces, the shell-extension
// interfaces, global memory for data transfer, and the module object with its object map and
// class factory.
//
// Interfaces are abstract classes with their methods in COM order and no virtual destructor (an
// interface is never deleted through; its protected destructor says so).
#pragma once

#include "platform/registrar.h"
#include "platform/result.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <utility>

// unixODBC's sqltypes.h makes ULONG 64-bit; the same here, so the two never disagree.
using ULONG = unsigned long;

// ---- GUIDs ------------------------------------------------------------------------------------

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
constexpr bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }

namespace GuidText {
constexpr int HexDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
// Reads the braced form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; false when text is not one.
constexpr bool Parse(const char* text, std::size_t length, GUID& out)
{
    constexpr int kGroupEnds[] = {9, 14, 19, 24, 37};
    if (length != 38 || text[0] != '{' || text[37] != '}')
        return false;
    std::uint8_t bytes[16] = {};
    int byte = 0;
    int group = 0;
    for (int at = 1; at < 37;) {
        if (at == kGroupEnds[group]) {
            if (text[at] != '-')
                return false;
            ++group;
            ++at;
            continue;
        }
        const int high = HexDigit(text[at]);
        const int low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0 || at + 1 == kGroupEnds[group])
            return false;
        bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        at += 2;
    }
    out.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
    out.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    out.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        out.Data4[i] = bytes[8 + i];
    return true;
}
}  // namespace GuidText

// A GUID from its braced text, checked at compile time.
template <std::size_t N>
consteval GUID MakeGuid(const char (&text)[N])
{
    GUID guid{};
    if (!GuidText::Parse(text, N - 1, guid))
        throw "not a braced GUID";
    return guid;
}

// "{6B29FC40-CA47-1067-B31D-00DD010662DA}": upper case, braced, as the registry holds class ids.
CStringA GuidToString(const GUID& guid);
// Reads the braced form, in either case; false (and guid untouched) for anything else.
bool GuidFromString(const CStringA& text, GUID* guid);

inline constexpr GUID GUID_NULL = {};
inline constexpr IID IID_NULL = {};
inline constexpr IID IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr IID IID_IClassFactory = MakeGuid("{00000001-0000-0000-C000-000000000046}");
inline constexpr IID IID_IDataObject = MakeGuid("{0000010E-0000-0000-C000-000000000046}");
inline constexpr IID IID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");
inline constexpr IID IID_IContextMenu = MakeGuid("{000214E4-0000-0000-C000-000000000046}");
inline constexpr IID IID_IShellExtInit = MakeGuid("{000214E8-0000-0000-C000-000000000046}");
inline constexpr IID IID_IShellPropSheetExt = MakeGuid("{000214E9-0000-0000-C000-000000000046}");
inline constexpr IID IID_IContextMenu2 = MakeGuid("{000214F4-0000-0000-C000-000000000046}");
inline constexpr IID IID_IContextMenu3 = MakeGuid("{BCFCE0A0-EC17-11D0-8D10-00A0C90F2719}");

constexpr HRESULT MAKE_HRESULT(unsigned severity, unsigned facility, unsigned code)
{
    return MakeHResult((severity << 31) | (facility << 16) | (code & 0xFFFF));
}
constexpr unsigned SEVERITY_SUCCESS = 0;
constexpr unsigned SEVERITY_ERROR = 1;

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHResult(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = MakeHResult(0x80040003);
constexpr HRESULT DV_E_FORMATETC = MakeHResult(0x80040064);
constexpr HRESULT DV_E_LINDEX = MakeHResult(0x80040068);
constexpr HRESULT DV_E_TYMED = MakeHResult(0x80040069);
constexpr HRESULT DV_E_DVASPECT = MakeHResult(0x8004006B);

// ---- Base interfaces --------------------------------------------------------------------------

class IUnknown
{
public:
    [[nodiscard]] virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
public:
    [[nodiscard]] virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    [[nodiscard]] virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

using DISPID = std::int32_t;
using LCID = DWORD;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
constexpr DISPID DISPID_UNKNOWN = -1;
struct ITypeInfo;
struct DISPPARAMS;
struct VARIANT;
struct EXCEPINFO;

class IDispatch : public IUnknown
{
public:
    [[nodiscard]] virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    [[nodiscard]] virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    [[nodiscard]] virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    [[nodiscard]] virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

// IDispatch for a dual interface that has no members of its own: there is no type information,
// no name is known and nothing can be invoked. Base is the dual interface (derived from IDispatch).
template <class Base>
class IDispatchImpl : public Base
{
public:
    [[nodiscard]] HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    [[nodiscard]] HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        return DISP_E_BADINDEX;
    }
    [[nodiscard]] HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (!(iid == IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        if (count && (!names || !ids))
            return E_INVALIDARG;
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    [[nodiscard]] HRESULT Invoke(DISPID, REFIID iid, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return iid == IID_NULL ? DISP_E_MEMBERNOTFOUND : DISP_E_UNKNOWNINTERFACE;
    }

protected:
    ~IDispatchImpl() = default;
};

// ---- Global memory and data transfer ----------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Blocks are always zero-filled; null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes, or null for a null or discarded block.
void* GlobalLock(HGLOBAL block);
// FALSE once the block is no longer locked.
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Frees the block; null on success.
HGLOBAL GlobalFree(HGLOBAL block);
// Drops the block's bytes, as Windows may for a moveable block: GlobalLock then gives null.
HGLOBAL GlobalDiscard(HGLOBAL block);

using CLIPFORMAT = WORD;
constexpr CLIPFORMAT CF_HDROP = 15;
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;

struct DVTARGETDEVICE;
struct FORMATETC
{
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

struct STGMEDIUM
{
    DWORD tymed;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease;
};

// Frees what the medium holds: through pUnkForRelease when set, else the global block.
void ReleaseStgMedium(STGMEDIUM* medium);

struct IEnumFORMATETC;
struct IAdviseSink;
struct IEnumSTATDATA;

class IDataObject : public IUnknown
{
public:
    [[nodiscard]] virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    [[nodiscard]] virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    [[nodiscard]] virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    [[nodiscard]] virtual HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
    [[nodiscard]] virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    [[nodiscard]] virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
    [[nodiscard]] virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) = 0;
    [[nodiscard]] virtual HRESULT DUnadvise(DWORD connection) = 0;
    [[nodiscard]] virtual HRESULT EnumDAdvise(IEnumSTATDATA** advises) = 0;

protected:
    ~IDataObject() = default;
};

// ---- Shell-extension interfaces ---------------------------------------------------------------

struct ITEMIDLIST;
using LPCITEMIDLIST = const ITEMIDLIST*;

class IShellExtInit : public IUnknown
{
public:
    [[nodiscard]] virtual HRESULT Initialize(LPCITEMIDLIST folder, IDataObject* data, HKEY programKey) = 0;

protected:
    ~IShellExtInit() = default;
};

constexpr UINT CMF_NORMAL = 0x0000;
constexpr UINT CMF_DEFAULTONLY = 0x0001;
constexpr UINT CMF_VERBSONLY = 0x0002;
constexpr UINT CMF_EXPLORE = 0x0004;
constexpr UINT GCS_VERBA = 0x0000;
constexpr UINT GCS_HELPTEXTA = 0x0001;
constexpr UINT GCS_VALIDATEA = 0x0002;

struct CMINVOKECOMMANDINFO
{
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    LPCSTR lpVerb;  // a command offset as MAKEINTRESOURCEA, or a verb text
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    DWORD dwHotKey;
    void* hIcon;
};

class IContextMenu : public IUnknown
{
public:
    [[nodiscard]] virtual HRESULT QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand,
                                                   UINT flags) = 0;
    [[nodiscard]] virtual HRESULT InvokeCommand(CMINVOKECOMMANDINFO* info) = 0;
    [[nodiscard]] virtual HRESULT GetCommandString(UINT_PTR command, UINT type, UINT* reserved, LPSTR name,
                                                   UINT size) = 0;

protected:
    ~IContextMenu() = default;
};

using LPFNADDPROPSHEETPAGE = BOOL (*)(HPROPSHEETPAGE page, LPARAM parameter);

class IShellPropSheetExt : public IUnknown
{
public:
    [[nodiscard]] virtual HRESULT AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM parameter) = 0;
    [[nodiscard]] virtual HRESULT ReplacePage(UINT pageId, LPFNADDPROPSHEETPAGE replaceWith, LPARAM parameter) = 0;

protected:
    ~IShellPropSheetExt() = default;
};

// ---- Objects ----------------------------------------------------------------------------------

// The reference count of an object (single-threaded apartment: not interlocked).
class CComObjectRootEx
{
protected:
    ULONG InternalAddRef() { return ++m_refCount; }
    ULONG InternalRelease() { return --m_refCount; }

    std::uint32_t m_refCount = 0;
};

// One row of an object's interface map: the interface's id and how to reach it.
template <class T>
struct ComInterfaceEntry
{
    const IID* iid;
    void* (*get)(T* object);  // the interface pointer, with one reference added
};

template <class T, class Interface>
void* ComInterfaceOf(T* object)
{
    Interface* itf = object;
    itf->AddRef();
    return itf;
}

// QueryInterface over an interface map; IUnknown is answered by the first entry, so the object
// has one identity.
template <class T>
[[nodiscard]] HRESULT QueryInterfaceFromMap(T* object, std::span<const ComInterfaceEntry<T>> map, REFIID iid,
                                           void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (map.empty())
        return E_NOINTERFACE;
    if (iid == IID_IUnknown) {
        *out = map.front().get(object);
        return S_OK;
    }
    for (const ComInterfaceEntry<T>& entry : map) {
        if (*entry.iid == iid) {
            *out = entry.get(object);
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

using ComCreateFunction = HRESULT (*)(REFIID iid, void** object);
using ComUpdateRegistryFunction = HRESULT (*)(bool doRegister);

struct ComObjectMapEntry
{
    const CLSID* clsid;
    ComCreateFunction createInstance;
    ComUpdateRegistryFunction updateRegistry;  // may be null
};

// The module object: its object map, lock count, instance and cached class factories.
class CComModule
{
public:
    CComModule() = default;
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;
    ~CComModule() { Term(); }

    [[nodiscard]] HRESULT Init(std::span<const ComObjectMapEntry> objectMap, HINSTANCE instance,
                               const GUID* libid = nullptr);
    // Releases the cached class factories; the module can be initialised again afterwards.
    void Term();

    LONG Lock() { return ++m_lockCount; }
    LONG Unlock() { return --m_lockCount; }
    LONG GetLockCount() const { return m_lockCount; }

    HINSTANCE GetModuleInstance() const { return m_instance; }
    HINSTANCE GetResourceInstance() const { return m_instance; }
    const GUID* GetTypeLibId() const { return m_libid; }
    // The full path of the module's file ("" when the instance names none).
    CStringA GetModulePath() const;

    // The class factory of clsid, made at the first request and kept until Term.
    [[nodiscard]] HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
    // Runs each entry's registration function; stops at the first failure.
    [[nodiscard]] HRESULT RegisterServer();
    // Runs each entry's removal; goes on after failures and returns the first.
    [[nodiscard]] HRESULT UnregisterServer();
    // Runs a registration script under root with %MODULE% (the module's path) and the given
    // replacements put in as values.
    [[nodiscard]] HRESULT UpdateRegistryFromScript(HKEY root, std::span<const RegScriptKey> script, bool doRegister,
                                                   std::span<const std::pair<CStringA, CStringA>> replacements = {}) const;

private:
    std::span<const ComObjectMapEntry> m_objectMap;
    IClassFactory** m_factories = nullptr;  // one slot per map entry
    HINSTANCE m_instance = nullptr;
    const GUID* m_libid = nullptr;
    std::atomic<LONG> m_lockCount{0};
};

// Holds one module lock for as long as it lives.
class CComModuleLock
{
public:
    explicit CComModuleLock(CComModule& module) : m_module(module) { m_module.Lock(); }
    CComModuleLock(const CComModuleLock&) = delete;
    CComModuleLock& operator=(const CComModuleLock&) = delete;
    ~CComModuleLock() { m_module.Unlock(); }

private:
    CComModule& m_module;
};

// A COM object made of T, which derives from CComObjectRootEx and its interfaces and provides
// InternalQueryInterface(REFIID, void**). The module stays locked while the object lives: the
// lock is taken before T is built and given back after T is gone.
template <class T>
class CComObject final : private CComModuleLock, public T
{
public:
    template <class... Args>
    explicit CComObject(CComModule& module, Args&&... args) : CComModuleLock(module), T(std::forward<Args>(args)...)
    {
    }

    [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** object) override
    {
        return this->InternalQueryInterface(iid, object);
    }
    ULONG AddRef() override { return this->InternalAddRef(); }
    ULONG Release() override
    {
        const ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }

    // Makes one object and asks it for iid; the object goes again when it lacks iid. A failed
    // build comes back as its code (CallGuarded's).
    template <class... Args>
    [[nodiscard]] static HRESULT CreateInstance(CComModule& module, REFIID iid, void** object, Args&&... args)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        CComObject* created = nullptr;
        const HRESULT built = CallGuarded([&] {
            created = new CComObject(module, std::forward<Args>(args)...);
            return S_OK;
        });
        if (FAILED(built))
            return built;
        created->AddRef();
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
};

// The class factory of one object-map entry.
class CComClassFactory final : public IClassFactory
{
public:
    CComClassFactory(ComCreateFunction create, CComModule& module) : m_create(create), m_module(module) {}

    [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refCount; }
    ULONG Release() override;
    // Refuses aggregation; no exception leaves it.
    [[nodiscard]] HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    [[nodiscard]] HRESULT LockServer(BOOL lock) override;

private:
    ~CComClassFactory() = default;

    ComCreateFunction m_create;
    CComModule& m_module;
    std::uint32_t m_refCount = 0;
};

// A counted reference to a COM interface.
template <class T>
class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* object) : m_p(object)
    {
        if (m_p)
            m_p->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.m_p) {}
    CComPtr(CComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~CComPtr() { Release(); }
    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    void Release()
    {
        if (T* old = std::exchange(m_p, nullptr))
            old->Release();
    }
    // The slot that a call returning a new reference fills; the reference held before is released.
    T** operator&()
    {
        Release();
        return &m_p;
    }
    void** ReceiveVoid()
    {
        Release();
        return reinterpret_cast<void**>(&m_p);
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    template <class Q>
    [[nodiscard]] HRESULT QueryInterface(REFIID iid, CComPtr<Q>& out) const
    {
        return m_p ? m_p->QueryInterface(iid, out.ReceiveVoid()) : E_POINTER;
    }

private:
    T* m_p = nullptr;
};
