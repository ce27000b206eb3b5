// Damaged files: fixtures of every format cut short and with bytes overwritten at many places
// (a fixed sequence, the same on every run). Opening, loading and saving each must come back
// with a result code: no crash, no hang, no leak, and the damaged file itself left as it was.

#include "test_image_support.h"

#include "imilib/vartext.h"
#include "support/images.h"

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace IMILib::ImageTesting {
namespace {

struct Fixture
{
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Fixture> Fixtures()
{
    TestSupport::Exiv2Metadata camera = TestSupport::CameraLikeMetadata();
    camera.thumbnailWidth = 24;
    camera.thumbnailHeight = 16;
    TestSupport::Exiv2Metadata tiffThumbnail = camera;
    tiffThumbnail.thumbnail = TestSupport::FixtureThumbnail::Tiff;
    return {
        {"jpeg", TestSupport::MakeJpegWithMetadata(camera)},
        {"jpeg with a tiff-form thumbnail", TestSupport::MakeJpegWithMetadata(tiffThumbnail)},
        {"tiff", TestSupport::MakeTiffWithMetadata(camera)},
        {"png", TestSupport::MakePngWithMetadata(camera)},
    };
}

// A small linear congruential generator: the same damage on every run.
class Sequence
{
public:
    std::uint32_t Next(std::uint32_t bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % bound;
    }

private:
    std::uint32_t m_state = 20240517u;
};

struct Damage
{
    std::string what;
    std::vector<std::uint8_t> bytes;
};

// Cuts at 40 places spread over the file and 10 inside its first 64 bytes; 60 single bytes and
// 20 runs of 4 overwritten with 0x00, 0xFF or a byte with its bits flipped.
std::vector<Damage> DamagedCopies(const std::vector<std::uint8_t>& original, Sequence& sequence)
{
    const auto size = static_cast<std::uint32_t>(original.size());
    std::vector<Damage> damaged;
    for (std::uint32_t i = 1; i <= 40; ++i) {
        const std::uint32_t cut = size * i / 41;
        damaged.push_back({"cut at " + std::to_string(cut), {original.begin(), original.begin() + cut}});
    }
    for (std::uint32_t cut = 2; cut < 64; cut += 6)
        damaged.push_back({"cut at " + std::to_string(cut), {original.begin(), original.begin() + cut}});
    for (int i = 0; i < 80; ++i) {
        const std::uint32_t run = i < 60 ? 1 : 4;
        const std::uint32_t at = sequence.Next(size - run);
        const std::uint32_t kind = sequence.Next(3);
        std::vector<std::uint8_t> bytes = original;
        for (std::uint32_t k = at; k < at + run; ++k)
            bytes[k] = kind == 0 ? 0x00 : kind == 1 ? 0xFF : static_cast<std::uint8_t>(~bytes[k]);
        damaged.push_back({std::to_string(run) + " byte(s) at " + std::to_string(at) + " kind " + std::to_string(kind),
                           std::move(bytes)});
    }
    return damaged;
}

class ImageRobustness : public ImageTest
{
};

TEST_F(ImageRobustness, DamagedFilesGiveResultCodes)
{
    Sequence sequence;
    int cases = 0;
    int opened = 0;
    int loaded = 0;
    int saved = 0;
    const std::string output = dir.FilePath("saved.out");
    for (const Fixture& fixture : Fixtures()) {
        ASSERT_FALSE(fixture.bytes.empty()) << fixture.name;
        for (const Damage& damage : DamagedCopies(fixture.bytes, sequence)) {
            SCOPED_TRACE(std::string(fixture.name) + ", " + damage.what);
            ++cases;
            const std::string path = dir.Write("damaged.img", damage.bytes);
            const auto start = std::chrono::steady_clock::now();
            CImiPtr<CImiImage> image;
            registry.OpenImageFile(image, path.c_str());
            if (image) {
                ++opened;
                const HRESULT load = image->Load();
                loaded += SUCCEEDED(load) ? 1 : 0;
                // Whatever loading managed, an edit and a save run over it.
                if (CImiPtr<CImiMetadata> metadata = image->GetMetadata())
                    metadata->SetValue(Id("/Exif/Image/Model"), CImiVarPtr(new CImiVarAscii("Z-9", 0)));
                const HRESULT save = image->Save(output.c_str());
                saved += SUCCEEDED(save) ? 1 : 0;
                image->SetThumbnail(nullptr);
                image->ClearMetadata();
                image->Save(output.c_str());
                image = nullptr;
            }
            const auto elapsed = std::chrono::steady_clock::now() - start;
            EXPECT_LT(elapsed, std::chrono::seconds(5));
            EXPECT_EQ(TestSupport::ReadFileBytes(path), damage.bytes);
        }
    }
    // A few hundred cases, of which some open, load and save and some do not.
    EXPECT_GE(cases, 400);
    EXPECT_GT(opened, cases / 4);
    EXPECT_GT(loaded, 0);
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, cases);
    std::printf("[ image    ] %d damaged files: %d opened, %d loaded, %d saved\n", cases, opened, loaded, saved);
}

}  // namespace
}  // namespace IMILib::ImageTesting
