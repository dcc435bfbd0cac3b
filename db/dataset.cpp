#include "db/dataset.h"

#include <algorithm>

#include "db/db_consts.h"
#include "db/field_names.h"
#include "db/field_values.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {

// --- data links -----------------------------------------------------------------------

TDataLink::~TDataLink() {
  if (dataSet_) dataSet_->RemoveDataLink(this);
}

void TDataLink::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) dataSet_->RemoveDataLink(this);
  if (dataSet) dataSet->AddDataLink(this);
  ActiveChanged();
}

// --- life -------------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

template <class F>
void TDataSet::ForEachLink(F f) {
  // A link may attach or detach links while it is being told; each link present at the
  // start and still present is told once.
  const std::vector<TDataLink*> links = links_;
  for (TDataLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) f(link);
}

TDataSet::~TDataSet() {
  // Descendants close their stores in their own destructors; here only the links and the
  // fields are let go. Fields owned by this dataset are freed afterwards by the component
  // base, when they no longer point here.
  active_ = false;
  state_ = TDataSetState::dsInactive;
  current_ = -1;
  for (TField* f : fields_) {
    f->dataSet_ = nullptr;
    f->storeColumn_ = -1;
  }
  fields_.clear();
  std::vector<TDataLink*> links;
  links.swap(links_);
  for (TDataLink* link : links) {
    link->dataSet_ = nullptr;
    link->ActiveChanged();
  }
}

// --- opening ------------------------------------------------------------------------------

void TDataSet::SetActive(bool active) {
  if (active == active_) return;
  if (active) {
    OpenStore();
    active_ = true;
    state_ = TDataSetState::dsBrowse;
    try {
      current_ = SkipToAccepted(0, +1);
    } catch (...) {
      // The record filter failed on the first record: the dataset does not open.
      active_ = false;
      state_ = TDataSetState::dsInactive;
      current_ = -1;
      CloseStore();
      throw;
    }
    bof_ = true;
    eof_ = current_ < 0;
  } else {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Cancel();
    CloseStore();
    active_ = false;
    state_ = TDataSetState::dsInactive;
    current_ = -1;
    bof_ = eof_ = true;
  }
  NotifyActive();
}

void TDataSet::CheckActive() const {
  if (!active_) throw EDatabaseError(SDataSetClosed);
}

// --- fields ---------------------------------------------------------------------------

TField* TDataSet::FindField(const std::string& name) const {
  for (TField* f : fields_)
    if (SameFieldName(f->FieldName(), name)) return f;
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& name) const {
  TField* f = FindField(name);
  if (!f) throw EDatabaseError(Format(SFieldNotFound, name.c_str()));
  return f;
}

TField* TDataSet::AddField(const std::string& name, TFieldType type, int size) {
  if (active_) throw EDatabaseError(SDataSetOpen);
  if (FindField(name)) throw EDatabaseError(Format(SDuplicateFieldName, name.c_str()));
  TField* f = CreateField(this, type);
  f->SetFieldName(name);
  f->SetSize(size);
  f->SetDataSet(this);
  return f;
}

void TDataSet::AttachField(TField* field) {
  field->dataSet_ = this;
  fields_.push_back(field);
  if (!field->Calculated()) {
    // A new store column, null in every record held so far.
    field->storeColumn_ = storeColumns_++;
    for (auto& record : records_) record.resize(storeColumns_, Variant::Null());
    if (!editBuffer_.empty()) editBuffer_.resize(storeColumns_, Variant::Null());
  }
  DataEvent();
}

void TDataSet::DetachField(TField* field) {
  auto it = std::find(fields_.begin(), fields_.end(), field);
  if (it != fields_.end()) fields_.erase(it);
  const int column = field->storeColumn_;
  field->dataSet_ = nullptr;
  field->storeColumn_ = -1;
  if (column >= 0) {
    // Its store column goes; the columns after it move down by one.
    auto drop = [column](std::vector<Variant>& values) {
      if (column < static_cast<int>(values.size())) values.erase(values.begin() + column);
    };
    for (auto& record : records_) drop(record);
    if (!editBuffer_.empty()) drop(editBuffer_);
    for (TField* f : fields_)
      if (f->storeColumn_ > column) --f->storeColumn_;
    --storeColumns_;
  }
  DataEvent();
}

