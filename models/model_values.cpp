// SPDX-License-Identifier: MIT
#include "models/model_values.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

#include "db/iso_dates.h"
#include "rtl/datetime.h"
#include "ui/qt_text.h"

namespace quor {
namespace {

// Converts cell values between Qt's QVariant and the engine's Variant, one function for each
// direction. On the way in the Qt type picks the conversion, and types without a case become text,
// unless that text has the shape of an ISO date and parses as one. On the way out the Variant's
// type picks the Qt type. No state is kept between calls. A round trip can change the type: a
// QTime goes in as a date value and comes back as a QDateTime, or as a QDate at midnight.
bool LooksLikeIsoDate(const QString& text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!text[i].isDigit()) return false;
  return true;
}

TDateTime FromQDate(const QDate& date) {
  return EncodeDate(date.year(), date.month(), date.day());
}

TDateTime FromQTime(const QTime& time) {
  return EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

}  // namespace

Variant VariantFromModel(const QVariant& value) {
  // Tested before the switch because a null QVariant can still carry a type id and would be
  // converted to that type's default value.
  if (!value.isValid() || value.isNull()) return Variant::Null();
  switch (value.typeId()) {
    case QMetaType::Bool:
      return Variant::FromLogical(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      bool ok = false;
      const qlonglong n = value.toLongLong(&ok);
      // A LongLong of 2147483647 stays an integer; 2147483648 fails the upper bound and becomes a
      // real, which is exact for whole numbers only up to 2^53.
      if (ok && n >= std::numeric_limits<int32_t>::min() &&
          n <= std::numeric_limits<int32_t>::max())
        return Variant::FromInteger(static_cast<int32_t>(n));
      return Variant::FromReal(value.toDouble());
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return Variant::FromReal(value.toDouble());
    case QMetaType::QDate:
      if (!value.toDate().isValid()) return Variant::Null();
      return Variant::FromDate(FromQDate(value.toDate()));
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!dt.isValid()) return Variant::Null();
      // The date gives whole days and the time a fraction of a day, so 18:00 adds 0.75.
      return Variant::FromDate(FromQDate(dt.date()) + FromQTime(dt.time()));
    }
    case QMetaType::QTime:
      if (!value.toTime().isValid()) return Variant::Null();
      return Variant::FromDate(FromQTime(value.toTime()));
    default:
      break;
  }
  const QString text = value.toString();
  if (LooksLikeIsoDate(text)) {
    TDateTime date;
    // The shape test checks only digits and dashes, so '2024-13-45' gets this far; when the parser
    // declines, the string stays text.
    if (ParseIsoDateTime(FromQString(text), date)) return Variant::FromDate(date);
  }
  return Variant::FromText(FromQString(text));
}

QVariant VariantToModel(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return QVariant();
    case VarType::Integer:
    case VarType::SmallInt:
    case VarType::Byte:
      return QVariant(value.AsInteger());
    case VarType::Real:
    case VarType::Single:
    case VarType::Currency:
      return QVariant(value.AsReal());
    case VarType::Logical:
      return QVariant(value.AsLogical());
    case VarType::Date: {
      const TDateTime dt = value.AsReal();
      int year, month, day, hour, minute, second, msec;
      DecodeDate(dt, year, month, day);
      DecodeTime(dt, hour, minute, second, msec);
      const QDate date(year, month, day);
      // The number doesn't record whether a time was given, so a date-time of exactly midnight
      // also comes out as a plain QDate.
      if (hour == 0 && minute == 0 && second == 0 && msec == 0) return QVariant(date);
      return QVariant(QDateTime(date, QTime(hour, minute, second, msec)));
    }
    case VarType::Text:
      break;
  }
  return QVariant(ToQString(value.AsText()));
}

}  // namespace quor
