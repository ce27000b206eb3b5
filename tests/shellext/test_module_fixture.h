// Shared by the module's tests: the module linked into the test program attached once as the
// loader attaches it, objects made through its class object as the shell makes them, a fixture
// with a registry store and a folder of its own, and one that invokes the context menu's commands.
#pragma once

#include "platform/com.h"
#include "platform/eventlog.h"
#include "platform/modload.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "shellext/guids.h"
#include "shellext/module.h"
#include "shellext/shlext.h"
#include "support/environment.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ModuleTesting {

// The test program's own handle, attached once: the module's resources and object map are its.
inline HINSTANCE AttachModule()
{
    static const HINSTANCE instance = [] {
        HINSTANCE program = GetModuleHandleA(nullptr);
        DllMain(program, DLL_PROCESS_ATTACH, nullptr);
        return program;
    }();
    return instance;
}

inline CComPtr<IClassFactory> GetFactory()
{
    AttachModule();
    CComPtr<IClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(CLSID_VarnolixShlExt, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
    return factory;
}

// One new object, as the shell makes it for a menu or a sheet.
template <class Interface = IShellExtInit>
CComPtr<Interface> CreateObject(REFIID iid = IID_IShellExtInit)
{
    CComPtr<Interface> object;
    CComPtr<IClassFactory> factory = GetFactory();
    if (factory) {
        EXPECT_EQ(factory->CreateInstance(nullptr, iid, object.ReceiveVoid()), S_OK);
    }
    return object;
}

// The class behind an interface pointer of the object (the tests link the module's code).
inline CVarnolixShlExt* ObjectOf(IShellExtInit* init)
{
    return static_cast<CVarnolixShlExt*>(init);
}

inline HRESULT InitializeWith(IShellExtInit* object, const std::vector<std::string>& paths,
                              FileDropOptions options = {})
{
    std::vector<CStringA> dropped(paths.begin(), paths.end());
    CComPtr<IDataObject> data;
    EXPECT_EQ(CreateFileDropDataObject(dropped, &data, options), S_OK);
    return object->Initialize(nullptr, data.Get(), nullptr);
}

inline std::vector<std::string> ToVector(const CAtlList<CStringA>& list)
{
    std::vector<std::string> out;
    for (POSITION at = list.GetHeadPosition(); at;)
        out.push_back(list.GetNext(at));
    return out;
}

inline std::vector<PlatformEvent> MessageBoxes()
{
    std::vector<PlatformEvent> boxes;
    for (const PlatformEvent& event : GetPlatformEvents())
        if (event.kind == PlatformEventKind::MessageBox)
            boxes.push_back(event);
    return boxes;
}

inline std::vector<PlatformEvent> FileDialogs()
{
    std::vector<PlatformEvent> dialogs;
    for (const PlatformEvent& event : GetPlatformEvents())
        if (event.kind == PlatformEventKind::FileDialog)
            dialogs.push_back(event);
    return dialogs;
}

inline void ClearPlatformState()
{
    ClearPlatformEvents();
    ClearOpenFileAnswers();
    ClearMessageBoxResponders();
    ClearModalResponders();
}

// A registry store and a folder for one test, and nothing shown or queued from another.
class ModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AttachModule();
        ClearPlatformState();
    }
    void TearDown() override { ClearPlatformState(); }

    std::string Path(const std::string& name) const { return dir_.FilePath(name); }

    TestSupport::ScopedRegistry registry_;
    TestSupport::TempDir dir_;
    TestSupport::ScopedEnv noHelpViewer_{"VARNOLIX_HELP_VIEWER", nullptr};
};

// The context menu's commands invoked as the shell invokes them, from a window of its own.
class CommandModuleTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        owner_ = CreateWindowExA(0, "ShellWindow", "shell", WS_OVERLAPPED, 0, 0, 640, 480, nullptr, 0);
    }
    void TearDown() override
    {
        DestroyWindow(owner_);
        ModuleTest::TearDown();
    }

    // A new object initialised with paths, as the shell makes one for a context menu.
    static CComPtr<IContextMenu> MenuFor(const std::vector<std::string>& paths)
    {
        CComPtr<IShellExtInit> object = CreateObject();
        EXPECT_EQ(InitializeWith(object.Get(), paths), S_OK);
        CComPtr<IContextMenu> menu;
        EXPECT_EQ(object.QueryInterface(IID_IContextMenu, menu), S_OK);
        return menu;
    }

    static HRESULT Invoke(IContextMenu* menu, LPCSTR verb, HWND owner)
    {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        info.hwnd = owner;
        info.lpVerb = verb;
        info.nShow = SW_SHOW;
        return menu->InvokeCommand(&info);
    }
    HRESULT Invoke(IContextMenu* menu, UINT offset) const { return Invoke(menu, MAKEINTRESOURCEA(offset), owner_); }

    HWND owner_ = nullptr;
};

}  // namespace ModuleTesting
