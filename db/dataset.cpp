// SPDX-License-Identifier: MIT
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
  ++valuesVersion_;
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
    SetStreaming(false);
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
  ++valuesVersion_;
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
  ++valuesVersion_;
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
  if (!active_ || recordIndex < 0) return kNull;
  // The window is a cache of the store: bringing a record into it changes no state that
  // a reader could see.
  auto* self = const_cast<TDataSet*>(this);
  if (!self->EnsureWindow(recordIndex)) return kNull;
  const auto& record = records_[recordIndex - windowStart_];
  // A streaming store holds the columns it has read, up to the last one of them.
  const bool loaded = column < static_cast<int>(record.size()) && !record[column].IsEmpty();
  if (!loaded && streaming_ && column < storeColumns_) {
    self->LoadValue(recordIndex, column);
    if (!InWindow(recordIndex)) return kNull;
    const auto& filled = records_[recordIndex - windowStart_];
    return column < static_cast<int>(filled.size()) && !filled[column].IsEmpty() ? filled[column]
                                                                                : kNull;
  }
  return column < static_cast<int>(record.size()) ? record[column] : kNull;
}

// --- the window of a streaming store -------------------------------------------------------

void TDataSet::SetStreaming(bool streaming) {
  streaming_ = streaming;
  windowStart_ = 0;
  storeCount_ = -1;
  insertPosition_ = -1;
}

int TDataSet::StreamingRecordCount() const {
  if (storeCount_ < 0) storeCount_ = const_cast<TDataSet*>(this)->CountStoreRecords();
  return storeCount_ + (insertPosition_ >= 0 ? 1 : 0);
}

void TDataSet::SetWindow(int start, std::vector<std::vector<Variant>> records,
                         std::vector<int64_t> ids) {
  ++valuesVersion_;
  spareRecords_ = std::move(records_);
  records_ = std::move(records);
  ids_ = std::move(ids);
  windowStart_ = start;
  if (insertPosition_ < 0) return;
  // Store positions after the record being inserted are one further on in the dataset.
  const int end = start + static_cast<int>(records_.size());
  if (insertPosition_ < start) {
    ++windowStart_;
  } else if (insertPosition_ <= end) {
    const int at = insertPosition_ - start;
    records_.insert(records_.begin() + at, std::vector<Variant>(storeColumns_, Variant::Null()));
    ids_.insert(ids_.begin() + at, kPendingId);
  }
}

void TDataSet::ForgetWindow() {
  ++valuesVersion_;
  records_.clear();
  ids_.clear();
  windowStart_ = 0;
  storeCount_ = -1;
}

void TDataSet::SetRecordId(int recordIndex, int64_t id) {
  ++valuesVersion_;
  if (InWindow(recordIndex)) ids_[recordIndex - windowStart_] = id;
}

bool TDataSet::EnsureWindow(int position) {
  if (InWindow(position)) return true;
  if (!streaming_ || position < 0) return false;
  if (storeCount_ >= 0 && position >= StreamingRecordCount()) return false;
  const bool backward = position < windowStart_;
  // The store does not know the record being inserted.
  const int storePosition =
      insertPosition_ >= 0 && position > insertPosition_ ? position - 1 : position;
  if (!LoadWindow(storePosition, backward) && position != insertPosition_) return false;
  if (!InWindow(position) && position == insertPosition_) {
    // Inserted after the last record: the window is that record alone.
    SetWindow(position, {}, {});
  }
  return InWindow(position);
}

bool TDataSet::HasRecord(int position) {
  if (position < 0) return false;
  if (InWindow(position)) return true;
  if (!streaming_) return false;
  if (storeCount_ >= 0) return position < StreamingRecordCount();
  return EnsureWindow(position);
}

std::vector<Variant>& TDataSet::RecordAt(int position) {
  return records_.at(static_cast<size_t>(position - windowStart_));
}

int64_t TDataSet::IdAt(int position) {
  if (!EnsureWindow(position)) throw EDatabaseError(SRecordNotFound);
  return ids_[position - windowStart_];
}

void TDataSet::LoadAllValues(int position) {
  if (!streaming_) return;
  for (int c = 0; c < storeColumns_; ++c) {
    if (!EnsureWindow(position)) return;
    std::vector<Variant>& record = RecordAt(position);
    if (c >= static_cast<int>(record.size()) || record[c].IsEmpty()) LoadValue(position, c);
  }
  if (EnsureWindow(position)) RecordAt(position).resize(storeColumns_, Variant::Null());
}

