// The base of the edit dialog's pages. Each field is one control that edits one item of the edit
// buffer as text: the page loads the item's value when it is constructed, tracks whether the user
// changed the control, offers a state button that shows the change and reverts it, and on Apply
// parses the controls back and writes the changed fields into the buffer.
#pragma once

#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "imilib/regnode.h"
#include "imilib/regserver.h"
#include "platform/atldlg.h"
#include "platform/eventlog.h"
#include "platform/kits.h"
#include "platform/poslist.h"
#include "shellext/uires.h"

#include <cstdint>
#include <unordered_map>

struct EditMetaField
{
    UINT editId = 0;
    UINT stateButtonId = 0;
    IMILib::TagId tagId = 0;
    IMILib::CImiVarPtr current;  // as edited; null: the item is to be removed
    IMILib::CImiVarPtr loaded;   // from the buffer; null: the buffer had no value
    std::uint32_t changed = 0;   // 1 once the user changed the control, until it is reverted
};

// One row of a page's field table.
struct EditMetaFieldRow
{
    UINT editId;
    UINT stateButtonId;
    const char* tagPath;
};

// T provides GetDialogTemplate and ProcessWindowMessage; a page whose controls are not all text
// controls hides ExchangeFieldControl with its own.
template <class T>
class CEditMetaDlgPage : public ATL::CDialogImpl<T>, public WTL::CWinDataExchange<T>
{
public:
    static constexpr UINT kAllControls = static_cast<UINT>(-1);

    explicit CEditMetaDlgPage(IMILib::CImiMetadata* edited) : m_edited(edited) {}
    CEditMetaDlgPage(const CEditMetaDlgPage&) = delete;
    CEditMetaDlgPage& operator=(const CEditMetaDlgPage&) = delete;

    EditMetaField* AddField(UINT editId, UINT stateButtonId, IMILib::TagId tagId, const IMILib::CImiVarPtr& value)
    {
        EditMetaField field;
        field.editId = editId;
        field.stateButtonId = stateButtonId;
        field.tagId = tagId;
        if (value) {
            field.current = value->Clone();
            field.loaded = value->Clone();
        }
        const POSITION pos = m_fields.AddTail(std::move(field));
        m_byEdit[editId] = pos;
        m_byButton[stateButtonId] = pos;
        return &m_fields.GetAt(pos);
    }

    void LoadFromMetadata(IMILib::CImiMetadata* metadata)
    {
        if (!metadata)
            return;
        for (POSITION pos = m_fields.GetHeadPosition(); pos;) {
            EditMetaField& field = m_fields.GetNext(pos);
            const POSITION item = metadata->FindItem(field.tagId);
            if (item && metadata->GetItemAt(item).HasValue()) {
                const IMILib::CImiVarPtr value = metadata->GetItemAt(item).GetValue();
                field.current = value->Clone();
                field.loaded = value->Clone();
            }
        }
    }

    EditMetaField* FindFieldByEdit(UINT controlId) { return Find(m_byEdit, controlId); }
    EditMetaField* FindFieldByButton(UINT buttonId) { return Find(m_byButton, buttonId); }

    // The text exchange of one field; a control without a field, or a field whose tag the
    // registry lacks, is exchanged without effect.
    bool ExchangeField(UINT controlId, bool save)
    {
        m_failingControlId = 0;
        EditMetaField* field = FindFieldByEdit(controlId);
        IMILib::CTagsRegNodeTag* node = field ? GetTagNodeOf(*field) : nullptr;
        if (!node)
            return true;
        bool ok = true;
        CStringA text;
        if (save) {
            this->DDX_Text(controlId, text, TRUE);
            IMILib::CImiVarPtr parsed;
            if (text.empty())
                field->current = nullptr;
            else if (node->ParseValue(parsed, text))
                field->current = std::move(parsed);
            else if (field->changed)
                ok = false;  // an unchanged field is not written, so its text does not matter
        } else {
            if (field->current && !node->FormatValue(field->current, text))
                text.clear();
            this->DDX_Text(controlId, text, FALSE);
        }
        if (!ok)
            Self().OnDataExchangeError(controlId, save);
        return ok;
    }

