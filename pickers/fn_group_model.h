// SPDX-License-Identifier: MIT
#pragma once

// The function groups as an item model: the ten groups, "All functions" first, under
// their names in the application's language (read anew at every look, so a change of
// language shows at once); TagRole holds each group's TFnType ordinal. The group pickers
// show it as a drop-down list or as a list box.

#include <QAbstractListModel>

#include "catalogue/symbols.h"
#include "rtl/string_list.h"

namespace quor {

class TFnGroupModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TFnGroupModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  TFnType GroupAt(int row) const;  // fnNone outside the rows
  int RowOf(TFnType group) const;  // -1 when no row holds the group

 private:
  TStrings groups_;  // English names, tagged with the group
};

}  // namespace quor
