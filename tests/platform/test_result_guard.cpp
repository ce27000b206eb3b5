/*
 * Checks that CallGuarded hands a returned HRESULT through unchanged, S_FALSE included, and turns
 * whatever is thrown into one failure code, as ResultOfCaughtException does for a handler of its
 * own.
 */
#include "platform/result.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

TEST(CallGuardedTest, WhatTheBodyThrowsBecomesOneCode)
{
    const struct Case
    {
        const char* what;
        // A body that only throws has to name HRESULT as its return type, or it would be deduced
        // as void.
        std::function<HRESULT()> body;
        HRESULT expected;
    } cases[] = {
        {"a result", [] { return S_FALSE; }, S_FALSE},
        {"a failure returned", [] { return E_ACCESSDENIED; }, E_ACCESSDENIED},
        {"a result exception", []() -> HRESULT { throw CResultException(E_INVALIDARG); }, E_INVALIDARG},
        {"out of memory", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"a longer array than memory", []() -> HRESULT { throw std::bad_array_new_length(); }, E_OUTOFMEMORY},
        {"a standard exception", []() -> HRESULT { throw std::runtime_error("overflow"); }, E_FAIL},
        {"something that is no exception class", []() -> HRESULT { throw 7; }, E_FAIL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallGuarded(c.body), c.expected) << c.what;
}

TEST(CallGuardedTest, ACaughtExceptionIsClassifiedInsideItsCatchBlock)
{
    HRESULT seen = S_OK;
    try {
        throw CResultException(E_ABORT);
    } catch (...) {
        // It takes no argument and works on the exception being handled, which exists only inside
        // the catch block.
        seen = ResultOfCaughtException();
    }
    EXPECT_EQ(seen, E_ABORT);
}

}  // namespace
