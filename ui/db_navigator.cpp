// SPDX-License-Identifier: MIT
#include "ui/db_navigator.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMetaMethod>
#include <QToolButton>

#include "ui/event_guard.h"

namespace quor {

namespace {

// Drives a dataset from a row of tool buttons and keeps the buttons' enabled state in step with
// it. Notices from the data link end in UpdateButtons, which works out every state afresh. A press
// runs through Clicked, ButtonClick and BtnClick, where the dataset acts and OnClick is emitted,
// and then through UpdateButtons again. The numeric value of TNavigateBtn is the index into
// kLooks, buttons_ and the enabled array, so the enum and those tables must keep one order.
struct ButtonLook {
  const char16_t* glyph;
  const char* hint;
};

// In the order of TNavigateBtn.
const ButtonLook kLooks[kNavigateButtonCount] = {
    {u"|\u25C0", "First record"}, {u"\u25C0", "Prior record"},
    {u"\u25B6", "Next record"},   {u"\u25B6|", "Last record"},
    {u"+", "Insert record"},      {u"\u2212", "Delete record"},
    {u"\u25B2", "Edit record"},   {u"\u2713", "Post edit"},
    {u"\u2717", "Cancel edit"},   {u"\u21BB", "Refresh data"},
};

int Ordinal(TNavigateBtn button) { return static_cast<int>(button); }

}  // namespace

class TDBNavigator::Link : public TSourceDataLink {
 public:
  explicit Link(TDBNavigator& navigator) : navigator_(navigator) {}
  void LinkChanged() override { Update(); }
  void ActiveChanged() override { Update(); }
  void DataSetChanged() override { Update(); }
  void DataSetScrolled() override { Update(); }
  void EditingChanged() override { Update(); }

