#pragma once

// The texts the picker controls show (their string resources), code page 1250.

namespace quor {

inline constexpr const char* SFunctionGroupCaption = "Group of functions";
inline constexpr const char* SFunctionCaption = "Function";
inline constexpr const char* SNestedFunction = "Nested function";

}  // namespace quor
