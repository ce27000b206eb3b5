// Result codes as the system's interfaces carry them: 32-bit, negative means failure.
#pragma once

#include <cstdint>
#include <exception>

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;

constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111);

// Windows error numbers that the stand-ins report.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_FILE_INVALID = 1006;
constexpr DWORD ERROR_IO_DEVICE = 1117;
constexpr DWORD ERROR_CANCELLED = 1223;

constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return static_cast<int>(error) <= 0 ? static_cast<HRESULT>(error)
                                        : MakeHResult((error & 0x0000FFFFu) | 0x80070000u);
}

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The Windows error that an errno value stands for (ERROR_SUCCESS for 0).
DWORD Win32ErrorFromErrno(int error);

// HRESULT_FROM_WIN32 of the Windows error that errno value stands for.
[[nodiscard]] HRESULT HResultFromErrno(int error);

// The errno value that Win32ErrorFromErrno maps to that Windows error first; -1 for a Windows
// error that no errno value maps to.
int ErrnoFromWin32Error(DWORD error);

// The one exception the design throws: a failed registry build carries E_FAIL.
// Module entry points catch it (and std::bad_alloc) and return the code.
class CResultException : public std::exception
{
public:
    explicit CResultException(HRESULT hr) noexcept : m_hr(hr) {}
    HRESULT Code() const noexcept { return m_hr; }
    const char* what() const noexcept override { return "result exception"; }

private:
    HRESULT m_hr;
};

// The code of the exception being handled: a CResultException's own, E_OUTOFMEMORY for
// std::bad_alloc, E_FAIL for anything else. Only inside a catch block.
[[nodiscard]] HRESULT ResultOfCaughtException() noexcept;

// Runs body and turns whatever it throws into that code. The one guard of every place where
// exceptions become result codes: the exports, the interface methods, the files of a batch.
template <class Body>
[[nodiscard]] HRESULT CallGuarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return ResultOfCaughtException();
    }
}
