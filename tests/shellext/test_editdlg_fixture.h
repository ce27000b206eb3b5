// What the tests of the edit dialog and its pages share: one registry for the suite, an edit
// buffer filled from texts, and readers of the buffer's items, the controls and the beeps.
#pragma once

#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "imilib/vardatetime.h"
#include "platform/eventlog.h"
#include "platform/kits.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <memory>

class EditBufferTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_registry = std::make_unique<IMILib::CTagsRegistry>(); }
    static void TearDownTestSuite() { s_registry.reset(); }

    void SetUp() override
    {
        ClearModalResponders();
        ClearMessageBoxResponders();
        ClearPlatformEvents();
    }
    void TearDown() override
    {
        EXPECT_EQ(PendingModalResponders(), 0u) << "a scripted step was never reached";
        ClearModalResponders();
    }

    static IMILib::TagId Id(const char* path)
    {
        return IMILib::CTagsRegistryServer::GetInstance()->GetIdByPath(path);
    }

    // Fills the buffer as loading would: values parsed by the tag, no changed flag.
    void Fill(std::initializer_list<std::pair<const char*, const char*>> items)
    {
        for (const auto& [path, text] : items)
            ASSERT_TRUE(buffer.SetValueFromText(Id(path), text)) << path;
        buffer.SetChangedFlags(0);
    }

    const IMILib::CImiMetadataItem* Item(const char* path) const
    {
        const POSITION pos = buffer.FindItem(Id(path));
        return pos ? &buffer.GetItemAt(pos) : nullptr;
    }

    bool IsFlagged(const char* path) const
    {
        const IMILib::CImiMetadataItem* item = Item(path);
        return item && item->IsChanged();
    }

    // Flagged without value: the batch merge removes the tag.
    bool IsRemovalMark(const char* path) const
    {
        const IMILib::CImiMetadataItem* item = Item(path);
        return item && item->IsChanged() && !item->GetValue();
    }

    CStringA Text(const char* path) const
    {
        CStringA text;
        buffer.GetValueText(Id(path), text);
        return text;
    }

    int FlaggedCount() const
    {
        int count = 0;
        for (POSITION pos = buffer.GetFirstItemPosition(); pos; buffer.GetNextItemPosition(pos))
            count += buffer.GetItemAt(pos).IsChanged() ? 1 : 0;
        return count;
    }

    static int BeepCount()
    {
        int count = 0;
        for (const PlatformEvent& event : GetPlatformEvents())
            count += event.kind == PlatformEventKind::Beep ? 1 : 0;
        return count;
    }

    // A control anywhere below root (the pages sit inside the tab container).
    static HWND FindControl(HWND root, int id)
    {
        for (HWND child : GetChildWindows(root)) {
            if (GetDlgCtrlID(child) == id)
                return child;
            if (HWND found = FindControl(child, id))
                return found;
        }
        return nullptr;
    }

    static const IconData* ButtonIcon(HWND button)
    {
        return reinterpret_cast<const IconData*>(GetButtonImage(button));
    }

    IMILib::CImiMetadata buffer;

private:
    static inline std::unique_ptr<IMILib::CTagsRegistry> s_registry;
};
