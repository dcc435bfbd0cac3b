// SPDX-License-Identifier: MIT
#include "editor/expression_highlighter.h"

#include "catalogue/catalogue.h"
#include "ui/qt_text.h"

namespace quor {
namespace {

// The look of each kind of stretch, in the order of ExpressionHighlighter::Kind.
const struct {
  QColor colour;
  bool bold;
} kLooks[] = {
    {QColor(0, 128, 0), false},    // text
    {QColor(0, 0, 192), false},    // number
    {QColor(0, 0, 128), true},     // function
    {QColor(128, 0, 128), true},   // operator word, True, False, Null
    {QColor(128, 64, 0), false},   // field
    {QColor(0, 128, 128), false},  // variable
};

// In upper case, because KindOfName compares the name in upper case.
const char* const kWords[] = {"AND", "OR", "XOR", "NOT", "MOD", "DIV", "TRUE", "FALSE", "NULL"};

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

ExpressionHighlighter::ExpressionHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {
  // The kind is the index into both arrays, so a new kind needs its row in kLooks at the same
  // place.
  for (int kind = 0; kind < kKindCount; ++kind) {
    formats_[kind].setForeground(kLooks[kind].colour);
    if (kLooks[kind].bold) formats_[kind].setFontWeight(QFont::Bold);
  }
  // Function names are read once, here; fields and variables can change later through setNames.
  for (int row = 1; row <= FunctionCount(); ++row) {
    TDefFun f;
    GetFunctionByIndex(row, f);
    if (!f.Name.empty()) functions_.insert(ToQString(f.Name).toUpper());
  }
}

QTextCharFormat ExpressionHighlighter::errorFormat() {
  QTextCharFormat f;
  f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  f.setUnderlineColor(Qt::red);
  f.setBackground(QColor(255, 224, 224));  // the wave alone is thin on a small font
  return f;
}

void ExpressionHighlighter::setNames(const QStringList& fields, const QStringList& variables) {
  fields_.clear();
  variables_.clear();
  for (const QString& f : fields) fields_.insert(f.toUpper());
  for (const QString& v : variables) variables_.insert(v.toUpper());
  // Words already in the text may have changed their kind, so the whole document is coloured
  // again.
  rehighlight();
}

void ExpressionHighlighter::setError(int start, int length) {
  if (start == errorStart_ && length == errorLength_) return;
  errorStart_ = start;
  errorLength_ = length;
  rehighlight();
}

// Operator words win over all names: a field called Mod is coloured as a word. An unknown name
// gives kKindCount, which highlightBlock leaves without a format.
ExpressionHighlighter::Kind ExpressionHighlighter::KindOfName(const QString& name) const {
  const QString upper = name.toUpper();
  for (const char* word : kWords)
    if (upper == word) return Word;
  // The same order as the compiler resolves a name: functions, variables, fields.
  if (functions_.contains(upper)) return Function;
  if (variables_.contains(upper)) return Variable;
  if (fields_.contains(upper)) return Field;
  return kKindCount;
}

void ExpressionHighlighter::highlightBlock(const QString& text) {
  int i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    int end = i + 1;
    Kind kind = kKindCount;
    if (c == '\'' || c == '"') {
      while (end < text.size() && text[end] != c) ++end;
      // Takes in the closing quote, or stops at the end of the text if there is none: for 'ab
      // without its closing quote, end is 3 and stays 3.
      end = std::min<int>(end + 1, text.size());
      kind = Text;
    } else if (c == '{') {
      while (end < text.size() && text[end] != '}') ++end;
      end = std::min<int>(end + 1, text.size());
      kind = Number;  // a date literal
    } else if (c.isDigit()) {
      while (end < text.size() && (text[end].isDigit() || text[end] == '.')) ++end;
      kind = Number;
    } else if (IsNameChar(c)) {
      // "T.name" is a field whatever else the name means.
      const bool prefixed = c == 'T' && end < text.size() && text[end] == '.';
      if (prefixed) ++end;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      kind = prefixed ? Field : KindOfName(text.mid(i, end - i));
    }
    if (kind != kKindCount) setFormat(i, end - i, formats_[kind]);
    i = end;
  }
  if (errorLength_ > 0) {
    // Merged last and one character at a time, so each keeps the colour and weight of its kind
    // under the error's look. A start of 4 and a length of 3 mark 4, 5 and 6. The bound on the
    // text's size matters because the stretch may stem from a longer text, before the next
    // compile.
    for (int at = errorStart_; at < errorStart_ + errorLength_ && at < text.size(); ++at) {
      QTextCharFormat f = format(at);
      f.merge(errorFormat());
      setFormat(at, 1, f);
    }
  }
}

}  // namespace quor