void TDataSet::Resync(int64_t id, bool hasId, int position) {
  ++valuesVersion_;
  insertPosition_ = -1;
  ForgetWindow();
  int index = hasId ? LocateStoreRecord(id) : -1;
  if (index < 0) index = NearestAccepted(position);
  else if (!IsAccepted(index)) index = NearestAccepted(index);
  current_ = index;
}

int64_t TDataSet::AddStoreRecord(std::vector<Variant> values, int64_t id) {
  ++valuesVersion_;
  if (streaming_) throw EDatabaseError(SDataSetOpen);  // a streaming store takes SetWindow
  values.resize(storeColumns_, Variant::Null());
  if (id <= 0) id = nextId_++;
  else nextId_ = std::max(nextId_, id + 1);
  records_.push_back(std::move(values));
  ids_.push_back(id);
  return id;
}

int TDataSet::FindRecordId(int64_t id) const {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it != ids_.end()) return windowStart_ + static_cast<int>(it - ids_.begin());
  if (!streaming_ || id == kPendingId) return -1;
  const int position = const_cast<TDataSet*>(this)->LocateStoreRecord(id);
  if (position < 0) return -1;
  return insertPosition_ >= 0 && position >= insertPosition_ ? position + 1 : position;
}

void TDataSet::ClearRecords() {
  ++valuesVersion_;
  records_.clear();
  spareRecords_.clear();
  ids_.clear();
  windowStart_ = 0;
  storeCount_ = -1;
  insertPosition_ = -1;
  current_ = -1;
  editIndex_ = -1;
  editBuffer_.clear();
}

void TDataSet::AppendRecord(std::vector<Variant> values) {
  ++valuesVersion_;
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
  if (!HasRecord(recordIndex)) return false;
  // The record being inserted is shown whatever the filter says, as the platform does.
  if (recordIndex == editIndex_ && state_ == TDataSetState::dsInsert) return true;
  ActiveRecordScope scope(*this, recordIndex);
  bool accept = true;
  OnFilterRecord(this, accept);
  return accept;
}

int TDataSet::SkipToAccepted(int from, int step) {
  for (int i = from; HasRecord(i); i += step)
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
  if (streaming_) ScanStarts();
  const int index = SkipToAccepted(0, +1);
  bof_ = true;
  eof_ = index < 0;
  MoveTo(index);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  const int index = SkipToAccepted(RecordCount() - 1, -1);
  if (index >= 0) EnsureWindow(index);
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
    if (streaming_) ScanEnded();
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
  if (index < 0 || !HasRecord(index) || !IsAccepted(index))
    throw EDatabaseError(SRecordNotFound);
  // Leaving an untouched insert takes its record out and shifts the ones after it, so
  // the target is followed by its identity.
  const int64_t id = IdAt(index);
  CheckBrowseMode();
  index = FindRecordId(id);
  if (index < 0) throw EDatabaseError(SRecordNotFound);
  bof_ = eof_ = false;
  MoveTo(index);
}

TBookmark TDataSet::GetBookmark() const {
  if (!active_ || current_ < 0) return nullptr;
  return std::make_shared<const int64_t>(const_cast<TDataSet*>(this)->IdAt(current_));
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
  ++valuesVersion_;
  CheckActive();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  CheckCanModify();
  if (current_ < 0) {
    Insert();  // nothing to edit: the platform inserts instead
    return;
  }
  LoadAllValues(current_);
  if (!EnsureWindow(current_)) throw EDatabaseError(SRecordNotFound);
  editBuffer_ = RecordAt(current_);
  editOriginal_ = editBuffer_;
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
  ++valuesVersion_;
  // The new record takes its place in the store at once, so that grids show it; Cancel
  // takes it out again and Post keeps it.
  insertReturnHasId_ = current_ >= 0;
  insertReturnId_ = current_ >= 0 ? IdAt(current_) : 0;
  insertReturnEof_ = eof_;
  insertReturnBof_ = bof_;
  std::vector<Variant> empty(storeColumns_, Variant::Null());
  if (streaming_) {
    // The window takes the new record in its place (or becomes that record alone).
    RecordCount();  // the count of the store without it
    if (!EnsureWindow(position) && !EnsureWindow(position - 1)) SetWindow(position, {}, {});
    insertPosition_ = position;
    SetWindow(windowStart_, std::move(records_), std::move(ids_));
  } else {
    records_.insert(records_.begin() + position, empty);
    ids_.insert(ids_.begin() + position, nextId_++);
  }
  editBuffer_ = std::move(empty);
  editOriginal_ = editBuffer_;
  editIndex_ = position;
  current_ = position;
  modified_ = false;
  bof_ = eof_ = false;
  state_ = TDataSetState::dsInsert;
  DataEvent();
  NotifyState();
}

