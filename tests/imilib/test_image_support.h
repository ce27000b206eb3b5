// What the image tests share: a registry, a temporary folder, and short ways to open, load and
// look into an image.
#pragma once

#include "imilib/image.h"
#include "imilib/registry.h"
#include "imilib/varrational.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace IMILib::ImageTesting {

class ImageTest : public ::testing::Test
{
protected:
    // The identifier of a registry path; the test fails when the registry lacks it.
    static TagId Id(const char* path)
    {
        const TagId id = CTagsRegistryServer::GetInstance()->GetIdByPath(path);
        EXPECT_NE(id, 0u) << path;
        return id;
    }

    // Opened through the registry, not loaded; null (and a failure) when it does not open.
    CImiPtr<CImiImage> Open(const std::string& path)
    {
        CImiPtr<CImiImage> image;
        registry.OpenImageFile(image, path.c_str());
        EXPECT_TRUE(image) << "cannot open " << path;
        return image;
    }

    CImiPtr<CImiImage> Load(const std::string& path)
    {
        CImiPtr<CImiImage> image = Open(path);
        if (image) {
            EXPECT_EQ(image->Load(), S_OK) << path;
        }
        return image;
    }

    CImiPtr<CImiImage> LoadBytes(std::string_view name, const std::vector<std::uint8_t>& bytes)
    {
        return Load(dir.Write(name, bytes));
    }

    // The full text of the first item of a path, "<none>" without one, "<null>" for a deletion mark.
    static std::string TextOf(const CImiMetadata& metadata, const char* path)
    {
        const POSITION pos = metadata.FindItem(Id(path));
        if (!pos)
            return "<none>";
        const CImiVarPtr value = metadata.GetItemAt(pos).GetValue();
        CStringA text;
        if (!value)
            return "<null>";
        value->ToString(text, 0);
        return text;
    }

    // The first component of the first item of a path as a fraction, unreduced; 0/0 without one.
    static ImiRational RationalOf(const CImiMetadata& metadata, const char* path)
    {
        const CImiVarPtr value = metadata.GetValue(Id(path));
        if (!value || !IsOfClass(value.Get(), CImiVarRational::s_classDescriptor) || value->GetCount() < 1)
            return {0, 0};
        return static_cast<const CImiVarRational&>(*value).GetAt(0);
    }

    // The number of items of an identifier.
    static int CountOf(const CImiMetadata& metadata, TagId id)
    {
        int count = 0;
        for (POSITION pos = metadata.FindItem(id); pos; pos = metadata.FindItem(id, pos))
            ++count;
        return count;
    }

    CTagsRegistry registry;
    TestSupport::TempDir dir;
};

}  // namespace IMILib::ImageTesting
