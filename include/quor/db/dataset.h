// SPDX-License-Identifier: MIT
#pragma once

// The dataset layer: datasets of records with typed fields, a current record, bookmarks,
// a record filter, calculated fields, suspension of attached controls and data links.
// TDataSet keeps its records in an in-memory store (one Variant per field and record);
// TTable (db/table.h) fills that store from an SQLite table and writes edits back. A store
// too big for memory streams: it holds a window of its records, and positions, counts and
// bookmarks stay those of the whole store.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/rtl/component.h>
#include <quor/rtl/variant.h>

namespace quor {

class TDataSet;

enum class TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
  ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic
};

enum class TFieldKind { fkData, fkCalculated };

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class QUOR_EXPORT TField : public TComponent {
 public:
  explicit TField(TComponent* owner, TFieldType type = TFieldType::ftUnknown);
  ~TField() override;

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(std::string name) { fieldName_ = std::move(name); }
  // The column title; the field name until one is set.
  const std::string& DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
  void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
  TFieldType DataType() const { return dataType_; }
  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }
  TFieldKind FieldKind() const { return kind_; }
  void SetFieldKind(TFieldKind kind) { kind_ = kind; }
  bool Calculated() const { return kind_ == TFieldKind::fkCalculated; }
  int DisplayWidth() const;  // characters, for grid columns

  TDataSet* DataSet() const { return dataSet_; }
  // Appends the field to the dataset's fields (removes it from the previous one).
  void SetDataSet(TDataSet* dataSet);
  // Position among the dataset's fields, from 0; setting it moves the column.
  int Index() const;
  void SetIndex(int index);
  // Column of the record store that holds the field's values; -1 for calculated fields.
  int StoreColumn() const { return storeColumn_; }

  // Reads of the dataset's active record; every read, display included, goes through the
  // virtual Get* readers, so a calculated field computes its value by overriding them.
  bool IsNull() const { return GetIsNull(); }
  Variant AsVariant() const { return GetAsVariant(); }
  std::string AsString() const { return GetAsString(); }
  int32_t AsInteger() const { return GetAsInteger(); }
  double AsFloat() const { return GetAsFloat(); }
  bool AsBoolean() const { return GetAsBoolean(); }
  TDateTime AsDateTime() const { return GetAsDateTime(); }

  // True when AsVariant gives the stored value of the active record as it is: a data
  // field of this layer's own classes. A calculated field, or a descendant with readers
  // of its own, computes its value.
  bool ReadsStore() const;
  // The stored value of the active record without a copy (null when the record has no
  // value); what AsVariant gives for a field that ReadsStore. For readers on a hot path.
  inline const Variant& StoredVariant() const;

  // Writes, allowed while the dataset is in edit or insert state.
  void SetAsVariant(const Variant& value);
  void SetAsString(const std::string& text);  // parsed by the field's type
  void Clear();                               // sets null

 protected:
  virtual bool GetIsNull() const;
  virtual Variant GetAsVariant() const;  // null when the record has no value
  virtual std::string GetAsString() const;
  virtual int32_t GetAsInteger() const;
  virtual double GetAsFloat() const;
  virtual bool GetAsBoolean() const;
  virtual TDateTime GetAsDateTime() const;
  // The stored value of the active record (null for calculated fields).
  const Variant& StoredValue() const;

 private:
  friend class TDataSet;
  std::string fieldName_;
  std::string displayLabel_;
  TFieldType dataType_;
  int size_ = 0;
  TFieldKind kind_ = TFieldKind::fkData;
  TDataSet* dataSet_ = nullptr;
  int storeColumn_ = -1;
};

// Typed descendants: the type decides the kind of value a read gives and how text written
// to the field is parsed.
#define QUOR_FIELD_CLASS(Name, Type)                                       \
  class Name : public TField {                                             \
   public:                                                                 \
    explicit Name(TComponent* owner) : TField(owner, TFieldType::Type) {}  \
  }