void TDataSet::SetValue(TField* field, const Variant& value) {
  ++valuesVersion_;
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError(SNotEditing);
  editBuffer_[field->storeColumn_] = value;
  modified_ = true;
  NotifyRecordChanged(field);
}

void TDataSet::Post() {
  ++valuesVersion_;
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  const bool inserted = state_ == TDataSetState::dsInsert;
  // The store sees the edit; if it refuses, the edit and the state stay as they are.
  std::vector<Variant> values = editBuffer_;
  if (streaming_ && !EnsureWindow(editIndex_)) throw EDatabaseError(SRecordNotFound);
  WriteRecord(editIndex_, values, inserted);
  if (streaming_) {
    // The record takes its place in the store's order; the window is read again.
    const int64_t id = InWindow(editIndex_) ? ids_[editIndex_ - windowStart_] : kPendingId;
    Resync(id, id != kPendingId, editIndex_);
    bof_ = eof_ = current_ < 0;
  } else {
    records_[editIndex_] = std::move(values);
  }
  // An edit of a cached record changes that record only; the rest may have moved.
  const int onlyRecord = !streaming_ && !inserted ? editIndex_ : -1;
  editBuffer_.clear();
  editOriginal_.clear();
  editIndex_ = -1;
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  NotifyState();
  DataEvent(onlyRecord);
}

void TDataSet::Cancel() {
  ++valuesVersion_;
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  const bool inserted = state_ == TDataSetState::dsInsert;
  if (inserted && streaming_) {
    insertPosition_ = -1;
    ForgetWindow();
    current_ = insertReturnHasId_ ? FindRecordId(insertReturnId_) : -1;
    if (current_ < 0) current_ = SkipToAccepted(0, +1);
    eof_ = insertReturnEof_ || current_ < 0;
    bof_ = insertReturnBof_ || current_ < 0;
  } else if (inserted) {
    records_.erase(records_.begin() + editIndex_);
    ids_.erase(ids_.begin() + editIndex_);
    current_ = insertReturnHasId_ ? FindRecordId(insertReturnId_) : -1;
    if (current_ < 0) current_ = SkipToAccepted(0, +1);
    eof_ = insertReturnEof_ || current_ < 0;
    bof_ = insertReturnBof_ || current_ < 0;
  }
  // A cancelled edit leaves the store as it was: at most its record repaints.
  const int onlyRecord = inserted ? -1 : editIndex_;
  editBuffer_.clear();
  editOriginal_.clear();
  editIndex_ = -1;
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  NotifyState();
  DataEvent(onlyRecord);
}

void TDataSet::Delete() {
  ++valuesVersion_;
  CheckActive();
  if (state_ == TDataSetState::dsInsert) {
    Cancel();  // the record was never stored
    return;
  }
  if (state_ == TDataSetState::dsEdit) Cancel();
  if (current_ < 0) throw EDatabaseError(SDataSetEmpty);
  CheckCanModify();
  const int index = current_;
  if (streaming_) EnsureWindow(index);
  DeleteRecord(index);  // the store may refuse; then nothing has changed
  if (streaming_) {
    ForgetWindow();
  } else {
    records_.erase(records_.begin() + index);
    ids_.erase(ids_.begin() + index);
  }
  // The record that followed becomes current, or the one before at the end.
  const int next = NearestAccepted(index);
  current_ = next;
  bof_ = eof_ = next < 0;
  DataEvent();
}

void TDataSet::Refresh() {
  ++valuesVersion_;
  CheckActive();
  CheckBrowseMode();
  const int oldIndex = current_;
  const bool hadRecord = current_ >= 0;
  const int64_t oldId = hadRecord ? IdAt(current_) : 0;
  ReloadStore();
  // Back to the same record when it is still there, else to the nearest one.
  int index = hadRecord ? FindRecordId(oldId) : -1;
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

void TDataSet::DataEvent(int onlyRecord) {
  ++valuesVersion_;
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  changedRecord_ = onlyRecord;
  ForEachLink([](TDataLink* link) { link->DataSetChanged(); });
  changedRecord_ = -1;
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
