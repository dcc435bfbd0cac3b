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

  // Compile time: the slot of the field `name`, -1 when the source has none. By default
  // the fields listed by FieldCount and FieldName, compared as the language compares
  // names (without regard to case, as TDataSet finds its fields): slot i is FieldName(i).
  // A source that overrides this compares names its own way.
  virtual int FieldSlot(const std::string& name);

  // Run time, once per field read of every record: the value of the field in `slot` on
  // the current record. A source that holds its values as Variants returns a reference to
  // its own; any other fills `scratch` and returns it.
  virtual const Variant& FieldValue(int slot, Variant& scratch) const = 0;

  // Every field of the current record in the source's order, as text: what the functions
  // that search a whole record (StringAnywhere) read. None by default.
  virtual int RecordFieldCount() const { return 0; }
  virtual std::string RecordFieldText(int /*index*/) const { return std::string(); }

  // The fields the default FieldSlot looks among: their number and the name of each slot.
  // None by default. (Last in the class: sources built before them keep their layout.)
  virtual int FieldCount() const { return 0; }
  virtual std::string FieldName(int /*slot*/) const { return std::string(); }
};

}  // namespace quor