QUOR_FIELD_CLASS(TStringField, ftString);
QUOR_FIELD_CLASS(TSmallintField, ftSmallint);
QUOR_FIELD_CLASS(TIntegerField, ftInteger);
QUOR_FIELD_CLASS(TWordField, ftWord);
QUOR_FIELD_CLASS(TAutoIncField, ftAutoInc);
QUOR_FIELD_CLASS(TBooleanField, ftBoolean);
QUOR_FIELD_CLASS(TFloatField, ftFloat);
QUOR_FIELD_CLASS(TCurrencyField, ftCurrency);
QUOR_FIELD_CLASS(TBCDField, ftBCD);
QUOR_FIELD_CLASS(TDateField, ftDate);
QUOR_FIELD_CLASS(TTimeField, ftTime);
QUOR_FIELD_CLASS(TDateTimeField, ftDateTime);
QUOR_FIELD_CLASS(TBlobField, ftBlob);
QUOR_FIELD_CLASS(TMemoField, ftMemo);
#undef QUOR_FIELD_CLASS

// Creates the typed field class for a type (TField for the rest).
QUOR_EXPORT TField* CreateField(TComponent* owner, TFieldType type);

// Attached controls (grids, navigators) listen through a data link.
class QUOR_EXPORT TDataLink {
 public:
  virtual ~TDataLink();
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  // Open or close.
  virtual void ActiveChanged() {}
  // Records, fields or the filter changed: redraw everything.
  virtual void DataSetChanged() {}
  // The current record moved.
  virtual void DataSetScrolled() {}
  // The state changed (browse, edit, insert).
  virtual void EditingChanged() {}
  // A field of the record being edited got a new value; by default a full redraw.
  virtual void RecordChanged(TField* /*field*/) { DataSetChanged(); }

 private:
  friend class TDataSet;
  TDataSet* dataSet_ = nullptr;
};

using TBookmark = std::shared_ptr<const int64_t>;  // holds a record's identity

class QUOR_EXPORT TDataSet : public TComponent {
 public:
  explicit TDataSet(TComponent* owner = nullptr);
  ~TDataSet() override;