// --- the store --------------------------------------------------------------------------

const Variant& TDataSet::ValueAt(int recordIndex, int column) const {
  static const Variant kNull = Variant::Null();
  if (recordIndex == editIndex_ && editIndex_ >= 0) return editBuffer_[column];
  if (!active_ || recordIndex < 0 || recordIndex >= static_cast<int>(records_.size()))
    return kNull;
  const auto& record = records_[recordIndex];
  return column < static_cast<int>(record.size()) ? record[column] : kNull;
}

int64_t TDataSet::AddStoreRecord(std::vector<Variant> values, int64_t id) {
  values.resize(storeColumns_, Variant::Null());
  if (id <= 0) id = nextId_++;
  else nextId_ = std::max(nextId_, id + 1);
  records_.push_back(std::move(values));
  ids_.push_back(id);
  return id;
}

int TDataSet::FindRecordId(int64_t id) const {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

void TDataSet::ClearRecords() {
  records_.clear();
  ids_.clear();
  current_ = -1;
  editIndex_ = -1;
  editBuffer_.clear();
}

void TDataSet::AppendRecord(std::vector<Variant> values) {
  if (static_cast<int>(values.size()) > storeColumns_)
    throw EDatabaseError(Format(STooManyValues, static_cast<int>(values.size()), storeColumns_));
  // Bring every value to its field's kind, so reads need no conversion.
  std::vector<Variant> record(storeColumns_, Variant::Null());
  for (TField* f : fields_) {
    const int c = f->storeColumn_;
    if (c >= 0 && c < static_cast<int>(values.size()))
      record[c] = ToFieldValue(f->DataType(), values[c], f->FieldName());
  }
  AddStoreRecord(std::move(record));
  if (!active_) return;
  if (current_ < 0 && state_ == TDataSetState::dsBrowse) {
    const int last = RecordCount() - 1;
    if (IsAccepted(last)) {
      current_ = last;
      bof_ = eof_ = false;
    }
  }
  DataEvent();
}

// --- record filter --------------------------------------------------------------------

bool TDataSet::IsAccepted(int recordIndex) {
  if (!filtered_ || !OnFilterRecord) return true;
  if (recordIndex < 0 || recordIndex >= RecordCount()) return false;
  // The record being inserted is shown whatever the filter says, as the platform does.
  if (recordIndex == editIndex_ && state_ == TDataSetState::dsInsert) return true;
  ActiveRecordScope scope(*this, recordIndex);
  bool accept = true;
  OnFilterRecord(this, accept);
  return accept;
}

int TDataSet::SkipToAccepted(int from, int step) {
  for (int i = from; i >= 0 && i < RecordCount(); i += step)
    if (IsAccepted(i)) return i;
  return -1;
}

int TDataSet::NearestAccepted(int from) {
  from = std::clamp(from, 0, RecordCount());
  const int after = SkipToAccepted(from, +1);
  return after >= 0 ? after : SkipToAccepted(from - 1, -1);
}

void TDataSet::SetFiltered(bool filtered) {
  if (filtered == filtered_) return;
  filtered_ = filtered;
  if (active_) Refilter();
}

void TDataSet::Refilter() {
  if (!active_) return;
  CheckBrowseMode();
  // Stay on the current record when the filter keeps it, else take the nearest one after
  // it, else the nearest one before it.
  const int index = NearestAccepted(current_);
  current_ = index;
  bof_ = eof_ = index < 0;
  DataEvent();
}

bool TDataSet::IsEmpty() const {
  // While open, there is a current record exactly when some record is accepted.
  return !active_ || current_ < 0;
}

// --- navigation -----------------------------------------------------------------------

void TDataSet::MoveTo(int index) {
  if (index == current_) return;
  current_ = index;
  NotifyScrolled();
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  const int index = SkipToAccepted(0, +1);
  bof_ = true;
  eof_ = index < 0;
  MoveTo(index);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  const int index = SkipToAccepted(RecordCount() - 1, -1);
  eof_ = true;
  bof_ = index < 0;
  MoveTo(index);
}

void TDataSet::NextAccepted() {
  CheckActive();
  CheckBrowseMode();
  const int index = current_ < 0 ? -1 : SkipToAccepted(current_ + 1, +1);
  if (index < 0) {
    eof_ = true;  // stays on the last record
    return;
  }
  bof_ = eof_ = false;
  MoveTo(index);
}

void TDataSet::Prior() {
  CheckActive();
  CheckBrowseMode();
  const int index = current_ < 0 ? -1 : SkipToAccepted(current_ - 1, -1);
  if (index < 0) {
    bof_ = true;  // stays on the first record
    return;
  }
  bof_ = eof_ = false;
  MoveTo(index);
}

void TDataSet::SetRecordIndex(int index) {
  CheckActive();
  if (index == current_) return;
  if (index < 0 || index >= RecordCount() || !IsAccepted(index))
    throw EDatabaseError(SRecordNotFound);
  // Leaving an untouched insert takes its record out and shifts the ones after it, so
  // the target is followed by its identity.
  const int64_t id = ids_[index];
  CheckBrowseMode();
  index = FindRecordId(id);
  if (index < 0) throw EDatabaseError(SRecordNotFound);
  bof_ = eof_ = false;
  MoveTo(index);
}

TBookmark TDataSet::GetBookmark() const {
  if (!active_ || current_ < 0) return nullptr;
  return std::make_shared<const int64_t>(ids_[current_]);
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
  return active_ && bookmark && FindRecordId(*bookmark) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (!bookmark) return;
  CheckActive();
  CheckBrowseMode();
  const int index = FindRecordId(*bookmark);
  if (index < 0) throw EDatabaseError(SRecordNotFound);
  bof_ = eof_ = false;
  MoveTo(index);
}

TDataSet::ActiveRecordScope::ActiveRecordScope(TDataSet& dataSet, int recordIndex)
    : dataSet_(dataSet), saved_(dataSet.active_record_override_) {
  dataSet_.active_record_override_ = recordIndex;
}

TDataSet::ActiveRecordScope::~ActiveRecordScope() { dataSet_.active_record_override_ = saved_; }

// --- editing ----------------------------------------------------------------------------

void TDataSet::CheckCanModify() const {
  if (!CanModify()) throw EDatabaseError(SDataSetReadOnly);
}

void TDataSet::CheckBrowseMode() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (modified_) Post();
  else Cancel();
}

