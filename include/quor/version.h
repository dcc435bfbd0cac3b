// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// The version of Quor an application is compiled against. quor::Version() gives the version
/// of the library it runs with, which may be a later one of the same major version.

/// Raised for changes that break applications built against an earlier version.
#define QUOR_VERSION_MAJOR 1
/// Raised for additions that keep applications working.
#define QUOR_VERSION_MINOR 0
/// Raised for fixes.
#define QUOR_VERSION_PATCH 0

/// The version as one number, for comparisons in the preprocessor:
/// `#if QUOR_VERSION >= QUOR_VERSION_CHECK(1, 1, 0)`.
#define QUOR_VERSION_CHECK(major, minor, patch) (((major) << 16) | ((minor) << 8) | (patch))
/// This header's version as one number (see QUOR_VERSION_CHECK).
#define QUOR_VERSION \
  QUOR_VERSION_CHECK(QUOR_VERSION_MAJOR, QUOR_VERSION_MINOR, QUOR_VERSION_PATCH)

#include <quor/export.h>

namespace quor {

/// The version of the linked library as "MAJOR.MINOR.PATCH", for example "1.0.0".
QUOR_EXPORT const char* Version();

}  // namespace quor