 private:
  void Update() {
    // While the dataset's controls are suspended nothing is redrawn; resuming repeats
    // the notice.
    if (DataSet() && DataSet()->ControlsDisabled()) return;
    // Also reached when the link has no dataset, which is how the buttons become disabled after
    // the source is taken away.
    navigator_.UpdateButtons();
  }
  TDBNavigator& navigator_;
};

TDBNavigator::TDBNavigator(QWidget* parent)
    : QWidget(parent), link_(std::make_unique<Link>(*this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (int i = 0; i < kNavigateButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromUtf16(kLooks[i].glyph));
    button->setToolTip(QString::fromLatin1(kLooks[i].hint));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Reached with the Tab key, pressed with the space bar; a click leaves the focus where
    // it was.
    button->setFocusPolicy(Qt::TabFocus);
    auto kind = static_cast<TNavigateBtn>(i);
    // The button's kind is copied into the lambda, and `this` as the context object ends the
    // connection together with the navigator.
    connect(button, &QToolButton::clicked, this, [this, kind] { Clicked(kind); });
    layout->addWidget(button);
    buttons_[i] = button;
  }
  // A new QToolButton is enabled, so the first state is computed here instead of waiting for a
  // notice from the link.
  UpdateButtons();
}

TDBNavigator::~TDBNavigator() = default;

TDataSource* TDBNavigator::DataSource() const { return link_->DataSource(); }
void TDBNavigator::SetDataSource(TDataSource* source) { link_->SetDataSource(source); }
TDataSet* TDBNavigator::DataSet() const { return link_ ? link_->DataSet() : nullptr; }

// Asks isHidden and not isVisible: a button counts as visible even while the navigator itself is
// not on the screen yet.
std::vector<TNavigateBtn> TDBNavigator::VisibleButtons() const {
  std::vector<TNavigateBtn> result;
  for (int i = 0; i < kNavigateButtonCount; ++i)
    if (!buttons_[i]->isHidden()) result.push_back(static_cast<TNavigateBtn>(i));
  return result;
}

// Hides all buttons and then shows the listed ones, so the order of the list and duplicates in it
// have no effect; the buttons stay in enum order. An empty list leaves none.
void TDBNavigator::SetVisibleButtons(const std::vector<TNavigateBtn>& buttons) {
  for (int i = 0; i < kNavigateButtonCount; ++i) buttons_[i]->setVisible(false);
  for (TNavigateBtn button : buttons) buttons_[Ordinal(button)]->setVisible(true);
}

QAbstractButton* TDBNavigator::Button(TNavigateBtn button) const {
  return buttons_[Ordinal(button)];
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
  return buttons_[Ordinal(button)]->isEnabled();
}

// Each visible button counts for 24 pixels of width, so four of them give 96 by 25.
QSize TDBNavigator::sizeHint() const {
  return QSize(24 * static_cast<int>(VisibleButtons().size()), 25);
}

// `active` leads every condition, so a null dataset is not dereferenced and disables everything.
// For a modifiable, non-empty dataset at Bof but not Eof, outside dsEdit and dsInsert, next, last,
// insert, delete, edit and refresh are enabled, while first, prior, post and cancel are not.
void TDBNavigator::UpdateButtons() {
  TDataSet* ds = DataSet();
  bool active = ds && ds->Active();
  bool editing = active && (ds->State() == TDataSetState::dsEdit ||
                            ds->State() == TDataSetState::dsInsert);
  bool canModify = active && ds->CanModify();
  bool up = active && !ds->Bof();
  bool down = active && !ds->Eof();
  bool enabled[kNavigateButtonCount] = {
      up, up, down, down,                       // first, prior, next, last
      canModify,                                // insert
      canModify && !ds->IsEmpty(),              // delete
      canModify && !editing,                    // edit
      canModify && editing, canModify && editing,  // post, cancel
      active,                                   // refresh
  };
  for (int i = 0; i < kNavigateButtonCount; ++i) buttons_[i]->setEnabled(enabled[i]);
}

// Called from code, this lets an exception of the action reach the caller; only a press by the
// user passes through the guard in Clicked.
void TDBNavigator::ButtonClick(TNavigateBtn button) { BtnClick(button); }

void TDBNavigator::BtnClick(TNavigateBtn button) {
  TDataSet* ds = DataSet();
  if (ds && ds->Active()) {
    switch (button) {
      case TNavigateBtn::nbFirst: ds->First(); break;
      case TNavigateBtn::nbPrior: ds->Prior(); break;
      case TNavigateBtn::nbNext: ds->Next(); break;
      case TNavigateBtn::nbLast: ds->Last(); break;
      case TNavigateBtn::nbInsert: ds->Insert(); break;
      case TNavigateBtn::nbDelete:
        // The question is asked only when confirmDelete_ is set; a refusal leaves the dataset
        // alone.
        if (!confirmDelete_ || Confirmed()) ds->Delete();
        break;
      case TNavigateBtn::nbEdit: ds->Edit(); break;
      case TNavigateBtn::nbPost: ds->Post(); break;
      case TNavigateBtn::nbCancel: ds->Cancel(); break;
      case TNavigateBtn::nbRefresh: ds->Refresh(); break;
    }
  }
  // Emitted also when there was no active dataset or the deletion was refused, but not when the
  // action threw.
  emit OnClick(button);
}

// A slot connected to OnConfirm replaces the message box. It answers through the bool reference,
// so it has to run before emit returns, and a slot that leaves the value alone refuses the
// deletion.
bool TDBNavigator::Confirmed() {
  const QString question = QCoreApplication::translate("quor::TDBNavigator", SDeleteRecordQuestion);
  if (isSignalConnected(QMetaMethod::fromSignal(&TDBNavigator::OnConfirm))) {
    bool confirmed = false;
    emit OnConfirm(question, confirmed);
    return confirmed;
  }
  return QMessageBox::question(this, QString(), question,
                               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TDBNavigator::Clicked(TNavigateBtn button) {
  // An error of the action goes to the application's handler, which shows it.
  GuardEvent([&] { ButtonClick(button); });
  // Runs after a failed action too, because the guard has already caught the exception.
  UpdateButtons();
}

}  // namespace quor