void TDataSet::Edit() {
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  CheckCanModify();
  if (current_ < 0) {
    Insert();  // nothing to edit: the platform inserts instead
    return;
  }
  editBuffer_ = records_[current_];
  editIndex_ = current_;
  modified_ = false;
  state_ = TDataSetState::dsEdit;
  NotifyState();
}

void TDataSet::Insert() {
  CheckActive();
  CheckBrowseMode();
  CheckCanModify();
  BeginInsert(current_ < 0 ? 0 : current_);
}

void TDataSet::Append() {
  CheckActive();
  CheckBrowseMode();
  CheckCanModify();
  BeginInsert(RecordCount());
}

void TDataSet::BeginInsert(int position) {
  // The new record takes its place in the store at once, so that grids show it; Cancel
  // takes it out again and Post keeps it.
  insertReturnId_ = current_ >= 0 ? ids_[current_] : 0;
  insertReturnEof_ = eof_;
  insertReturnBof_ = bof_;
  std::vector<Variant> empty(storeColumns_, Variant::Null());
  records_.insert(records_.begin() + position, empty);
  ids_.insert(ids_.begin() + position, nextId_++);
  editBuffer_ = std::move(empty);
  editIndex_ = position;
  current_ = position;
  modified_ = false;
  bof_ = eof_ = false;
  state_ = TDataSetState::dsInsert;
  DataEvent();
  NotifyState();
}

void TDataSet::SetValue(TField* field, const Variant& value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError(SNotEditing);
  editBuffer_[field->storeColumn_] = value;
  modified_ = true;
  NotifyRecordChanged(field);
}

