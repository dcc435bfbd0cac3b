// SPDX-License-Identifier: MIT
#pragma once

// QUOR_TEST_SANITIZED is 1 in a build under AddressSanitizer or ThreadSanitizer (gcc and
// clang), where times and resident sizes say little about the code under test: tests that
// bound them widen or drop those bounds there.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUOR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUOR_TEST_SANITIZED 1
#endif
#endif
