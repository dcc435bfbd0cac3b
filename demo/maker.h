// SPDX-License-Identifier: MIT
#pragma once

// Who made this demonstration, as its window caption and about box show it.
namespace quor::demo {
inline constexpr const char* kMakerName = "The Quor developers";
inline constexpr const char* kMakerWeb = "https://quor.example.org";
inline constexpr const char* kMakerMail = "quor@example.org";
}  // namespace quor::demo
