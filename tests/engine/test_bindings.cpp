// SPDX-License-Identifier: MIT
// A program bound to a source that is no dataset: the application's own records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compiler.h"
#include "engine/run.h"
#include "rtl/format_settings.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

struct Planet {
  int number;
  std::string name;
  double mass;
};

// The records stay in the application's vector: a slot reads a member of the current one.
class PlanetSource : public Bindings {
 public:
  explicit PlanetSource(const std::vector<Planet>& planets) : planets_(planets) {}
  size_t current = 0;

  int FieldSlot(const std::string& name) override {
    static const char* const kNames[] = {"Number", "Name", "Mass"};
    for (int i = 0; i < 3; ++i)
      if (SameTextAscii(name, kNames[i])) return i;
    return -1;
  }
  const Variant& FieldValue(int slot, Variant& scratch) const override {
    const Planet& p = planets_[current];
    switch (slot) {
      case 0: scratch = Variant::FromInteger(p.number); break;
      case 1: scratch = p.name.empty() ? Variant::Null() : Variant::FromText(p.name); break;
      default: scratch = Variant::FromReal(p.mass); break;
    }
    return scratch;
  }
  int RecordFieldCount() const override { return 1; }
  std::string RecordFieldText(int) const override { return planets_[current].name; }

 private:
  const std::vector<Planet>& planets_;
};

class VectorSource : public ::testing::Test {
 protected:
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  std::vector<Planet> planets{{1, "Mercury", 0.33}, {2, "Venus", 4.87}, {3, "Earth", 5.97},
                              {4, "Mars", 0.642},   {5, "", 1898}};
  PlanetSource source{planets};

  // Each record's result as text, "null" for null.
  std::vector<std::string> Results(const std::string& text) {
    const Program program = CompileFor(text, source);
    Frame frame;
    frame.source = &source;
    std::vector<std::string> out;
    for (source.current = 0; source.current < planets.size(); ++source.current) {
      Variant result;
      quor::Run(program, frame, result, false);
      out.push_back(result.IsNull() ? "null" : result.AsText());
    }
    return out;
  }
};

TEST_F(VectorSource, FieldsReadTheCurrentStruct) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Results("Between(Mass, 1, 10)"), (V{"0", "-1", "-1", "0", "0"}));
  EXPECT_EQ(Results("Number * 10 + Length(Name)"), (V{"17", "25", "35", "44", "50"}));
  EXPECT_EQ(Results("name + '!'"), (V{"Mercury!", "Venus!", "Earth!", "Mars!", "!"}));
  EXPECT_EQ(Results("StringAnywhere('ar')"), (V{"0", "0", "-1", "-1", "0"}));
  // Two fields of one call, each given in the source's scratch value: the first must be
  // kept when the second overwrites the scratch.
  EXPECT_EQ(Results("Copy(Name, Number, 3)"), (V{"Mer", "enu", "rth", "s", ""}));
}

TEST_F(VectorSource, TheVectorIsReadInPlace) {
  const Program program = CompileFor("Mass > 1", source);
  Frame frame;
  frame.source = &source;
  Variant result;
  source.current = 3;
  quor::Run(program, frame, result, false);
  EXPECT_FALSE(result.AsLogical());
  planets[3].mass = 6.42;  // the application changes its record; no copy to refresh
  quor::Run(program, frame, result, false);
  EXPECT_TRUE(result.AsLogical());
}

TEST_F(VectorSource, UnknownNamesAreCompileErrors) {
  try {
    CompileFor("Mass + Radius", source);
    ADD_FAILURE() << "compiled";
  } catch (const EQuorError& e) {
    EXPECT_EQ(e.Message(), "Error in position 13  : Unknown identifier \"Radius\"");
  }
}

// A source that only lists its fields: the names of a condition find them as the
// language compares names, without regard to case, as a dataset's fields are found.
class ListedFields : public Bindings {
 public:
  int FieldCount() const override { return 2; }
  std::string FieldName(int slot) const override { return slot == 0 ? "Amount" : "Číslo"; }
  const Variant& FieldValue(int slot, Variant& scratch) const override {
    scratch = Variant::FromInteger(slot == 0 ? 150 : 7);
    return scratch;
  }
};

TEST(ListedFieldNames, AreFoundWithoutRegardToCase) {
  ListedFields fields;
  const struct {
    const char* condition;
    bool value;
  } cases[] = {
      {"Amount > 100", true},
      {"amount > 100", true},
      {"AMOUNT > 200", false},
      {"číslo = 7", true},
      {"ČÍSLO + amount = 157", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const Program program = CompileFor(c.condition, fields);
    Frame frame;
    frame.source = &fields;
    Variant result;
    quor::Run(program, frame, result, false);
    EXPECT_EQ(result.AsLogical(), c.value);
  }
  EXPECT_THROW(CompileFor("Amounts > 1", fields), EQuorError);
}

}  // namespace
}  // namespace quor
