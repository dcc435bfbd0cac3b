// SPDX-License-Identifier: MIT
#include "demo/integral_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "demo/guarded_connect.h"
#include "demo/progress_run.h"
#include "demo/sliced_integral.h"
#include "engine/quor.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"
#include "rtl/platform.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "ui/qt_text.h"

namespace quor::demo {

namespace {

// Captions of the number boxes, as their labels on the page read.
constexpr const char* kLowCaption = "Down level";
constexpr const char* kHighCaption = "Up level";
constexpr const char* kStepsCaption = "Number of steps";
constexpr const char* kProgressText = QT_TR_NOOP("Computing the integral ...");
constexpr int kProgressRange = 1000;

}  // namespace

IntegralPage::IntegralPage(TQuor* quor, QWidget* parent) : QWidget(parent), quor_(quor) {
  auto label = [this](int top, const char* text) {
    auto* l = new QLabel(text, this);
    l->adjustSize();
    l->move(32, top);
  };
  label(48, "Formula for integration, integrate for variable X");
  label(72, kLowCaption);
  label(96, kHighCaption);
  label(120, kStepsCaption);

  inFn_ = new QComboBox(this);
  inFn_->setObjectName("IN_FN");
  inFn_->setEditable(true);
  inFn_->setEditText("X*Sin(X)+2/X");
  inFn_->setGeometry(312, 40, 185, inFn_->sizeHint().height());
  auto edit = [this](const char* name, int top, const char* text) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setGeometry(312, top, 121, e->sizeHint().height());
    return e;
  };
  inLow_ = edit("IN_LOW", 64, "5");
  inHigh_ = edit("IN_HIGH", 88, "10");
  inSteps_ = edit("IN_STEPS", 112, "1000");
  compute_ = new QPushButton(tr("Compute"), this);
  compute_->setGeometry(312, 144, 121, 25);
  GuardedConnect(compute_, &QPushButton::clicked, this, &IntegralPage::Compute);
}

namespace {

// The page's message for a box whose text is not a valid value: "Chybná vstupná hodnota"
// followed by the box's caption.
std::string BadInputIn(const char* box) { return std::string(SIntegralBadInput) + " : " + box; }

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
      message = Format(SIntegralResult, *r);
      // printf writes ".", the message shows the system's decimal separator.
      for (char& c : message)
        if (c == '.') c = fs.DecimalSeparator;
    } catch (const std::exception&) {
      message = SIntegralBadInput;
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
