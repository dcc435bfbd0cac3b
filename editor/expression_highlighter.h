// SPDX-License-Identifier: MIT
#pragma once

// Colours an expression as it is typed: texts, numbers, functions, operator words, field
// names; and underlines the token of a compile error with a red wave.

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace quor {

class ExpressionHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  // What a stretch of the text is; each kind has a format of its own.
  enum Kind { Text, Number, Function, Word, Field, Variable, kKindCount };

  explicit ExpressionHighlighter(QTextDocument* document);

  // The names coloured as fields and as variables (compared without regard to case).
  void setNames(const QStringList& fields, const QStringList& variables);
  // The stretch to underline: 0-based start and a length; a length of 0 removes it.
  void setError(int start, int length);
  int errorStart() const { return errorStart_; }
  int errorLength() const { return errorLength_; }

  QTextCharFormat formatOf(Kind kind) const { return formats_[kind]; }
  static QTextCharFormat errorFormat();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  Kind KindOfName(const QString& name) const;

  QTextCharFormat formats_[kKindCount];
  QSet<QString> functions_, fields_, variables_;  // upper case
  int errorStart_ = 0;
  int errorLength_ = 0;
};

}  // namespace quor
