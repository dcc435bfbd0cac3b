// SPDX-License-Identifier: MIT
#pragma once

// Small helpers of the engine tests: a memory dataset of planets, the text of a compiled
// program, and the expected error of a piece of code.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "db/dataset.h"
#include "engine/program.h"
#include "engine/quor.h"
#include "rtl/datetime.h"

namespace quor::testing {

// Records Planet = 1..count, Name = "p<n>" (null for every tenth), DateB = 1 Jan 2000 + n
// days, Date = the same; open on the first record.
inline void FillPlanets(TDataSet& ds, int count) {
  ds.SetName("Planets");
  ds.AddField("Planet", TFieldType::ftInteger);
  ds.AddField("Name", TFieldType::ftString, 20);
  ds.AddField("DateB", TFieldType::ftDate);
  ds.AddField("Date", TFieldType::ftDate);
  for (int i = 1; i <= count; ++i) {
    const Variant date = Variant::FromDate(EncodeDate(2000, 1, 1) + i);
    ds.AppendRecord({Variant::FromInteger(i),
                     i % 10 == 0 ? Variant::Null() : Variant::FromText("p" + std::to_string(i)),
                     date, date});
  }
  ds.Open();
}

// The program as text, as compiled: operands by their value (fields as "field:NAME",
// variables as "var:NAME"), operators and functions by name, with "/ARGS" when they carry
// letters.
inline std::string ProgramText(const TQuor& quor) {
  static const std::pair<TQuorSymbol, const char*> kSigns[] = {
      {esPLUS, "+"}, {esMINUS, "-"}, {esUN_MINUS, "neg"}, {esMULTIPLY, "*"},
      {esDIVISION, "/"}, {esAbove, ">"}, {esLess, "<"}, {esAboveEqual, ">="},
      {esLessEqual, "<="}, {esEqual, "="}, {esNotEqual, "<>"}, {esEOF, "eof"},
      {esCOMMA, "comma"}};
  std::string out;
  const std::shared_ptr<const Program> program = quor.CompiledProgram();
  if (!program) return out;
  for (const Program::SourceItem& item : program->Source()) {
    const Instruction& in = item.instruction;
    if (!out.empty()) out += ' ';
    if (in.op == Op::PushConstant) {
      const Variant& value = program->Constant(in.a);
      out += value.IsNull() ? "null" : value.AsText();
    } else if (in.op == Op::PushField) {
      out += "field:" + item.name;
    } else if (in.op == Op::PushVariable) {
      out += "var:" + item.name;
    } else if (in.op == Op::Jump) {
      out += "jump:" + std::to_string(in.a);
    } else if (in.op == Op::JumpIfLogical) {
      out += (in.operands ? "iftrue:" : "iffalse:") + std::to_string(in.a);
    } else if (in.op == Op::Pop) {
      out += "pop";
    } else {
      std::string name;
      for (const auto& [symbol, sign] : kSigns)
        if (symbol == in.code) name = sign;
      if (name.empty()) {
        TDefFun def;
        GetFunctionByCode(in.code, def);
        name = def.Name.empty() ? "#" + std::to_string(int(in.code)) : def.Name;
      }
      out += name;
      if (!item.letters.empty()) out += "/" + item.letters;
    }
  }
  return out;
}

// True when the component holds no program or an empty one.
inline bool ProgramEmpty(const TQuor& quor) {
  const std::shared_ptr<const Program> program = quor.CompiledProgram();
  return !program || program->Empty();
}

// Runs `code` and returns "CLASS: MESSAGE" of what it raised, "" when nothing.
inline std::string ErrorOf(const std::function<void()>& code) {
  try {
    code();
  } catch (const Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
  return {};
}

}  // namespace quor::testing
