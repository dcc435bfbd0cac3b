// SPDX-License-Identifier: MIT
#pragma once

// A list-only combo box of named saved conditions. The entries live in a text file, the
// history store, one line "key|caption|expression" each; a box shows, under their
// captions, the entries of its own key (FileNameKey, "#1" by default) and adds new ones
// at the end. Choosing an entry hands its expression to the linked TQuor, which compiles
// it at once. Several boxes with different keys share one store without touching each
// other's lines; lines of other keys and lines of foreign form stay as they were.

#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/conditions/quor_combo.h>
#include <quor/engine/quor.h>
#include <quor/rtl/component.h>

namespace quor {

inline constexpr const char* SSaveExpressionCaption =
    QT_TRANSLATE_NOOP("quor::Conditions", "Save expression/condition");
inline constexpr const char* SSaveExpressionPrompt =
    QT_TRANSLATE_NOOP("quor::Conditions", "Expression/Condition");
inline constexpr const char* SDefaultHistoryKey = "#1";
// Longest expression taken from an entry.
inline constexpr size_t kMaxHistoryExpression = 10000;

class QUOR_EXPORT TQuorHistoryCombo : public TQuorCombo {
  Q_OBJECT
  Q_PROPERTY(quor::TQuor* Quor READ Quor WRITE SetQuor)
  Q_PROPERTY(QString FileName READ QFileName WRITE SetQFileName NOTIFY FileNameChanged)
  Q_PROPERTY(QString FileNameKey READ QFileNameKey WRITE SetQFileNameKey NOTIFY FileNameKeyChanged)
  Q_PROPERTY(QString Caption READ QCaption NOTIFY OnChange STORED false)
  Q_PROPERTY(bool AllowFileFunctions READ AllowFileFunctions WRITE SetAllowFileFunctions)

 public:
  explicit TQuorHistoryCombo(QWidget* parent = nullptr);

  TQuor* Quor() const { return quor_.Get(); }
  void SetQuor(TQuor* quor) { quor_.Set(quor); }
  // Whether an entry may call the functions with files, disks and the system, as
  // TQuor::SetAllowFileFunctions sets it (true at first). Off, an entry that calls them is
  // refused with the compile error, when added and when chosen, even where the linked
  // TQuor allows them.
  bool AllowFileFunctions() const { return allowFileFunctions_; }
  void SetAllowFileFunctions(bool allow) { allowFileFunctions_ = allow; }
  // Setting either reloads the list, also when the value is unchanged.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName);
  QString QFileName() const;
  void SetQFileName(const QString& fileName);
  const std::string& FileNameKey() const { return fileNameKey_; }
  QString QFileNameKey() const;
  void SetQFileNameKey(const QString& key);
  void SetFileNameKey(const std::string& key);
  // Caption of the selected entry, empty when none is selected.
  std::string Caption() const;
  QString QCaption() const;

  // Replaces the list with the store's entries of the key; selects nothing.
  void LoadHistory();
  // Rewrites the store: the key's lines go, the list's entries are appended. The new
  // content replaces the file in one step; a failure raises the file error and leaves the
  // old store whole.
  void SaveHistory();
  // Asks the user for a caption, then adds the entry; nothing when the user cancels. With
  // a linked TQuor, an expression that it cannot compile raises the compile error before
  // anything is asked.
  void AddHistory(const std::string& expression);
  // Adds the entry and saves. An empty caption becomes the expression itself; an entry
  // whose caption is still empty is not added. Line breaks in the caption and the
  // expression become blanks, since an entry is one line of the store.
  void AddHistoryItem(const std::string& expression, const std::string& caption);

  std::string SelectedExpression() const { return ExpressionOf(ItemIndex()); }
  std::string ExpressionOf(int index) const;
  std::string CaptionOf(int index) const;

 Q_SIGNALS:
  void FileNameChanged();
  void FileNameKeyChanged();

 protected:
  // The user chose an entry: its expression goes to the linked TQuor, then OnChange. An
  // entry that does not compile raises the compile error; the TQuor keeps its expression
  // and the box goes back to the entry chosen before.
  void Change() override;
  // Writes the entry's caption (the part chosen by Position) at the item's top left.
  void DrawItem(QPainter& painter, int index, const QRect& rect,
                const TOwnerDrawState& state) override;

 private:
  std::string Key();  // FileNameKey in UTF-8, made "#1" when empty

  ComponentRef<TQuor> quor_;
  std::string fileName_;
  std::string fileNameKey_;
  int inForce_ = -1;
  bool allowFileFunctions_ = true;  // the entry last handed to the TQuor, -1 for none
};

// The lines of a history store (CR, LF or CR LF end a line); none when the file does not
// exist. Raises EFOpenError when it exists but cannot be read or is not a regular file
// (a folder, a FIFO, a device): such a path is never waited on.
QUOR_EXPORT std::vector<std::string> ReadHistoryStore(const std::string& fileName);
// Writes the lines, each ended by CR LF, replacing the file in one step.
QUOR_EXPORT void WriteHistoryStore(const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace quor
