// SPDX-License-Identifier: MIT
#include "demo/integral_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "demo/error_in_box.h"
#include "demo/guarded_connect.h"
#include "demo/progress_run.h"
#include "demo/sliced_integral.h"
#include "demo/widgets.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"
#include "rtl/platform.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "ui/qt_text.h"
#include "ui/shown_messages.h"

namespace quor::demo {

namespace {

// Captions of the number boxes, as their labels on the page read.
// The marked letter is the box's mnemonic; messages name the box without the mark.
constexpr const char* kFormulaCaption = QT_TRANSLATE_NOOP(
    "quor::demo::IntegralPage", "&Formula for integration, integrate for variable X");
constexpr const char* kLowCaption = QT_TRANSLATE_NOOP("quor::demo::IntegralPage", "&Down level");
constexpr const char* kHighCaption = QT_TRANSLATE_NOOP("quor::demo::IntegralPage", "&Up level");
constexpr const char* kStepsCaption =
    QT_TRANSLATE_NOOP("quor::demo::IntegralPage", "&Number of steps");
constexpr const char* kProgressText =
    QT_TRANSLATE_NOOP("quor::demo::IntegralPage", "Computing the integral ...");
constexpr int kProgressRange = 1000;

}  // namespace

IntegralPage::IntegralPage(TQuor* quor, QWidget* parent) : QWidget(parent), quor_(quor) {
  inFn_ = new QComboBox(this);
  inFn_->setObjectName("IN_FN");
  inFn_->setEditable(true);
  inFn_->setInsertPolicy(QComboBox::NoInsert);
  inFn_->setEditText("X*Sin(X)+2/X");
  auto edit = [this](const char* name, const char* text) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    return e;
  };
  inLow_ = edit("IN_LOW", "5");
  inHigh_ = edit("IN_HIGH", "10");
  inSteps_ = edit("IN_STEPS", "1000");
  compute_ = new QPushButton(tr("Com&pute"), this);
  compute_->setDefault(true);
  GuardedConnect(compute_, &QPushButton::clicked, this, &IntegralPage::Compute);

  // The labels with their boxes in reading order; Alt with the marked letter goes to the box.
  auto* form = new QGridLayout;
  form->setHorizontalSpacing(12);
  form->setVerticalSpacing(kSpacing);
  const struct {
    QString caption;
    QWidget* box;
  } rows[] = {
      {tr(kFormulaCaption), inFn_},
      {tr(kLowCaption), inLow_},
      {tr(kHighCaption), inHigh_},
      {tr(kStepsCaption), inSteps_},
  };
  int row = 0;
  for (const auto& r : rows) {
    auto* label = new QLabel(r.caption, this);
    label->setBuddy(r.box);
    form->addWidget(label, row, 0);
    form->addWidget(r.box, row, 1);
    ++row;
  }
  form->addWidget(compute_, row, 1, Qt::AlignLeft);
  form->setColumnStretch(1, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 16, 16);
  column->addLayout(form);
  column->addStretch(1);
  setTabOrder(inFn_, inLow_);
  setTabOrder(inLow_, inHigh_);
  setTabOrder(inHigh_, inSteps_);
  setTabOrder(inSteps_, compute_);
  // Enter in any box computes: the page's one action.
  for (QWidget* box : {static_cast<QWidget*>(inFn_->lineEdit()), static_cast<QWidget*>(inLow_),
                       static_cast<QWidget*>(inHigh_), static_cast<QWidget*>(inSteps_)})
    ActOnEnterIn(box, [this] { Compute(); });
}

namespace {

// The page's Slovak texts stay Slovak in the English program; another language has its
// own. They are looked up by their text as the program's texts are.
std::string Translated(const char* libraryText) {
  const QString source = ToQString(libraryText);
  const QString translated = IntegralPage::tr(source.toUtf8().constData());
  return translated == source ? std::string(libraryText) : FromQString(translated);
}

// The page's message for a box whose text is not a valid value: "Chybná vstupná hodnota"
// followed by the box's caption.
std::string BadInputIn(const char* box) {
  const QString caption = IntegralPage::tr(box).remove(QLatin1Char('&'));
  const std::string bad = Translated(SIntegralBadInput);
  // The library's bytes stay as they are next to an English caption; a translated caption
  // makes the whole message UTF-8, one encoding throughout.
  bool ascii = true;
  for (QChar c : caption) ascii = ascii && c.unicode() < 0x80;
  if (ascii) return bad + " : " + FromQString(caption);
  return FromQString(ToQString(bad) + " : " + caption);
}

}  // namespace

void IntegralPage::Compute() {
  const FormatSettings& fs = Settings();
  std::string message;
  int32_t steps = 0;
  double low = 0.0, high = 0.0;
  const auto readReal = [&](QLineEdit* box, const char* caption, double& value) {
    try {
      value = static_cast<double>(StrToFloat(FromQString(box->text()), fs));
      return true;
    } catch (const std::exception&) {
      message = BadInputIn(caption);
      return false;
    }
  };
  // Steps are a whole number from 1 up; a count of 0 or below is refused rather than
  // quietly taken as 1000.
  if (!TryStrToInt(FromQString(inSteps_->text()), steps) || steps < 1) {
    message = BadInputIn(kStepsCaption);
  } else if (readReal(inLow_, kLowCaption, low) && readReal(inHigh_, kHighCaption, high)) {
    try {
      std::optional<double> r = Integrate(low, high, steps);
      if (!r) return;  // cancelled
      message = Format(Translated(SIntegralResult).c_str(), *r);
      // printf writes ".", the message shows the system's decimal separator.
      for (char& c : message)
        if (c == '.') c = fs.DecimalSeparator;
    } catch (const EQuorError& e) {
      // The page's text, then the engine's with its position; the caret goes there.
      // (after the message, which takes the focus while it is up).
      Platform().ShowError(Translated(SIntegralBadInput) + "\n" +
                           FromQString(ShownMessage(ToQString(e.what()))));
      if (e.Position() > 0) SelectErrorPosition(inFn_->lineEdit(), e.Position());
      return;
    } catch (const std::exception& e) {
      Platform().ShowError(Translated(SIntegralBadInput) + "\n" +
                           FromQString(ShownMessage(ToQString(e.what()))));
      return;
    }
  }
  Platform().ShowMessage(message);
}

std::optional<double> IntegralPage::Integrate(double low, double high, int32_t steps) {
  SlicedIntegral sum(*quor_, FromQString(inFn_->currentText()), "X", low, high, steps);
  if (sum.Steps() <= kSliceSamples) {
    sum.Step(sum.Steps());
    return sum.Result();
  }
  // A long sum runs in slices under a progress dialog; the window meanwhile takes no
  // input but repaints, and Cancel stops the sum between two slices.
  ProgressRun run(this, tr(kProgressText), QStringLiteral("IntegralProgress"), kProgressRange,
                  0);
  run.Dialog().setWindowTitle(tr("Integral"));
  run.OnReport = OnProgressShown;
  while (!sum.Done()) {
    sum.Step(kSliceSamples);
    if (run.Report(static_cast<int>(sum.Computed() * kProgressRange / sum.Steps())))
      return std::nullopt;
  }
  return sum.Result();
}

}  // namespace quor::demo