void TDataSet::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  const bool inserted = state_ == TDataSetState::dsInsert;
  // The store sees the edit; if it refuses, the edit and the state stay as they are.
  std::vector<Variant> values = editBuffer_;
  WriteRecord(editIndex_, values, inserted);
  records_[editIndex_] = std::move(values);
  editBuffer_.clear();
  editIndex_ = -1;
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  NotifyState();
  DataEvent();
}

void TDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  const bool inserted = state_ == TDataSetState::dsInsert;
  if (inserted) {
    records_.erase(records_.begin() + editIndex_);
    ids_.erase(ids_.begin() + editIndex_);
    current_ = insertReturnId_ ? FindRecordId(insertReturnId_) : -1;
    if (current_ < 0) current_ = SkipToAccepted(0, +1);
    eof_ = insertReturnEof_ || current_ < 0;
    bof_ = insertReturnBof_ || current_ < 0;
  }
  editBuffer_.clear();
  editIndex_ = -1;
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  NotifyState();
  DataEvent();
}

void TDataSet::Delete() {
  CheckActive();
  if (state_ == TDataSetState::dsInsert) {
    Cancel();  // the record was never stored
    return;
  }
  if (state_ == TDataSetState::dsEdit) Cancel();
  if (current_ < 0) throw EDatabaseError(SDataSetEmpty);
  CheckCanModify();
  const int index = current_;
  DeleteRecord(index);  // the store may refuse; then nothing has changed
  records_.erase(records_.begin() + index);
  ids_.erase(ids_.begin() + index);
  // The record that followed becomes current, or the one before at the end.
  const int next = NearestAccepted(index);
  current_ = next;
  bof_ = eof_ = next < 0;
  DataEvent();
}

void TDataSet::Refresh() {
  CheckActive();
  CheckBrowseMode();
  const int oldIndex = current_;
  const int64_t oldId = current_ >= 0 ? ids_[current_] : 0;
  ReloadStore();
  // Back to the same record when it is still there, else to the nearest one.
  int index = oldId ? FindRecordId(oldId) : -1;
  if (index < 0 || !IsAccepted(index)) index = NearestAccepted(index >= 0 ? index : oldIndex);
  current_ = index;
  bof_ = eof_ = index < 0;
  DataEvent();
}

// --- attached controls ----------------------------------------------------------------

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0 || !changedWhileDisabled_) return;
  changedWhileDisabled_ = false;
  // One notice for all that happened; an open or close that the links missed first.
  if (linksHeardActive_ != active_) {
    linksHeardActive_ = active_;
    ForEachLink([](TDataLink* link) { link->ActiveChanged(); });
  }
  ForEachLink([](TDataLink* link) { link->DataSetChanged(); });
}

void TDataSet::AddDataLink(TDataLink* link) {
  if (!link || std::find(links_.begin(), links_.end(), link) != links_.end()) return;
  if (link->dataSet_ && link->dataSet_ != this) link->dataSet_->RemoveDataLink(link);
  links_.push_back(link);
  link->dataSet_ = this;
}

void TDataSet::RemoveDataLink(TDataLink* link) {
  auto it = std::find(links_.begin(), links_.end(), link);
  if (it == links_.end()) return;
  links_.erase(it);
  link->dataSet_ = nullptr;
}

void TDataSet::DataEvent() {
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  ForEachLink([](TDataLink* link) { link->DataSetChanged(); });
}

void TDataSet::NotifyLinksScrolled() {
  ForEachLink([](TDataLink* link) { link->DataSetScrolled(); });
}

void TDataSet::NotifyState() {
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  ForEachLink([](TDataLink* link) { link->EditingChanged(); });
}

void TDataSet::NotifyActive() {
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  linksHeardActive_ = active_;
  ForEachLink([](TDataLink* link) { link->ActiveChanged(); });
}

void TDataSet::NotifyRecordChanged(TField* field) {
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  ForEachLink([field](TDataLink* link) { link->RecordChanged(field); });
}

}  // namespace quor
