// Whether this test program is built under AddressSanitizer or ThreadSanitizer, for the tests
// that take smaller sizes there. gcc says so with __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__;
// clang (14 at least) defines neither and answers __has_feature instead.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZYML_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYML_TEST_ASAN 1
#endif
#endif
#ifndef ZYML_TEST_ASAN
#define ZYML_TEST_ASAN 0
#endif

#if defined(__SANITIZE_THREAD__)
#define ZYML_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZYML_TEST_TSAN 1
#endif
#endif
#ifndef ZYML_TEST_TSAN
#define ZYML_TEST_TSAN 0
#endif
