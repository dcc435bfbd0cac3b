// SPDX-License-Identifier: MIT
#pragma once

// The data-aware record navigator: a row of ten buttons (first, prior, next, last,
// insert, delete, edit, post, cancel, refresh) acting on the dataset of a data source.
// Each button is enabled only where its action makes sense for the dataset's position
// and state; delete asks for confirmation first.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/ui/data_source.h>

class QAbstractButton;

namespace quor {

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
                          nbCancel, nbRefresh };
inline constexpr int kNavigateButtonCount = 10;

// The question asked before a record is deleted.
inline constexpr const char* SDeleteRecordQuestion =
    QT_TRANSLATE_NOOP("quor::TDBNavigator", "Delete record?");

class QUOR_EXPORT TDBNavigator : public QWidget {
  Q_OBJECT

 public:
  explicit TDBNavigator(QWidget* parent = nullptr);
  ~TDBNavigator() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;  // the source's dataset, or none

  // Buttons shown; all ten by default. Hidden buttons keep their place in the order.
  std::vector<TNavigateBtn> VisibleButtons() const;
  void SetVisibleButtons(const std::vector<TNavigateBtn>& buttons);
  bool ConfirmDelete() const { return confirmDelete_; }
  void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

  QAbstractButton* Button(TNavigateBtn button) const;
  bool ButtonEnabled(TNavigateBtn button) const;

  // What a click on any button runs. Descendants override it to act differently on some
  // buttons and call BtnClick for the rest.
  virtual void ButtonClick(TNavigateBtn button);
  // The navigator's own action of a button on the dataset.
  void BtnClick(TNavigateBtn button);

  QSize sizeHint() const override;

 Q_SIGNALS:
  // Answers the deletion question: a receiver sets `confirmed` (true goes on). Without a
  // receiver a modal question box asks the user.
  void OnConfirm(const QString& question, bool& confirmed);
  // Raised after a button's action has run.
  void OnClick(quor::TNavigateBtn button);

 protected:
  // Recomputes every button's enabled state from the dataset.
  void UpdateButtons();

 private:
  class Link;
  void Clicked(TNavigateBtn button);
  bool Confirmed();

  std::unique_ptr<Link> link_;
  std::array<QAbstractButton*, kNavigateButtonCount> buttons_{};
  bool confirmDelete_ = true;
};

}  // namespace quor