  // --- opening --------------------------------------------------------------------------
  bool Active() const { return active_; }
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return state_; }

  // --- fields ---------------------------------------------------------------------------
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField* Fields(int index) const { return fields_.at(index); }
  // Case-insensitive under the locale; nullptr when absent.
  TField* FindField(const std::string& name) const;
  // Raises EDatabaseError "Field '%s' not found" when absent.
  TField* FieldByName(const std::string& name) const;

  // --- records and navigation -----------------------------------------------------------
  // Records in the store (the filter does not reduce it).
  int RecordCount() const {
    return streaming_ ? StreamingRecordCount() : static_cast<int>(records_.size());
  }
  // Position of the current record in the store, from 0; -1 when there is none.
  int RecordIndex() const { return current_; }
  void First();
  void Last();
  // At the last record sets Eof and stays. Without a record filter and outside editing,
  // moving on is only a change of position, done inline (a scan calls it per record).
  void Next() {
    if (active_ && state_ == TDataSetState::dsBrowse && current_ >= 0 &&
        !(filtered_ && OnFilterRecord)) {
      const size_t next = static_cast<size_t>(current_ + 1 - windowStart_);
      if (next < records_.size()) {
        bof_ = eof_ = false;
        ++current_;
        // A scan reads every record once: asking for one a few places ahead hides the
        // memory's latency behind the work on the current one.
        if (next + kScanPrefetch < records_.size())
          __builtin_prefetch(records_[next + kScanPrefetch].data());
        NotifyScrolled();
        return;
      }
      if (!streaming_) {
        eof_ = true;
        return;
      }
    }
    NextAccepted();
  }
  void Prior();  // at the first record sets Bof and stays
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  // Moves to the record at a store position (the filter must accept it).
  void SetRecordIndex(int index);

  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& bookmark);
  void FreeBookmark(TBookmark& bookmark) { bookmark.reset(); }
  bool BookmarkValid(const TBookmark& bookmark) const;

  // A number that changes whenever what a field read gives on a record may have changed:
  // the dataset opened or closed, fields added or taken away, records loaded, written,
  // inserted or deleted, editing begun or ended, a DataEvent. Moving from record to record
  // leaves it as it is. A reader that keeps a value per record (a calculated field) keeps
  // it with this number and the record's position, and computes it again when either
  // differs.
  uint64_t ValuesVersion() const { return valuesVersion_; }

  // --- record filter --------------------------------------------------------------------
  std::function<void(TDataSet* dataSet, bool& accept)> OnFilterRecord;
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool filtered);
  // Re-applies the filter after its condition changed (moves to an accepted record).
  void Refilter();

  // --- attached controls ----------------------------------------------------------------
  void DisableControls();
  void EnableControls();  // when the count reaches 0, links hear DataSetChanged
  bool ControlsDisabled() const { return disableCount_ > 0; }
  // During DataSetChanged: the one record (store position) whose values changed while the
  // records and their order stayed, as after posting an edit; -1 when anything may have
  // changed. Links use it to look again at that record only.
  int ChangedRecord() const { return changedRecord_; }
  void AddDataLink(TDataLink* link);
  void RemoveDataLink(TDataLink* link);
  // Tells the links that everything should be redrawn (unless controls are disabled).
  // `onlyRecord`: the one record whose values the change touched, -1 for any change.
  void DataEvent(int onlyRecord = -1);

  // --- reading a record without moving -------------------------------------------------
  // Field reads go to the active record: the current one, unless a drawing control has
  // made another record active for a moment with ActiveRecordScope. No event is raised.
  int ActiveRecordIndex() const { return active_record_override_ >= 0 ? active_record_override_ : current_; }
  class ActiveRecordScope {
   public:
    ActiveRecordScope(TDataSet& dataSet, int recordIndex);
    ~ActiveRecordScope();
   private:
    TDataSet& dataSet_;
    int saved_;
  };
  bool IsAccepted(int recordIndex);  // the record filter's answer for a record

  // --- reading records from several threads ---------------------------------------------
  // Whether a scan from the first record to the last visits every record of the store,
  // all of them held in memory, none being edited: an active dataset in browse mode that
  // does not stream and has no record filter. Then HeldRecord may be read from any number
  // of threads for as long as the dataset's own thread leaves it alone.
  bool HoldsAllRecords() const { return HoldsStore() && !(filtered_ && OnFilterRecord); }
  // The same whatever the record filter: every record of the store is held in memory and
  // none is being edited.
  bool HoldsStore() const {
    return active_ && state_ == TDataSetState::dsBrowse && !streaming_ && windowStart_ == 0;
  }
  // The stored values of the record at store position `position`, one per store column
  // (TField::StoreColumn; a record may end before the last one); only while
  // HoldsAllRecords.
  const std::vector<Variant>& HeldRecord(int position) const { return records_[position]; }

  // --- counting inside the store --------------------------------------------------------
  enum class RecordAnswer { Yes, No, Stop };
  // `record`: the stored values of one record, indexed by store column; only the columns
  // asked for are read, the others are null.
  using RecordTest = std::function<RecordAnswer(const std::vector<Variant>& record)>;
  struct StoreCount {
    int64_t yes = 0;      // the records answered Yes, before `stoppedAt` if it is set
    int stoppedAt = -1;   // the store position of the record answered Stop
  };
  // Makes the test of the records one thread tests. Called on that thread, which alone
  // uses the test and destroys it.
  using RecordTestMaker = std::function<RecordTest()>;
  // Hands every record of the store to a test made by `makeTest`, with the store columns
  // `columns` read, where the store can do it inside its own scan: no record enters the
  // window and the current record stays. The store may cut its records into parts that
  // up to `threads` threads test at once, each with a test of its own; the answer is the
  // one of a scan in store order all the same: it stops at the first record in store
  // order answered Stop. False when the store cannot (the default); the caller then steps
  // through the records, so a test must change nothing. Only in browse mode, without a
  // record filter.
  virtual bool CountInStore(const std::vector<int>& /*columns*/, int /*threads*/,
                            const RecordTestMaker& /*makeTest*/, StoreCount& /*result*/) {
    return false;
  }

  // --- editing --------------------------------------------------------------------------
  virtual bool CanModify() const { return active_; }
  void Edit();
  void Insert();   // a new empty record before the current one
  void Append();   // a new empty record at the end
  void Post();     // ends edit or insert, writing through WriteRecord
  void Cancel();
  void Delete();   // removes the current record through DeleteRecord
  virtual void Refresh();
  // The record being edited or inserted has had a field written since Edit/Insert.
  bool Modified() const { return modified_; }

  // --- building datasets in code (memory datasets, tests) -------------------------------
  // Adds a data field (before opening); returns it. The dataset owns it.
  TField* AddField(const std::string& name, TFieldType type, int size = 0);
  // Appends a record to the store directly (no editing state, no write-back).
  void AppendRecord(std::vector<Variant> values);

 protected:
  // Storage hooks for descendants. The base class keeps everything in memory.
  virtual void OpenStore() {}   // fills fields and records
  virtual void CloseStore() {}
  // Reads the records again for Refresh; records keep their identities where the store
  // can tell them (AddStoreRecord with the old id). Raise to keep the records as they were.
  virtual void ReloadStore() {}
  // Writes a posted record; `inserted` tells a new record. Raise to refuse; the dataset
  // then stays in its editing state with the edit kept. On success the store may replace
  // `values` by what it actually holds (generated keys, defaults); they become the record.
  virtual void WriteRecord(int /*recordIndex*/, std::vector<Variant>& /*values*/, bool /*inserted*/) {}
  virtual void DeleteRecord(int /*recordIndex*/) {}

  // The store: one vector per record, one value per data field (indexed by StoreColumn),
  // each already of its field's kind. Add records with AddStoreRecord, which keeps the
  // record identities in step. A streaming store holds only its window here: the record
  // at position p is Records()[p - WindowStart()], and a record there may end before its
  // last column (the columns after the last one read).
  std::vector<std::vector<Variant>>& Records() { return records_; }
  // Appends a record without conversion or notice; `id` 0 draws a fresh identity, another
  // value reuses one this dataset handed out before (a reload keeping bookmarks valid).
  int64_t AddStoreRecord(std::vector<Variant> values, int64_t id = 0);
  // Identity of a record for bookmarks; stays with the record when others are inserted.
  // (A streaming store: of a record in the window.)
  int64_t RecordId(int recordIndex) const { return ids_.at(recordIndex - windowStart_); }
  // Position of the record with an identity; -1 when it is gone.
  int FindRecordId(int64_t id) const;
  void ClearRecords();
  // Number of store columns (data fields).
  int StoreColumnCount() const { return storeColumns_; }
  // The values of the record being edited as they were when editing began (all loaded).
  const std::vector<Variant>& OriginalValues() const { return editOriginal_; }

  // --- streaming stores -----------------------------------------------------------------
  // A streaming store keeps a window of records in Records(): the record identities are
  // the store's own keys, the window is filled on demand through LoadWindow, and a value
  // left Empty in the window is read on demand through LoadValue.
  void SetStreaming(bool streaming);
  bool Streaming() const { return streaming_; }
  int WindowStart() const { return windowStart_; }
  // Replaces the window by the records at store positions [start, start + size), with
  // their identities; a record being inserted keeps its place among them.
  void SetWindow(int start, std::vector<std::vector<Variant>> records, std::vector<int64_t> ids);
  // Records of the window before the last one, for a store to fill again rather than
  // allocate new ones.
  std::vector<std::vector<Variant>>& SpareRecords() { return spareRecords_; }
  // Drops the window and the known count (after a write or a reload).
  void ForgetWindow();
  // Fills the window with records around store position `position` (ending at it when
  // `backward`) through SetWindow; false when there is no record at that position.
  virtual bool LoadWindow(int /*position*/, bool /*backward*/) { return false; }
  // The number of records of a streaming store.
  virtual int CountStoreRecords() { return 0; }
  // Store position of the record with an identity; -1 when it is gone.
  virtual int LocateStoreRecord(int64_t /*id*/) { return -1; }
  // Reads the value of a store column that the window left Empty or out, for the window's
  // records at least (through Records(), lengthening records that end before it).
  virtual void LoadValue(int /*position*/, int /*column*/) {}
  // First on a streaming store: a scan from the first record begins, which the store may
  // keep in one state of its records until a move forward finds no record after the last
  // one (ScanEnded).
  virtual void ScanStarts() {}
  virtual void ScanEnded() {}
  // Identity of the record being inserted into a streaming store, until it is posted.
  static constexpr int64_t kPendingId = INT64_MIN;
  // Changes the identity of a record in the window (a posted insert takes its key).
  void SetRecordId(int recordIndex, int64_t id);

 private:
  friend class TField;
  friend class TDataLink;
  const Variant& ValueAt(int recordIndex, int column) const;
  int StreamingRecordCount() const;
  bool InWindow(int position) const {
    return static_cast<size_t>(position - windowStart_) < records_.size();
  }
  // Brings a position into the window; false when there is no record there.
  bool EnsureWindow(int position);
  bool HasRecord(int position);
  std::vector<Variant>& RecordAt(int position);  // the position must be in the window
  int64_t IdAt(int position);
  void LoadAllValues(int position);
  // After a write to a streaming store: show the record with `id`, else near `position`.
  void Resync(int64_t id, bool hasId, int position);
  void SetValue(TField* field, const Variant& value);
  int SkipToAccepted(int from, int step);  // -1 when none
  int NearestAccepted(int from);           // at or after `from`, else before it; -1 when none
  void CheckActive() const;
  void CheckBrowseMode();  // posts a modified edit, cancels an untouched one
  void CheckCanModify() const;
  void BeginInsert(int position);
  void MoveTo(int index);  // sets the current record and tells the links when it moved
  void NextAccepted();  // Next in every other case
  void NotifyScrolled() {
    if (ControlsDisabled()) {
      changedWhileDisabled_ = true;
      return;
    }
    NotifyLinksScrolled();
  }
  void NotifyLinksScrolled();
  void NotifyState();
  void NotifyActive();
  void NotifyRecordChanged(TField* field);
  template <class F>
  void ForEachLink(F f);
  void AttachField(TField* field);
  void DetachField(TField* field);

  uint64_t valuesVersion_ = 0;
  bool active_ = false;
  TDataSetState state_ = TDataSetState::dsInactive;
  std::vector<TField*> fields_;
  std::vector<std::vector<Variant>> records_;
  static constexpr int kScanPrefetch = 16;
  bool streaming_ = false;
  int windowStart_ = 0;       // store position of records_[0]
  mutable int storeCount_ = -1;  // count of a streaming store, -1 until asked
  int insertPosition_ = -1;   // where a record being inserted into a streaming store sits
  std::vector<Variant> editOriginal_;
  std::vector<std::vector<Variant>> spareRecords_;
  std::vector<int64_t> ids_;
  int64_t nextId_ = 1;
  int current_ = -1;
  int active_record_override_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  bool filtered_ = false;
  int disableCount_ = 0;
  int changedRecord_ = -1;
  bool changedWhileDisabled_ = false;
  std::vector<TDataLink*> links_;
  std::vector<Variant> editBuffer_;
  int editIndex_ = -1;
  bool modified_ = false;
  int storeColumns_ = 0;
  // Where Cancel of an insert goes back to.
  int64_t insertReturnId_ = 0;
  bool insertReturnHasId_ = false;
  bool insertReturnEof_ = true;
  bool insertReturnBof_ = true;
  // What the links were last told about Active (open/close while controls were disabled).
  bool linksHeardActive_ = false;
};

inline const Variant& TField::StoredVariant() const {
  // StoredValue and TDataSet::ValueAt, inline.
  const TDataSet* ds = dataSet_;
  if (ds && storeColumn_ >= 0) {
    const int index = ds->ActiveRecordIndex();
    const size_t local = static_cast<size_t>(index - ds->windowStart_);
    if (index != ds->editIndex_ && ds->active_ && index >= 0 && local < ds->records_.size()) {
      const std::vector<Variant>& record = ds->records_[local];
      // A streaming store leaves values it has not read yet Empty.
      if (storeColumn_ < static_cast<int>(record.size()) && !record[storeColumn_].IsEmpty())
        return record[storeColumn_];
    }
  }
  return StoredValue();
}

}  // namespace quor
