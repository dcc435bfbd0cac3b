// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// QUOR_EXPORT marks the classes and functions the Quor libraries export. The libraries are
/// compiled with hidden symbols, so everything else stays inside them.

#if defined(QUOR_DOXYGEN)
/// Exports a class or function from the Quor libraries.
#define QUOR_EXPORT
#elif defined(__GNUC__) || defined(__clang__)
#define QUOR_EXPORT __attribute__((visibility("default")))
#else
#define QUOR_EXPORT
#endif
