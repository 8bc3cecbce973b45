#pragma once

// C++20 coroutines under their standard names. A standard library that predates <coroutine>
// (the web build's libc++ 13) has the same types in <experimental/coroutine>; they are named
// into std here so the routine code reads the same on every platform.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std

// The compiler itself still looks the traits up in std::experimental and warns at every
// coroutine; with this library there is no other place to take them from.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