    // The focus stays where it is: the edit dialog moves it once it has shown the page.
    void OnDataExchangeError(UINT controlId, BOOL /*save*/)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        m_failingControlId = controlId;
    }

    // A null current becomes an item without value, which the batch merge turns into the
    // removal of the tag. A value the buffer refuses is dropped.
    void WriteToMetadata(IMILib::CImiMetadata* metadata)
    {
        if (!metadata)
            return;
        for (POSITION pos = m_fields.GetHeadPosition(); pos;) {
            const EditMetaField& field = m_fields.GetNext(pos);
            if (field.changed)
                metadata->SetValue(field.tagId, field.current);
        }
    }

    void RevertField(EditMetaField& field)
    {
        field.current = field.loaded ? field.loaded->Clone() : IMILib::CImiVarPtr();
        field.changed = 0;
    }

    void SetFieldChanged(UINT editId, std::uint32_t flag)
    {
        if (EditMetaField* field = FindFieldByEdit(editId))
            field->changed = flag;
    }

    void EnableStateButton(UINT buttonId)
    {
        if (const EditMetaField* field = FindFieldByButton(buttonId))
            ::EnableWindow(this->GetDlgItem(static_cast<int>(buttonId)), field->changed != 0);
    }

    void UpdateStateButtons()
    {
        for (POSITION pos = m_fields.GetHeadPosition(); pos;)
            EnableStateButton(m_fields.GetNext(pos).stateButtonId);
    }

    // Exchanges the fields in the order they were added (or the one of controlId), stopping at
    // the first that fails. Change notifications are muted while it runs.
    BOOL DoDataExchange(bool save, UINT controlId = kAllControls)
    {
        m_exchangeReady = 0;
        bool ok = true;
        for (POSITION pos = m_fields.GetHeadPosition(); pos && ok;) {
            const UINT editId = m_fields.GetNext(pos).editId;
            if (controlId == kAllControls || controlId == editId)
                ok = Self().ExchangeFieldControl(editId, save);
        }
        m_exchangeReady = 1;
        return ok ? TRUE : FALSE;
    }

    // On failure nothing of this page is written and GetFailingControlId names the control.
    bool Apply()
    {
        if (!Self().DoDataExchange(WTL::DDX_SAVE))
            return false;
        WriteToMetadata(m_edited);
        return true;
    }

    UINT GetFailingControlId() const { return m_failingControlId; }

protected:
    void AddFields(const EditMetaFieldRow* rows, std::size_t count)
    {
        IMILib::CTagsRegistryServer* server = IMILib::CTagsRegistryServer::GetInstance();
        for (std::size_t i = 0; i < count; ++i)
            AddField(rows[i].editId, rows[i].stateButtonId, server ? server->GetIdByPath(rows[i].tagPath) : 0,
                     IMILib::CImiVarPtr());
        LoadFromMetadata(m_edited);
    }

    bool ExchangeFieldControl(UINT controlId, bool save) { return ExchangeField(controlId, save); }

    // The change notifications of the field controls (text, selection, time).
    void OnEditChange(UINT controlId)
    {
        if (!m_exchangeReady)
            return;
        SetFieldChanged(controlId, 1);
        UpdateStateButtons();
    }

    void OnStateButtonClick(UINT buttonId)
    {
        RevertFieldOfButton(buttonId);
        UpdateStateButtons();
    }

    void RevertFieldOfButton(UINT buttonId)
    {
        if (EditMetaField* field = FindFieldByButton(buttonId)) {
            RevertField(*field);
            Self().DoDataExchange(WTL::DDX_LOAD, field->editId);
        }
    }

    IMILib::CTagsRegNodeTag* GetTagNodeOf(const EditMetaField& field) const
    {
        IMILib::CTagsRegistry* registry = IMILib::CTagsRegistry::GetInstance();
        IMILib::CTagsRegNode* node = registry ? registry->GetTagNode(field.tagId) : nullptr;
        if (!node || !IMILib::IsKindOfClass(node, IMILib::CTagsRegNodeTag::s_classDescriptor))
            return nullptr;
        return static_cast<IMILib::CTagsRegNodeTag*>(node);
    }

    // Bitmap 205 (button icons) and 207 (state icons): 16-pixel-wide images, no growth.
    void LoadImageLists()
    {
        LoadImageList(m_buttonIcons, uires::ButtonIconsBitmap());
        LoadImageList(m_stateIcons, uires::StateIconsBitmap());
    }

    void SetButtonIcon(UINT buttonId, CImageList& list, int image)
    {
        if (HICON icon = list.ExtractIcon(image))
            ::SendMessageA(this->GetDlgItem(static_cast<int>(buttonId)), BM_SETIMAGE, IMAGE_ICON,
                           reinterpret_cast<LPARAM>(icon));
    }

    // Image 0 of bitmap 207, the revert arrow, on the state button of every field.
    void SetStateButtonIcons()
    {
        for (POSITION pos = m_fields.GetHeadPosition(); pos;)
            SetButtonIcon(m_fields.GetNext(pos).stateButtonId, m_stateIcons, 0);
    }

    IMILib::CImiMetadata* m_edited;
    UINT m_failingControlId = 0;
    std::uint32_t m_exchangeReady = 0;
    CImageList m_buttonIcons;
    CImageList m_stateIcons;

private:
    T& Self() { return static_cast<T&>(*this); }

    EditMetaField* Find(const std::unordered_map<UINT, POSITION>& map, UINT id)
    {
        const auto it = map.find(id);
        return it == map.end() ? nullptr : &m_fields.GetAt(it->second);
    }

    static void LoadImageList(CImageList& list, const BitmapResource& bitmap)
    {
        if (list.IsNull() && list.Create(16, bitmap.height, ILC_COLOR24 | ILC_MASK, 0, 0))
            list.Add(bitmap, bitmap.background);
    }

    std::unordered_map<UINT, POSITION> m_byEdit;
    std::unordered_map<UINT, POSITION> m_byButton;
    CAtlList<EditMetaField> m_fields;
};
