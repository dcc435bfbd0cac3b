// SPDX-License-Identifier: MIT
#include "conditions/quick_condition.h"

#include <cstdio>
#include <cstdlib>

namespace quor {

namespace {

// Turns the text typed into a filter column into a rule, trying the forms in a fixed order: a lone
// equals sign, a leading comparison sign, a range, then a bare value. ReadQuickCondition picks the
// operator and hands the rest to ValueOf, which converts it by the column's kind or returns false.
// Trimmed runs on the whole text and again on each value, so "> 5" reads like ">5". The rule is
// assigned only once its values have converted.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool ValueOf(const std::string& typed, ConditionFieldKind kind, char separator, ConditionValue& out) {
  const std::string text = Trimmed(typed);
  switch (kind) {
    case ConditionFieldKind::Text: out = ConditionValue::Text(text); return true;
    case ConditionFieldKind::Number: {
      std::string number = text;
      // With a comma as separator "1,5" becomes "1.5", while "1.234,5" becomes "1.234.5" and fails
      // the whole-text check below.
      for (char& c : number)
        if (c == separator) c = '.';
      if (number.empty()) return false;
      char* end = nullptr;
      const double value = std::strtod(number.c_str(), &end);
      if (end != number.c_str() + number.size()) return false;
      out = ConditionValue::Number(value);
      return true;
    }
    case ConditionFieldKind::Date: {
      int year = 0, month = 0, day = 0, used = 0;
      // %n stores the characters read and is not counted in the result, so "2020-05-01x" gives 3
      // but is refused, with 10 used of 11.
      if (std::sscanf(text.c_str(), "%d-%d-%d%n", &year, &month, &day, &used) != 3 ||
          used != static_cast<int>(text.size()) || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
      out = ConditionValue::Date(year, month, day);
      return true;
    }
    case ConditionFieldKind::Logical: {
      for (const char* word : {"true", "yes", "1"})
        if (text == word) { out = ConditionValue::Logical(true); return true; }
      for (const char* word : {"false", "no", "0"})
        if (text == word) { out = ConditionValue::Logical(false); return true; }
      return false;
    }
  }
  return false;
}

// The comparison signs a quick condition may start with, longest first.
struct Sign {
  const char* text;
  ConditionOperator op;
};
// The first matching prefix wins: with ">" ahead of ">=", the text ">=100" would leave "=100" as
// its value, which a number column refuses.
const Sign kSigns[] = {
    {">=", ConditionOperator::GreaterOrEqual}, {"<=", ConditionOperator::LessOrEqual},
    {"<>", ConditionOperator::NotEqual},       {">", ConditionOperator::Greater},
    {"<", ConditionOperator::Less},            {"=", ConditionOperator::Equal},
};

}  // namespace

bool ReadQuickCondition(const std::string& typed, const ConditionField& column,
                        ConditionNode& rule, char decimalSeparator) {
  const std::string text = Trimmed(typed);
  if (text.empty()) return false;
  // Must come before the sign loop, where "=" would match with no value after it.
  if (text == "=") {
    rule = ConditionNode::Rule(column.name, ConditionOperator::IsEmpty);
    return true;
  }
  for (const Sign& sign : kSigns) {
    const std::string prefix = sign.text;
    if (text.compare(0, prefix.size(), prefix) != 0) continue;
    ConditionValue value;
    if (!ValueOf(text.substr(prefix.size()), column.kind, decimalSeparator, value)) return false;
    rule = ConditionNode::Rule(column.name, sign.op, {value});
    return true;
  }
  // The first ".." splits the text: in "2020..2021" it is at 4, so the upper value starts at 6.
  const size_t range = text.find("..");
  if (range != std::string::npos) {
    ConditionValue low, high;
    if (!ValueOf(text.substr(0, range), column.kind, decimalSeparator, low) ||
        !ValueOf(text.substr(range + 2), column.kind, decimalSeparator, high))
      return false;
    rule = ConditionNode::Rule(column.name, ConditionOperator::Between, {low, high});
    return true;
  }
  ConditionValue value;
  if (!ValueOf(text, column.kind, decimalSeparator, value)) return false;
  if (column.kind != ConditionFieldKind::Text) {
    rule = ConditionNode::Rule(column.name, ConditionOperator::Equal, {value});
  } else if (text.find_first_of("*?") != std::string::npos) {
    rule = ConditionNode::Rule(column.name, ConditionOperator::Like, {value});
  } else {
    rule = ConditionNode::Rule(column.name, ConditionOperator::Contains, {value});
  }
  return true;
}

}  // namespace quor
