// SPDX-License-Identifier: MIT
#include "ui/db_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMetaMethod>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <exception>
#include <vector>

#include "ui/event_guard.h"
#include "ui/qt_text.h"

namespace quor {

namespace {

// Decides which columns are aligned to the right; a type not listed here is aligned to the left.
bool IsNumeric(TFieldType type) {
  switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord:
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD:
    case TFieldType::ftAutoInc:
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- the model: rows are the records the filter accepts, columns the fields -----------

class TDBGridModel : public QAbstractTableModel {
 public:
  // Not owned. The grid sets it in Relink and Reload, and null means there is nothing to show.
  TDataSet* dataSet = nullptr;

  bool Active() const { return dataSet && dataSet->Active(); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // A table has no child rows, so a valid parent gives 0, as does a closed dataset.
    if (parent.isValid() || !Active()) return 0;
    return identity_ ? dataSet->RecordCount() : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || !Active()) return 0;
    return dataSet->FieldCount();
  }

  // Turns a view row into a store position, or -1 when there is no such row. With rows_ {1, 4, 7},
  // row 2 is record 7 and row 3 gives -1.
  int RecordOf(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    return identity_ ? row : rows_[row];
  }
  // The inverse of RecordOf: with rows_ {1, 4, 7}, record 4 is row 1, and record 5, which the
  // filter hides, gives -1. The binary search relies on rows_ being ascending.
  int RowOf(int record) const {
    if (!Active() || record < 0) return -1;
    if (identity_) return record < dataSet->RecordCount() ? record : -1;
    auto it = std::lower_bound(rows_.begin(), rows_.end(), record);
    return it != rows_.end() && *it == record ? static_cast<int>(it - rows_.begin()) : -1;
  }
  TField* FieldOf(int column) const {
    return Active() && column >= 0 && column < dataSet->FieldCount() ? dataSet->Fields(column)
                                                                       : nullptr;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    TField* field = FieldOf(index.column());
    int record = RecordOf(index.row());
    if (!field || record < 0) return {};
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (IsNumeric(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft));
    // Display and edit role share one text, so an editor opens with what the cell shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    try {
      // The field takes no record argument, so the scope points it at this row's record until the
      // block ends.
      TDataSet::ActiveRecordScope scope(*dataSet, record);
      return ToQString(field->AsString());
    } catch (const std::exception&) {
      // A calculated field that fails on this record shows nothing rather than stopping
      // the paint with a message box for every visible cell.
      return QString();
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || !Active()) return {};
    if (orientation == Qt::Horizontal) {
      TField* field = FieldOf(section);
      return field ? ToQString(field->DisplayLabel()) : QVariant();
    }
    // The indicator column: the current record carries the state's mark.
    if (RecordOf(section) != dataSet->RecordIndex()) return QString();
    // The mark tells a record being edited, a new one, and one merely browsed apart.
    switch (dataSet->State()) {
      case TDataSetState::dsEdit: return QStringLiteral("I");
      case TDataSetState::dsInsert: return QStringLiteral("*");
      default: return QString(QChar(0x25B6));
    }
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    TField* field = FieldOf(index.column());
    // A field is found only when the dataset is open, so CanModify is not reached through a null
    // pointer. Calculated fields stay read-only.
    if (field && !field->Calculated() && dataSet->CanModify()) result |= Qt::ItemIsEditable;
    return result;
  }

  // Writes into the dataset's edit buffer and does not post; the edit ends when the cell cursor
  // leaves the row. An error goes to the application's handler, and false tells the view that the
  // value was not taken.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    TField* field = FieldOf(index.column());
    int record = RecordOf(index.row());
    if (role != Qt::EditRole || !field || record < 0) return false;
    try {
      // The record must be current before Edit, because Edit and the assignment below work on the
      // current record. An edit or insert already under way is carried on, not started again.
      if (record != dataSet->RecordIndex()) dataSet->SetRecordIndex(record);
      if (dataSet->State() == TDataSetState::dsBrowse) dataSet->Edit();
      field->SetAsString(FromQString(value.toString()));
    } catch (...) {
      HandleApplicationException(std::current_exception());
      return false;
    }
    emit dataChanged(index, index);
    return true;
  }

