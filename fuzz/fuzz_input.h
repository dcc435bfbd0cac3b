// SPDX-License-Identifier: MIT
#pragma once

// Splits one fuzz input into the pieces a target needs. Reading past the end yields zeros
// and empty texts, so every input, however short, is a valid call.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quor::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const uint8_t b = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }

  // A 32-bit integer from the next four bytes, low byte first.
  int32_t Int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(Byte()) << (8 * i);
    return static_cast<int32_t>(v);
  }

  // A double of the next eight bytes, any bit pattern (NaN and infinities included).
  double Real() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t(Byte()) << (8 * i);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

  // The text up to the next line feed (which is dropped), or the rest of the input.
  std::string Line() {
    const size_t end = rest_.find('\n');
    std::string text(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return text;
  }

  std::string Rest() {
    std::string text(rest_);
    rest_ = {};
    return text;
  }

  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace quor::fuzz
