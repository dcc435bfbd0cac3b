// SPDX-License-Identifier: MIT
#include "ui/shown_messages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "rtl/resources.h"
#include "ui/qt_text.h"

namespace quor {

namespace {

// The context under which the library's messages are translated.
constexpr const char* kContext = "quor::Messages";

// The messages that reach the user with values filled in by printf conversions.
const char* const kMessages[] = {
    SQuorErrorAt,          SQuorStackOverflow,     SQuorStackUnderflow, SQuorExpected,
    SQuorUnknownIdentifier, SQuorUnknownField,     SQuorPostFixError,   SQuorDuplicateVariable,
    SQuorMissingComma,     SQuorMissingLeft,       SQuorMissingRight,   SQuorWithoutEnd,
    SInvalidVarCast,       SInvalidVarOp,          SDivByZero,          SZeroDivide,
    SInvalidOp,            SOverflow,              SUnderflow,          SInvalidInteger,
    SInvalidFloat,         SInvalidDate,           SInvalidTime,        SInvalidDateTime,
    SDateEncodeError,      STimeEncodeError,       SListIndexError,     SFCreateError,
    SFOpenError,           SWriteError,            SFormatTooLong,
};

// A printf format cut into its literal texts and its conversions: literals[i] comes
// before conversions[i]; the last literal ends the text.
struct Pattern {
  QStringList literals;
  QStringList conversions;  // "%d", "%s", "%10.4f", ...
};

Pattern Parse(const QString& format) {
  static const QRegularExpression conversion(QStringLiteral("%[-+ 0#]*\\d*(?:\\.\\d+)?[dsfgeuxc]"));
  Pattern p;
  qsizetype at = 0;
  for (auto it = conversion.globalMatch(format); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    p.literals << format.mid(at, m.capturedStart() - at);
    p.conversions << m.captured();
    at = m.capturedEnd();
  }
  p.literals << format.mid(at);
  return p;
}

struct Known {
  QString format;  // as the library spells it, in UTF-16
  QRegularExpression match;
  int values;
};

const std::vector<Known>& KnownMessages() {
  static const std::vector<Known> known = [] {
    std::vector<Known> list;
    for (const char* message : kMessages) {
      const QString format = ToQString(message);
      const Pattern p = Parse(format);
      QString regex = QStringLiteral("^");
      for (int i = 0; i < p.conversions.size(); ++i) {
        regex += QRegularExpression::escape(p.literals[i]);
        regex +=
            p.conversions[i].endsWith('d') ? QStringLiteral("(-?\\d+)") : QStringLiteral("(.*?)");
      }
      regex += QRegularExpression::escape(p.literals.last()) + QStringLiteral("$");
      list.push_back({format,
                      QRegularExpression(regex, QRegularExpression::DotMatchesEverythingOption),
                      static_cast<int>(p.conversions.size())});
    }
    return list;
  }();
  return known;
}

}  // namespace

QString ShownMessage(const QString& text) {
  for (const Known& k : KnownMessages()) {
    const QRegularExpressionMatch m = k.match.match(text);
    if (!m.hasMatch()) continue;
    const QString translated =
        QCoreApplication::translate(kContext, k.format.toUtf8().constData());
    if (translated == k.format && k.values == 0) return text;
    // The translation keeps the conversions in their order; each takes its value back,
    // a text value translated in its turn.
    const Pattern p = Parse(translated);
    if (p.conversions.size() != k.values) return text;
    QString shown;
    for (int i = 0; i < k.values; ++i) {
      shown += p.literals[i];
      const QString value = m.captured(i + 1);
      shown += p.conversions[i].endsWith('s') ? ShownMessage(value) : value;
    }
    return shown + p.literals.last();
  }
  // A text of several lines may hold a library message on a line of its own (a caption
  // above the engine's error).
  if (text.contains('\n')) {
    QStringList lines = text.split('\n');
    for (QString& line : lines) line = ShownMessage(line);
    return lines.join('\n');
  }
  return text;
}

}  // namespace quor