  // Rebuilds the row map. A full reset only when the shape changed; otherwise the cells
  // are just told to repaint, which keeps the view's scroll position. When the dataset
  // names the one record its change touched, only that record meets the filter again.
  void Reload() {
    // The new map is built in locals so that it can be compared with the old one before any member
    // changes.
    std::vector<int> rows;
    bool identity = true;
    std::vector<TField*> fields;
    if (Active()) {
      identity = !dataSet->Filtered();
      for (int i = 0; i < dataSet->FieldCount(); ++i) fields.push_back(dataSet->Fields(i));
      const int only = dataSet->ChangedRecord();
      // The short way needs a filter both before and now, the same fields and the same record
      // count. If a record had come or gone, the positions stored after it would be off.
      if (!identity && !identity_ && only >= 0 && dataSet->RecordCount() == records_ &&
          fields == fields_) {
        rows = rows_;
        auto it = std::lower_bound(rows.begin(), rows.end(), only);
        const bool shown = it != rows.end() && *it == only;
        // With rows {0, 2, 5}: record 2 no longer accepted gives {0, 5}; record 3 newly accepted
        // goes in before 5 and gives {0, 2, 3, 5}. The order stays ascending, as RowOf needs.
        if (Accepted(only) != shown) shown ? void(rows.erase(it)) : void(rows.insert(it, only));
      } else if (!identity) {
        // The long way asks the filter about every record. Without a filter rows stays empty,
        // since the row number is then the position itself.
        for (int i = 0; i < dataSet->RecordCount(); ++i)
          if (Accepted(i)) rows.push_back(i);
      }
    }
    records_ = Active() ? dataSet->RecordCount() : 0;
    int count = identity ? (Active() ? dataSet->RecordCount() : 0) : static_cast<int>(rows.size());
    // The count is compared too because unfiltered maps are both empty: going from 4 records to 5
    // would otherwise pass as no change.
    bool same = identity == identity_ && rows == rows_ && fields == fields_ && count == count_;
    // The members change between the begin and end calls, as Qt requires of a model reset.
    if (!same) beginResetModel();
    rows_ = std::move(rows);
    identity_ = identity;
    fields_ = std::move(fields);
    count_ = count;
    if (!same) {
      endResetModel();
    } else if (count_ > 0 && !fields_.empty()) {
      emit dataChanged(index(0, 0), index(count_ - 1, static_cast<int>(fields_.size()) - 1));
      // The indicator marks live in the vertical header, which dataChanged does not cover.
      emit headerDataChanged(Qt::Vertical, 0, count_ - 1);
    }
  }
  // The filter's answer for a record. A filter that fails on a record hides it here: this
  // runs inside the dataset's notices, which an error must not break off.
  bool Accepted(int record) {
    try {
      return dataSet->IsAccepted(record);
    } catch (const std::exception&) {
      return false;
    }
  }
  // Ask after Reload, with a copy of the fields taken before it. Pointers are compared in order,
  // so reordered fields count as changed too.
  bool FieldsChanged(const std::vector<TField*>& previous) const { return previous != fields_; }
  const std::vector<TField*>& Fields() const { return fields_; }

 private:
  std::vector<int> rows_;  // store positions of the accepted records, ascending
  bool identity_ = true;   // no filter: row = store position
  std::vector<TField*> fields_;
  int count_ = 0;
  int records_ = 0;  // the dataset's record count when the map was built
};

// --- the data link ---------------------------------------------------------------------

class TDBGrid::Link : public TSourceDataLink {
 public:
  // Each notice does only the work it needs: a change of data rebuilds the row map, a scroll moves
  // the current cell, and a change of state or of one field only repaints.
  explicit Link(TDBGrid& grid) : grid_(grid) {}
  void LinkChanged() override { grid_.Relink(); }
  void ActiveChanged() override { grid_.Reload(); }
  void DataSetChanged() override { grid_.Reload(); }
  void DataSetScrolled() override { grid_.FollowCurrent(); }
  void EditingChanged() override { grid_.ShowState(); }
  // A field of the edited record changed: its cells repaint, the rows stay.
  void RecordChanged(TField*) override { grid_.ShowState(); }

