// SPDX-License-Identifier: MIT
#include "pickers/fn_group_model.h"

#include "catalogue/catalogue.h"
#include "pickers/catalogue_roles.h"
#include "pickers/catalogue_texts.h"

namespace quor {

// Reads the group names once, at construction, and serves views from that list. Display texts are
// translated at each request, while tags go out as stored.
TFnGroupModel::TFnGroupModel(QObject* parent) : QAbstractListModel(parent) {
  FillGroupNames(groups_);
}

int TFnGroupModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent has no rows.
  return parent.isValid() ? 0 : groups_.Count();
}

QVariant TFnGroupModel::data(const QModelIndex& index, int role) const {
  // Invalid indexes and rows out of range stop here, so the list access below needs no check of
  // its own.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const TStrings::Item& group = groups_.Items()[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return TranslatedCatalogueText(group.Text);
    case TagRole:
      return group.Tag;
    default:
      return {};
  }
}

TFnType TFnGroupModel::GroupAt(int row) const {
  return row >= 0 && row < groups_.Count() ? static_cast<TFnType>(groups_.Objects(row)) : fnNone;
}

int TFnGroupModel::RowOf(TFnType group) const { return groups_.IndexOfTag(group); }

}  // namespace quor
