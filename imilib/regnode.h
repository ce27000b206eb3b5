// The nodes of the tag registry tree: containers (root, families, groups), tags, enumeration
// tags with value labels, and aliases that stand for another node.
#pragma once

#include "imilib/refcounted.h"
#include "imilib/regindex.h"
#include "imilib/tagflags.h"
#include "imilib/taghooks.h"
#include "imilib/var.h"
#include "platform/poslist.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace IMILib {

class CTagsRegNode : public CImiRefCounted
{
    IMI_DECLARE_CLASS()

public:
    // The node keeps the name pointer itself: name must outlive the node (builders pass
    // literals). A null description gives an empty one.
    CTagsRegNode(std::uint32_t number, const char* name, CTagsRegNode* parent, const char* description);

    std::uint32_t GetNumber() const { return m_number; }
    const char* GetName() const { return m_name; }
    // Null for the root; the link does not own the parent.
    CTagsRegNode* GetParent() const { return m_parent; }
    CStringA& GetTitle() { return m_title; }
    CStringA GetDescription() const { return m_description; }

private:
    std::uint32_t m_number;
    const char* m_name;
    CTagsRegNode* m_parent;
    CStringA m_title;
    CStringA m_description;
};

class CTagsRegNodeContainer : public CTagsRegNode
{
    IMI_DECLARE_CLASS()

public:
    using CTagsRegNode::CTagsRegNode;

    CTagsRegNode* FindChildByNumber(std::uint32_t number) const;
    // "." gives this container, ".." its parent (null for the root).
    CTagsRegNode* FindChildByName(const char* name);
    CTagsRegNode* FindChildByName(std::string_view name);
    // Takes a reference. A name or number already indexed is re-pointed to the new child;
    // the older child stays in the list.
    void AddChild(CTagsRegNode* child);

    // Every child in the order added, shadowed ones included.
    std::size_t GetChildCount() const { return m_children.size(); }
    CTagsRegNode* GetChildAt(std::size_t index) const { return m_children[index].Get(); }

private:
    // Keys point at the children's own name texts, which live as long as the children.
    CRegIndex<std::string_view, CTagsRegNode*> m_nameIndex;
    CRegIndex<std::uint32_t, CTagsRegNode*> m_numberIndex;
    std::vector<CImiPtr<CTagsRegNode>> m_children;
};

class CTagsRegNodeTag : public CTagsRegNode
{
    IMI_DECLARE_CLASS()

public:
    CTagsRegNodeTag(std::uint32_t number, const char* name, CTagsRegNode* parent, std::uint32_t type,
                    std::uint32_t flags, std::uint32_t min, std::uint32_t max, const char* description);

    std::uint32_t GetType() const { return m_type; }
    std::uint32_t GetFlags() const { return m_flags; }
    // Exif: the component count; Iptc: the byte length.
    std::uint32_t GetMin() const { return m_min; }
    std::uint32_t GetMax() const { return m_max; }

    void SetTextHooks(TagFormatHook format, TagParseHook parse, TagDisplayHook display);

    // A new value of the tag's class filled from text (the parse hook, else FromString).
    virtual bool ParseValue(CImiVarPtr& out, const CStringA& text);
    // The full (exchange) text: the format hook, else ToString of every component.
    virtual bool FormatValue(CImiVarPtr value, CStringA& out);
    // The property list's text: the display hook, else the short text.
    virtual bool FormatDisplay(CImiVarPtr value, CStringA& out);

private:
    std::uint32_t m_type;
    std::uint32_t m_flags;
    std::uint32_t m_min;
    std::uint32_t m_max;
    TagFormatHook m_formatHook = nullptr;
    TagParseHook m_parseHook = nullptr;
    TagDisplayHook m_displayHook = nullptr;
};

class CTagsRegNodeEnum : public CTagsRegNodeTag
{
    IMI_DECLARE_CLASS()

public:
    using CTagsRegNodeTag::CTagsRegNodeTag;

    // A repeated value re-points the index to the newer entry; both stay in the list.
    void AddEnumValue(std::uint32_t value, const CStringA& label);
    // False, out untouched, for a value without a label.
    bool LookupLabel(std::uint32_t value, CStringA& out) const;

    // The label of component 0 when the value has an integer view; else as a plain tag.
    bool FormatDisplay(CImiVarPtr value, CStringA& out) override;

    // The labels in the order added; null after the last.
    POSITION GetFirstPosition() const { return m_labels.GetHeadPosition(); }
    void GetNextPosition(POSITION& pos) const { m_labels.GetNext(pos); }
    CStringA& GetLabelAt(POSITION pos) { return m_labels.GetAt(pos).label; }
    std::uint32_t GetValueAt(POSITION pos) const { return m_labels.GetAt(pos).value; }
    std::size_t GetLabelCount() const { return m_labels.GetCount(); }
    // The same by index in the order added (a walk from the first label).
    CStringA& GetLabelAt(std::size_t index) { return GetLabelAt(m_labels.FindIndex(index)); }
    std::uint32_t GetValueAt(std::size_t index) const { return GetValueAt(m_labels.FindIndex(index)); }

private:
    struct Entry
    {
        std::uint32_t value;
        CStringA label;
    };

    CRegIndex<std::uint32_t, POSITION> m_valueIndex;
    CAtlList<Entry> m_labels;
};

class CTagsRegNodeAlias : public CTagsRegNode
{
    IMI_DECLARE_CLASS()

public:
    CTagsRegNodeAlias(std::uint32_t number, const char* name, CTagsRegNode* parent, CTagsRegNode* target,
                      const char* description);

    CTagsRegNode* GetTarget() const { return m_target.Get(); }

private:
    CImiPtr<CTagsRegNode> m_target;
};

}  // namespace IMILib