 private:
  TDBGrid& grid_;
};

// --- cell painting ---------------------------------------------------------------------

class TDBGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(TDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    bool selected = (opt.state & QStyle::State_Selected) != 0;
    QColor standard = opt.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    // The grid gives the owner's handler the chance to replace the standard colour before anything
    // is painted.
    QColor background = grid_->Background(index.row(), index.column(), opt.rect, selected, standard);
    painter->save();
    painter->fillRect(opt.rect, background);
    // Judged by comparing colours, so a handler that sets the standard colour itself counts as not
    // having recoloured.
    bool recoloured = background != standard;
    if (selected && recoloured) {
      // The owner's colour wins; a frame keeps the current cell visible on it.
      painter->setPen(QPen(opt.palette.color(QPalette::Highlight), 2));
      painter->drawRect(opt.rect.adjusted(1, 1, -1, -1));
    }
    // The highlighted text colour is chosen to be read on the highlight; on the owner's background
    // the ordinary text colour is used instead.
    painter->setPen(opt.palette.color(selected && !recoloured ? QPalette::HighlightedText
                                                              : QPalette::Text));
    painter->setFont(opt.font);
    // Three pixels stay free on either side, so a cell 100 wide gives its text 94, and longer text
    // is cut with an ellipsis.
    QRect textRect = opt.rect.adjusted(3, 0, -3, 0);
    QString text = painter->fontMetrics().elidedText(opt.text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, static_cast<int>(opt.displayAlignment), text);
    painter->restore();
  }

 private:
  TDBGrid* grid_;
};

