// SPDX-License-Identifier: MIT
#pragma once

// Where a program reads its fields. At compile time a name becomes a slot; at run time a
// slot gives its value on the current record of the source. A source that is no dataset
// (an application's own records, a model, a cursor) implements this as well.

#include <string>

#include <quor/export.h>
#include <quor/rtl/variant.h>

namespace quor {

class QUOR_EXPORT Bindings {
 public:
  virtual ~Bindings() = default;

  // Compile time: the slot of the field `name`, -1 when the source has none.
  virtual int FieldSlot(const std::string& name) = 0;

  // Run time, once per field read of every record: the value of the field in `slot` on
  // the current record. A source that holds its values as Variants returns a reference to
  // its own; any other fills `scratch` and returns it.
  virtual const Variant& FieldValue(int slot, Variant& scratch) const = 0;

  // Every field of the current record in the source's order, as text: what the functions
  // that search a whole record (StringAnywhere) read. None by default.
  virtual int RecordFieldCount() const { return 0; }
  virtual std::string RecordFieldText(int /*index*/) const { return std::string(); }
};

}  // namespace quor
