// SPDX-License-Identifier: MIT
#pragma once

// The dynamically typed value that every step of a calculation handles: constants,
// field values, variables, intermediate results. A kind byte and an 8-byte payload; text
// lives in a shared immutable buffer, so copying any value never allocates.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include <quor/export.h>
#include <quor/rtl/datetime.h>
#include <quor/rtl/numformat.h>

namespace quor {

enum class VarType : uint8_t {
  Empty,     // no value: empty expression, tolerated conversion error, fresh variable
  Null,      // the word Null, a field without a value
  Integer,   // signed 32-bit
  SmallInt,  // signed 16-bit
  Byte,      // unsigned 8-bit
  Real,      // 64-bit floating point
  Single,    // 32-bit floating point (field values)
  Currency,  // 64-bit fixed point, 4 decimals
  Date,      // day count since 30 Dec 1899, fraction = time of day
  Text,      // byte string, code page 1250
  Logical,   // true is stored as -1
};

QUOR_EXPORT const char* VarTypeName(VarType type);  // "empty", "null", "integer", ... as the CLI prints

class QUOR_EXPORT Variant {
 public:
  Variant() noexcept : type_(VarType::Empty) { u_.i64 = 0; }
  Variant(const Variant& other) noexcept : type_(other.type_), u_(other.u_) { Retain(); }
  Variant(Variant&& other) noexcept : type_(other.type_), u_(other.u_) {
    other.type_ = VarType::Empty;
  }
  Variant& operator=(const Variant& other) noexcept {
    // Storing the text a value already shares (the run loop putting the same empty text
    // in place record after record) needs none of the atomic reference counting.
    const bool sameText =
        type_ == VarType::Text && other.type_ == VarType::Text && u_.text == other.u_.text;
    if (this != &other && !sameText) {
      other.Retain();
      Release();
      type_ = other.type_;
      u_ = other.u_;
    }
    return *this;
  }
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) {
      Release();
      type_ = other.type_;
      u_ = other.u_;
      other.type_ = VarType::Empty;
    }
    return *this;
  }
  ~Variant() { Release(); }

  // A second handle on `other`'s value that counts no reference on its text. It is only
  // ever made in storage that is written over, never destroyed nor assigned to, and read
  // only while `other` stays as it is: the run loop lends a record's values this way to a
  // computation that only reads its operands (Frame::lent).
  struct Lend {};
  Variant(Lend, const Variant& other) noexcept : type_(other.type_), u_(other.u_) {}

  static Variant Empty() { return Variant(); }
  static Variant Null() { Variant v; v.type_ = VarType::Null; return v; }
  static Variant FromInteger(int32_t value) { Variant v; v.type_ = VarType::Integer; v.u_.i32 = value; return v; }
  static Variant FromSmallInt(int16_t value) { Variant v; v.type_ = VarType::SmallInt; v.u_.i32 = value; return v; }
  static Variant FromByte(uint8_t value) { Variant v; v.type_ = VarType::Byte; v.u_.i32 = value; return v; }
  static Variant FromReal(double value) { Variant v; v.type_ = VarType::Real; v.u_.real = value; return v; }
  static Variant FromSingle(float value) { Variant v; v.type_ = VarType::Single; v.u_.single = value; return v; }
  // `scaled` is the value times 10000.
  static Variant FromCurrency(Currency scaled) { Variant v; v.type_ = VarType::Currency; v.u_.i64 = scaled; return v; }
  static Variant FromDate(TDateTime value) { Variant v; v.type_ = VarType::Date; v.u_.real = value; return v; }
  static Variant FromLogical(bool value) { Variant v; v.type_ = VarType::Logical; v.u_.i32 = value ? -1 : 0; return v; }
  static Variant FromText(std::string_view text);
  // A text of `size` bytes that the caller writes through `data` before the value is read
  // or copied: a builder that knows the size of its text writes it in place, instead of
  // holding it twice while FromText copies it.
  static Variant TextToFill(size_t size, char*& data);

  VarType Type() const noexcept { return type_; }
  bool IsNull() const noexcept { return type_ == VarType::Null; }
  bool IsEmpty() const noexcept { return type_ == VarType::Empty; }
  bool IsText() const noexcept { return type_ == VarType::Text; }

  // Raw payloads; valid only for the matching kind.
  int32_t RawInt() const noexcept { return u_.i32; }  // Integer, SmallInt, Byte, Logical (-1/0)
  double RawReal() const noexcept { return u_.real; }  // Real, Date
  float RawSingle() const noexcept { return u_.single; }
  Currency RawCurrency() const noexcept { return u_.i64; }
  bool RawLogical() const noexcept { return u_.i32 != 0; }
  std::string_view RawText() const noexcept;  // Text only

  // The five readers. Each raises EVariantError "Invalid variant type conversion" where the
  // coercion rules refuse; AsInteger raises EInvalidOp for a real outside 32 bits.
  int32_t AsInteger() const {
    if (type_ == VarType::Integer) return u_.i32;
    return AsIntegerSlow();
  }
  double AsReal() const {
    if (type_ == VarType::Real) return u_.real;
    return AsRealSlow();
  }
  bool AsLogical() const;
  std::string AsText() const;
  Currency AsCurrency() const;  // times 10000
  TDateTime AsDate() const;     // the general coercion to the date kind

  // The same readers without the exception for a refused coercion: false where the one
  // above raises "Invalid variant type conversion" (`out` is then unspecified). Every other
  // fault is raised as above (TryAsInteger: EInvalidOp for a real outside 32 bits). A
  // condition that meets a refusal on many records (a null field read as a number) pays
  // a branch instead of an exception per record. The kind's own case is inline.
  bool TryAsInteger(int32_t& out) const {
    if (type_ == VarType::Integer) { out = u_.i32; return true; }
    return TryAsIntegerSlow(out);
  }
  bool TryAsReal(double& out) const {
    if (type_ == VarType::Real) { out = u_.real; return true; }
    if (type_ == VarType::Integer) { out = u_.i32; return true; }
    return TryAsRealSlow(out);
  }
  bool TryAsLogical(bool& out) const {
    if (type_ == VarType::Logical) { out = u_.i32 != 0; return true; }
    return TryAsLogicalSlow(out);
  }
  bool TryAsCurrency(Currency& out) const;
  bool TryAsText(std::string& out) const;

  // General coercion to another kind, by the platform's variant rules under Settings().
  Variant ChangeType(VarType target) const;
  // The same; false where ChangeType raises the variant error.
  bool TryChangeType(VarType target, Variant& out) const;

  // Appends `tail`, which must not lie in this text, to this text (Text only). A text no
  // other value shares grows where it lies, with room kept ahead of it, so that appending
  // again and again costs time in proportion to the text made; a shared one is copied
  // first, and the other values keep it as it was.
  void AppendText(std::string_view tail);

  // Same kind and same payload (texts compared by bytes). For tests and caches.
  bool SameAs(const Variant& other) const;

 private:
  struct TextRep {
    std::atomic<int32_t> refs;
    uint32_t size;
    uint32_t capacity;  // the characters `data` has room for, its closing NUL aside
    char data[1];
  };
  void Retain() const noexcept {
    if (type_ == VarType::Text) u_.text->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() noexcept {
    if (type_ == VarType::Text && u_.text->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
      FreeText(u_.text);
  }
  static void FreeText(TextRep* rep) noexcept;
  int32_t AsIntegerSlow() const;
  double AsRealSlow() const;
  bool TryAsIntegerSlow(int32_t& out) const;
  bool TryAsRealSlow(double& out) const;
  bool TryAsLogicalSlow(bool& out) const;

  VarType type_;
  union Payload {
    int32_t i32;
    int64_t i64;
    double real;
    float single;
    TextRep* text;
  } u_;
};

// Helpers of the coercion rules that the functions reuse.
QUOR_EXPORT int32_t RoundToInt32(long double value);   // ties to even; EInvalidOp outside 32 bits
QUOR_EXPORT std::string VarRealToText(double value);   // 15 significant digits, locale separator
QUOR_EXPORT std::string VarSingleToText(float value);  // 7 significant digits
QUOR_EXPORT std::string VarCurrencyToText(Currency value);
QUOR_EXPORT std::string VarDateToText(TDateTime value);
QUOR_EXPORT bool VarTextToReal(std::string_view text, double& result);   // locale number, OLE style
QUOR_EXPORT bool VarTextToDate(std::string_view text, TDateTime& result);
QUOR_EXPORT bool VarTextToLogical(std::string_view text, bool& result);

}  // namespace quor
