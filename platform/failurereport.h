// Which files of a batch failed, and why: a diagnostics hook of the platform layer. A command
// that ends with "N of M files could not be processed." reports each failed file here, in the
// list's order, after the message; the host prints them, and a shell, which has no listener,
// sees nothing of it. The module's message and result are the same with or without it.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

#include <functional>

using FailedFileListener = std::function<void(const CStringA& path, HRESULT result)>;

// An empty function removes the listener.
void SetFailedFileListener(FailedFileListener listener);
// Calls the listener, when there is one, on the calling thread.
void ReportFailedFile(const CStringA& path, HRESULT result);
