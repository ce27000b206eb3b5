/*
 * Exercises the COM layer through a small class with a dual interface and a shell interface: GUID
 * text, object identity and lifetime, class factories, registration and global memory. The class
 * reports its construction and destruction to globals, and the fixture resets those and points
 * g_module at a fresh module before each test that uses them. Requests run from the module's
 * object map to a factory, then to the class's Create function and the object's interface map.
 * Output arguments are filled with a wrong value before many calls, so that a failure which leaves
 * them unwritten is noticed.
 */
#include "platform/com.h"

#include "platform/modload.h"

#include "support/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

TEST(Guid, TextIsBracedUpperCaseAndReadsBackInEitherCase)
{
    constexpr GUID guid = MakeGuid("{6b29fc40-CA47-1067-b31d-00DD010662DA}");
    // Data1 to Data3 are compared as numbers, while Data4 holds bytes in the order of the text:
    // its first is B3 from the fourth group, its last DA from the end of the fifth.
    static_assert(guid.Data1 == 0x6B29FC40 && guid.Data2 == 0xCA47 && guid.Data3 == 0x1067);
    static_assert(guid.Data4[0] == 0xB3 && guid.Data4[7] == 0xDA);
    EXPECT_EQ(GuidToString(guid), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(GuidToString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");

    GUID read{};
    ASSERT_TRUE(GuidFromString("{6b29fc40-ca47-1067-b31d-00dd010662da}", &read));
    EXPECT_EQ(read, guid);

    const char* malformed[] = {
        "6B29FC40-CA47-1067-B31D-00DD010662DA",     // no braces
        "{6B29FC40-CA47-1067-B31D-00DD010662D}",    // one digit short
        "{6B29FC40-CA47-1067-B31D-00DD010662DAA}",  // one digit over
        "{6B29FC40-CA471-067-B31D-00DD010662DA}",   // a dash out of place
        "{6B29FC40-CA47-1067-B31D-00DD010662DG}",   // not hexadecimal
        "{6B29FC40 CA47-1067-B31D-00DD010662DA}",   // no dash
        "",
    };
    for (const char* text : malformed) {
        // Starts as a known GUID, so a parser that stores fields before it finds the error would
        // be caught.
        GUID untouched = IID_IDispatch;
        EXPECT_FALSE(GuidFromString(text, &untouched)) << text;
        EXPECT_EQ(untouched, IID_IDispatch) << text;
    }
}

class ITestThing : public IDispatch
{
public:
    virtual int Answer() = 0;

protected:
    // Protected and not virtual: deleting through the interface does not compile, which leaves
    // Release as the way to end an object.
    ~ITestThing() = default;
};
constexpr IID IID_ITestThing = MakeGuid("{A1B2C3D4-0000-1111-2222-333344445555}");
constexpr CLSID CLSID_TestThing = MakeGuid("{A1B2C3D4-0000-1111-2222-666677778888}");

// What the test class's constructor and destructor saw.
struct Observed
{
    // Counts constructor bodies that ran to their end; a constructor that throws is not counted.
    int built = 0;
    int destroyed = 0;
    // -1 is no possible lock count here and means that no destructor has run yet.
    LONG lockWhenDestroyed = -1;
    enum { Build, FailWithCode, RunOutOfMemory, ThrowOther } construction = Build;
};
Observed g_observed;
// Create and the destructor both reach the module through this pointer, so it must be set for as
// long as any test object lives.
CComModule* g_module = nullptr;

// A class of the shape the module's class has: a dual interface first, a shell interface after.
class CTestThing : public CComObjectRootEx, public IDispatchImpl<ITestThing>, public IShellExtInit
{
public:
    CTestThing()
    {
        // The throw comes before the counter is raised, and C++ runs no destructor for an object
        // whose constructor threw. A failed build therefore leaves both counters as they were.
        switch (g_observed.construction) {
        case Observed::FailWithCode: throw CResultException(E_FAIL);
        case Observed::RunOutOfMemory: throw std::bad_alloc();
        case Observed::ThrowOther: throw std::runtime_error("other");
        case Observed::Build: break;
        }
        ++g_observed.built;
    }
    virtual ~CTestThing()
    {
        ++g_observed.destroyed;
        // Read while the object is still being destroyed, to show whether the module lock outlasts
        // it.
        g_observed.lockWhenDestroyed = g_module->GetLockCount();
    }

    HRESULT InternalQueryInterface(REFIID iid, void** object)
    {
        // IDispatch is reached by way of ITestThing, which derives from it, so both entries yield
        // the same pointer. IUnknown needs no entry: the tests get it from QueryInterfaceFromMap
        // all the same.
        static constexpr ComInterfaceEntry<CTestThing> kInterfaces[] = {
            {&IID_ITestThing, ComInterfaceOf<CTestThing, ITestThing>},
            {&IID_IDispatch, ComInterfaceOf<CTestThing, ITestThing>},
            {&IID_IShellExtInit, ComInterfaceOf<CTestThing, IShellExtInit>},
        };
        return QueryInterfaceFromMap<CTestThing>(this, kInterfaces, iid, object);
    }
    int Answer() override { return 42; }
    // S_FALSE is a success code other than S_OK, so a caller that sees it knows the call arrived
    // in this method.
    HRESULT Initialize(LPCITEMIDLIST, IDataObject*, HKEY) override { return S_FALSE; }

    static HRESULT Create(REFIID iid, void** object)
    {
        return CComObject<CTestThing>::CreateInstance(*g_module, iid, object);
    }
};

// An outer object for the aggregation request: only its address matters.
IUnknown* FromOuter()
{
    static int outer;
    // No interface stands behind this address. The code under test may compare it with null but
    // must not call through it.
    return reinterpret_cast<IUnknown*>(&outer);
}

int g_registered = 0;
int g_unregistered = 0;
HRESULT g_registryResult = S_OK;
HRESULT UpdateRegistry(bool doRegister)
{
    // The conditional yields the counter itself, not a copy, so the increment lands in the chosen
    // global.
    ++(doRegister ? g_registered : g_unregistered);
    return g_registryResult;
}

// The second entry borrows an interface's GUID as its class ID. Two entries are needed to tell a
// walk that stops at the first failure from one that goes on.
constexpr ComObjectMapEntry kObjectMap[] = {
    {&CLSID_TestThing, &CTestThing::Create, &UpdateRegistry},
    {&IID_ITestThing, &CTestThing::Create, &UpdateRegistry},
};

// The module is a member, so it exists before the constructor body takes its address. The
// destructor body clears g_module before the member is destroyed, and pointers local to a test
// body have released their objects by then.
struct ComTest : ::testing::Test
{
    CComModule module;
    ComTest()
    {
        // Assigning an empty value restores the member defaults, including a construction mode of
        // Build, so a failure mode chosen in one test does not leak into the next.
        g_observed = {};
        g_module = &module;
        g_registered = g_unregistered = 0;
        g_registryResult = S_OK;
        EXPECT_EQ(module.Init(kObjectMap, GetModuleHandleA(nullptr)), S_OK);
    }
    ~ComTest() override { g_module = nullptr; }
};

TEST_F(ComTest, AnObjectHasOneIdentityAndAnswersOnlyItsInterfaces)
{
    CComPtr<ITestThing> thing;
    ASSERT_EQ(CTestThing::Create(IID_ITestThing, thing.ReceiveVoid()), S_OK);
    CComPtr<IUnknown> fromThing;
    CComPtr<IUnknown> fromInit;
    CComPtr<IShellExtInit> init;
    ASSERT_EQ(thing.QueryInterface(IID_IShellExtInit, init), S_OK);
    ASSERT_EQ(thing.QueryInterface(IID_IUnknown, fromThing), S_OK);
    ASSERT_EQ(init.QueryInterface(IID_IUnknown, fromInit), S_OK);
    // COM's identity rule: IUnknown asked for through any interface of an object gives the same
    // pointer. The two starting pointers belong to different base classes, so comparing those
    // directly would prove nothing.
    EXPECT_EQ(fromThing.Get(), fromInit.Get());
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(init.QueryInterface(IID_IDispatch, dispatch), S_OK);
    EXPECT_EQ(static_cast<void*>(dispatch.Get()), static_cast<void*>(thing.Get()));
    EXPECT_EQ(thing->Answer(), 42);
    EXPECT_EQ(init->Initialize(nullptr, nullptr, nullptr), S_FALSE);

    for (const IID* missing : {&IID_IContextMenu, &IID_IContextMenu2, &IID_IClassFactory}) {
        // Not null at first, so the check below shows that a refused request clears the output.
        void* object = &module;
        EXPECT_EQ(thing->QueryInterface(*missing, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(thing->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ComTest, AnObjectHoldsTheModuleLockUntilItIsGone)
{
    ITestThing* thing = nullptr;
    // A raw pointer, because the test makes every AddRef and Release itself. Creation hands over
    // one reference, hence 2 after the first AddRef.
    ASSERT_EQ(CTestThing::Create(IID_ITestThing, reinterpret_cast<void**>(&thing)), S_OK);
    EXPECT_EQ(module.GetLockCount(), 1);
    EXPECT_EQ(thing->AddRef(), 2u);
    EXPECT_EQ(thing->Release(), 1u);
    EXPECT_EQ(thing->Release(), 0u);
    EXPECT_EQ(g_observed.destroyed, 1);
    // The object's members went before the lock did.
    EXPECT_EQ(g_observed.lockWhenDestroyed, 1);
    EXPECT_EQ(module.GetLockCount(), 0);

    void* object = &module;
    // The object is built before its interface is asked for, so this failure still constructs and
    // destroys one: both counters go from 1 to 2 and the lock returns to 0.
    EXPECT_EQ(CTestThing::Create(IID_IContextMenu, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(g_observed.built, 2);
    EXPECT_EQ(g_observed.destroyed, 2);
    EXPECT_EQ(module.GetLockCount(), 0);
}

TEST_F(ComTest, TheFactoryRefusesAggregationAndReturnsEveryFailedBuildAsACode)
{
    CComPtr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(CLSID_TestThing, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
    CComPtr<IClassFactory> again;
    ASSERT_EQ(module.GetClassObject(CLSID_TestThing, IID_IUnknown, again.ReceiveVoid()), S_OK);
    // The second request asked for IUnknown; the equal address shows that the module hands out the
    // same factory again.
    EXPECT_EQ(static_cast<void*>(again.Get()), static_cast<void*>(factory.Get()));
    // Holding the factory is no lock.
    EXPECT_EQ(module.GetLockCount(), 0);

    void* object = &module;
    EXPECT_EQ(factory->CreateInstance(FromOuter(), IID_ITestThing, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // Aggregation is refused before anything is constructed.
    EXPECT_EQ(g_observed.built, 0);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITestThing, nullptr), E_POINTER);

    struct Case
    {
        decltype(Observed::construction) construction;
        HRESULT expected;
    };
    // Exceptions must not leave a COM method, so each becomes a code: a CResultException gives the
    // one it carries, bad_alloc gives E_OUTOFMEMORY and other standard exceptions give E_FAIL.
    const Case cases[] = {
        {Observed::FailWithCode, E_FAIL},
        {Observed::RunOutOfMemory, E_OUTOFMEMORY},
        {Observed::ThrowOther, E_FAIL},
    };
    for (const Case& c : cases) {
        g_observed.construction = c.construction;
        object = &module;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITestThing, &object), c.expected);
        EXPECT_EQ(object, nullptr);
        // A failed build must give its lock back, or the module could never be unloaded.
        EXPECT_EQ(module.GetLockCount(), 0);
    }

    // LockServer lets a client keep the module loaded without owning an object, so it counts in
    // the same total as living objects.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(module.GetLockCount(), 1);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(module.GetLockCount(), 0);
}

TEST_F(ComTest, OnlyTheMapsClassesHaveAFactoryAndTermLetsThemGo)
{
    void* object = &module;
    EXPECT_EQ(module.GetClassObject(IID_IDispatch, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(module.GetClassObject(CLSID_TestThing, IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(module.GetClassObject(CLSID_TestThing, IID_IDispatch, &object), E_NOINTERFACE);

    ASSERT_EQ(module.GetClassObject(CLSID_TestThing, IID_IClassFactory, &object), S_OK);
    // Gives back the caller's own reference first, so that Term is left with the module's.
    static_cast<IClassFactory*>(object)->Release();
    module.Term();
    EXPECT_EQ(module.GetClassObject(CLSID_TestThing, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ComTest, ADualInterfaceWithoutMembersSaysSo)
{
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(CTestThing::Create(IID_IDispatch, dispatch.ReceiveVoid()), S_OK);
    UINT count = 7;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    // A pointer that is never followed; it only has to be replaced by null.
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(&count);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
    OLECHAR name[] = u"Answer";
    LPOLESTR names[] = {name};
    DISPID id = 5;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    // The first argument is reserved and has to be IID_NULL. Any other value is reported before
    // the name is considered.
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_ITestThing, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, 1, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(ComTest, RegistrationStopsAtTheFirstFailureAndRemovalGoesOn)
{
    // Two entries make two calls. The failing run stops after one more, giving 3, while removal
    // calls both entries despite the failure and still returns the error.
    EXPECT_EQ(module.RegisterServer(), S_OK);
    EXPECT_EQ(g_registered, 2);
    g_registryResult = E_ACCESSDENIED;
    EXPECT_EQ(module.RegisterServer(), E_ACCESSDENIED);
    EXPECT_EQ(g_registered, 3);
    EXPECT_EQ(module.UnregisterServer(), E_ACCESSDENIED);
    EXPECT_EQ(g_unregistered, 2);
}

TEST_F(ComTest, AScriptGetsTheModulesPathAsAValue)
{
    TestSupport::ScopedRegistry registry;
    // MODULE is filled in by the module itself; the list passed below supplies NAME alone.
    static constexpr RegScriptKey kInproc[] = {{"InprocServer32", RegKeyMarker::None, "%MODULE%"}};
    static constexpr RegScriptKey kScript[] = {{"%NAME%", RegKeyMarker::ForceRemove, nullptr, {}, kInproc}};
    const std::pair<CStringA, CStringA> name[] = {{"NAME", "Test.Module"}};
    ASSERT_EQ(module.UpdateRegistryFromScript(HKEY_CLASSES_ROOT, kScript, true, name), S_OK);
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, "Test.Module\\InprocServer32", nullptr), module.GetModulePath());
    EXPECT_FALSE(module.GetModulePath().empty());
    // The same script serves both directions: with false it takes away the key that it wrote.
    ASSERT_EQ(module.UpdateRegistryFromScript(HKEY_CLASSES_ROOT, kScript, false, name), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Test.Module"));
}

// Counts the releases a medium's owner receives.
class CCountingOwner final : public IUnknown
{
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    // Only counts and never deletes, because the test keeps this object on the stack.
    ULONG Release() override { return --count; }
    ULONG count = 1;
};

TEST(GlobalMemory, LocksCountAndADiscardedBlockCannotBeLocked)
{
    HGLOBAL block = GlobalAlloc(GHND, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], 0);
    // A second lock returns the same address and raises the count to 2. The first unlock then
    // answers true for still locked, and the second answers false because the count reached 0, not
    // because it failed.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    // Discarding drops the contents but keeps the handle, which is why the block can still be
    // queried and has to be released below.
    EXPECT_EQ(GlobalDiscard(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);

    // Without an owner the medium's block is freed by ReleaseStgMedium, so the test must not free
    // it again.
    STGMEDIUM medium{TYMED_HGLOBAL, block, nullptr};
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.hGlobal, nullptr);

    CCountingOwner owner;
    STGMEDIUM owned{TYMED_HGLOBAL, GlobalAlloc(GHND, 1), &owner};
    // Kept aside because the release may clear the medium. With an owner set, the release goes to
    // the owner and the block stays for the test to free.
    HGLOBAL ownersBlock = owned.hGlobal;
    ReleaseStgMedium(&owned);
    EXPECT_EQ(owner.count, 0u);
    GlobalFree(ownersBlock);
}

}  // namespace
