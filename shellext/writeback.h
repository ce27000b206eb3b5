// The write-back of a changed image, shared by the shell object and the property page.
//
// The image is saved into a temporary file "IMI....tmp" in its own folder, which gets the old
// file's permission bits, is flushed, and then takes the image's name in one rename; with undo
// allowed a copy of the old file goes into the trash first. The image path names the complete old
// or the complete new image at every moment, and on every failure the old image stays as it was
// and the temporary file is removed.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

#include <functional>

inline constexpr const char* kTempFilePrefix = "IMI";

// Writes the whole changed image into the (existing, empty) file at tempPath: CImiImage::Save.
using ImageSaveFunction = std::function<HRESULT(const CStringA& tempPath)>;

struct WriteBackResult
{
    HRESULT result;  // S_OK exactly when the image was replaced, else the failure's code
    bool saved;      // the save itself succeeded: the caller lets its image go and a page reloads
};

WriteBackResult WriteBackImage(const CStringA& imagePath, const ImageSaveFunction& save, bool allowUndo);
