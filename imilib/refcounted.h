// The root of the shared objects of the metadata layer: an intrusive count, a class
// descriptor per class, and the smart pointer that owners hold them through.
#pragma once

#include "platform/strings.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace IMILib {

struct CImiClassDescriptor
{
    CStringA name;                    // "IMILib::" + class name
    const CImiClassDescriptor* base;  // null for CImiRefCounted alone
};

// Declares the class's descriptor and its first virtual operation.
#define IMI_DECLARE_CLASS()                                                        \
public:                                                                            \
    static const ::IMILib::CImiClassDescriptor s_classDescriptor;                  \
    const ::IMILib::CImiClassDescriptor* GetClassDescriptor() const override       \
    {                                                                              \
        return &s_classDescriptor;                                                 \
    }

// Defines the descriptor of cls (named without namespace) with base's as its base.
#define IMI_IMPLEMENT_CLASS(cls, basecls) \
    const ::IMILib::CImiClassDescriptor cls::s_classDescriptor{"IMILib::" #cls, &basecls::s_classDescriptor};

// The count is a plain integer: no counted object is shared between threads. A batch's workers
// each have their own images, collections and values, and reach registry nodes through plain
// pointers, which touch no count.
class CImiRefCounted
{
public:
    static const CImiClassDescriptor s_classDescriptor;
    virtual const CImiClassDescriptor* GetClassDescriptor() const { return &s_classDescriptor; }
    virtual ~CImiRefCounted() = default;

    CImiRefCounted() = default;
    // A copy is a new object: it starts unreferenced, and assignment keeps each count.
    CImiRefCounted(const CImiRefCounted&) noexcept {}
    CImiRefCounted& operator=(const CImiRefCounted&) noexcept { return *this; }

    void AddRef() noexcept { ++m_refCount; }
    void Release() noexcept
    {
        if (--m_refCount == 0)
            delete this;
    }
    std::uint32_t GetRefCount() const noexcept { return m_refCount; }

private:
    std::uint32_t m_refCount = 0;
};

bool IsOfClass(const CImiRefCounted* object, const CImiClassDescriptor& descriptor);
bool IsKindOfClass(const CImiRefCounted* object, const CImiClassDescriptor& descriptor);

template <class T = CImiRefCounted>
class CImiPtr
{
public:
    using element_type = T;

    CImiPtr() noexcept = default;
    CImiPtr(std::nullptr_t) noexcept {}
    CImiPtr(T* object) noexcept : m_p(object) { AddRefHeld(); }
    CImiPtr(const CImiPtr& other) noexcept : m_p(other.m_p) { AddRefHeld(); }
    CImiPtr(CImiPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CImiPtr(const CImiPtr<U>& other) noexcept : m_p(other.Get())
    {
        AddRefHeld();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CImiPtr(CImiPtr<U>&& other) noexcept : m_p(other.Detach())
    {
    }
    ~CImiPtr() { Reset(); }

    CImiPtr& operator=(const CImiPtr& other) noexcept { return Assign(other.m_p); }
    CImiPtr& operator=(T* object) noexcept { return Assign(object); }
    CImiPtr& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    CImiPtr& operator=(CImiPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CImiPtr& operator=(const CImiPtr<U>& other) noexcept
    {
        return Assign(other.Get());
    }

    void Reset() noexcept
    {
        if (T* old = std::exchange(m_p, nullptr))
            old->Release();
    }
    // Gives up the reference without releasing it.
    T* Detach() noexcept { return std::exchange(m_p, nullptr); }

    T* Get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    bool operator!() const noexcept { return m_p == nullptr; }

    template <class U>
    bool operator==(const CImiPtr<U>& other) const noexcept
    {
        return static_cast<const void*>(m_p) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const noexcept { return m_p == nullptr; }

private:
    void AddRefHeld() noexcept
    {
        if (m_p)
            m_p->AddRef();
    }
    CImiPtr& Assign(T* object) noexcept
    {
        // Take the new reference before dropping the old, so self-assignment is harmless.
        if (object)
            object->AddRef();
        T* old = std::exchange(m_p, object);
        if (old)
            old->Release();
        return *this;
    }

    T* m_p = nullptr;
};

// A pointer of the derived class when object is of that class or derived from it, else null.
template <class U, class T>
CImiPtr<U> DynamicPtrCast(const CImiPtr<T>& object)
{
    if (object && IsKindOfClass(object.Get(), U::s_classDescriptor))
        return CImiPtr<U>(static_cast<U*>(object.Get()));
    return CImiPtr<U>();
}

template <class U, class T>
CImiPtr<U> StaticPtrCast(const CImiPtr<T>& object)
{
    return CImiPtr<U>(static_cast<U*>(object.Get()));
}

}  // namespace IMILib