// --- the grid --------------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), model_(std::make_unique<TDBGridModel>()),
      link_(std::make_unique<Link>(*this)) {
  setModel(model_.get());
  setItemDelegate(new Delegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Rows share one fixed height derived from the font and cannot be resized by the user.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->setMinimumWidth(14);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
  // Tab leaves the grid for the window's next control; the arrows move among the cells.
  setTabKeyNavigation(false);
}

TDBGrid::~TDBGrid() {
  // The link goes first, so no notice reaches a half-destroyed grid and DataSet() answers null
  // from here on. The view then lets go of the model before the model_ member is destroyed.
  link_.reset();
  setModel(nullptr);
}

TDataSource* TDBGrid::DataSource() const { return link_->DataSource(); }
void TDBGrid::SetDataSource(TDataSource* source) { link_->SetDataSource(source); }
TDataSet* TDBGrid::DataSet() const { return link_ ? link_->DataSet() : nullptr; }

int TDBGrid::RowCount() const { return model_->rowCount(); }
int TDBGrid::RecordOfRow(int row) const { return model_->RecordOf(row); }
int TDBGrid::RowOfRecord(int recordIndex) const { return model_->RowOf(recordIndex); }
// Gives -1 when there is no open dataset, and also when the filter hides the current record.
int TDBGrid::CurrentRow() const {
  TDataSet* ds = DataSet();
  return ds && ds->Active() ? model_->RowOf(ds->RecordIndex()) : -1;
}

// Without a connected handler the standard colour is returned at once, which keeps ordinary
// painting cheap. Otherwise the handler changes the colour through the reference; if it throws,
// whatever it had set by then is discarded.
QColor TDBGrid::Background(int row, int column, const QRect& rect, bool selected,
                           const QColor& standard) {
  QColor background = standard;
  TDataSet* ds = DataSet();
  int record = model_->RecordOf(row);
  TField* field = model_->FieldOf(column);
  if (!isSignalConnected(QMetaMethod::fromSignal(&TDBGrid::OnDrawColumnCell)) || !ds ||
      record < 0 || !field)
    return background;
  TDrawCellInfo cell{row, column, record, field, rect, selected};
  try {
    // The handler may read any field of the dataset and must see the record of the painted row,
    // not the current one.
    TDataSet::ActiveRecordScope scope(*ds, record);
    emit OnDrawColumnCell(cell, background);
  } catch (const std::exception&) {
    // An owner's test that fails on this record leaves the cell plain; a message box per
    // painted cell would make the grid unusable.
    background = standard;
  }
  return background;
}

// Takes the same route as painting, but for an unselected cell, so the answer does not depend on
// where the cursor is.
QColor TDBGrid::CellBackground(int row, int column) {
  return Background(row, column, visualRect(model_->index(row, column)), false,
                    palette().color(QPalette::Base));
}

void TDBGrid::Relink() {
  // Set here as well as in Reload, because Reload returns early while controls are disabled and
  // the model would keep pointing at the former dataset.
  model_->dataSet = DataSet();
  Reload();
}

void TDBGrid::Reload() {
  TDataSet* ds = DataSet();
  if (ds && ds->ControlsDisabled()) return;  // the dataset repeats the notice on resuming
  model_->dataSet = ds;
  // A copy, because the model replaces its field list during Reload.
  std::vector<TField*> previous = model_->Fields();
  model_->Reload();
  // Columns are fitted only when the fields differ or there were none, so widths the user dragged
  // survive an ordinary refresh.
  if (model_->FieldsChanged(previous) || previous.empty()) FitColumns();
  // Comes last because a model reset clears the view's current cell, and the row to select follows
  // from the new map.
  FollowCurrent();
}

void TDBGrid::FollowCurrent() {
  TDataSet* ds = DataSet();
  if (ds && ds->ControlsDisabled()) return;
  // While this is set, currentChanged ignores the cell changes made here; otherwise following the
  // dataset would post its edit or move it again.
  following_ = true;
  int row = CurrentRow();
  if (row >= 0 && model_->columnCount() > 0) {
    // The cursor keeps its column. No current cell gives -1 and becomes column 0; column 5 in a
    // table of three columns becomes 2.
    int column = std::max(0, currentIndex().column());
    QModelIndex index = model_->index(row, std::min(column, model_->columnCount() - 1));
    setCurrentIndex(index);
    scrollTo(index);
  } else {
    // No current cell is shown when the dataset is closed or its current record is filtered out.
    setCurrentIndex(QModelIndex());
  }
  following_ = false;
  verticalHeader()->viewport()->update();
}

// Repaints the cells and the indicator marks without touching the row map, so the selection and
// scroll position stay.
void TDBGrid::ShowState() {
  TDataSet* ds = DataSet();
  if (ds && ds->ControlsDisabled()) return;
  verticalHeader()->viewport()->update();
  viewport()->update();
}

void TDBGrid::FitColumns() {
  QFontMetrics metrics(font());
  for (int column = 0; column < model_->columnCount(); ++column) {
    TField* field = model_->FieldOf(column);
    int text = field->DisplayWidth() * metrics.averageCharWidth();
    int title = metrics.horizontalAdvance(ToQString(field->DisplayLabel()));
    // The wider of content and title counts, plus 8 pixels of margin, within 24 to 400. Content of
    // 70 and a title of 90 give 98; content of 900 stops at 400.
    setColumnWidth(column, std::clamp(std::max(text, title) + 8, 24, 400));
  }
}

// The other direction of FollowCurrent: a cell the user moves to makes its record the current one
// in the dataset.
void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  TDataSet* ds = DataSet();
  if (following_ || !current.isValid() || !ds || !ds->Active()) return;
  // Moving sideways within a row leaves the dataset alone, so an edit can go on across several
  // fields.
  if (current.row() == previous.row() && previous.isValid()) return;
  try {
    // Leaving a row ends its edit, as moving the record does.
    if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) ds->Post();
    int record = model_->RecordOf(current.row());
    if (record >= 0 && record != ds->RecordIndex()) ds->SetRecordIndex(record);
  } catch (...) {
    HandleApplicationException(std::current_exception());
    // Queued because the view is still in the middle of changing its current cell. Once that is
    // done, the cursor returns to the record the dataset is really on.
    QMetaObject::invokeMethod(this, [this] { FollowCurrent(); }, Qt::QueuedConnection);
  }
}

}  // namespace quor
