#include "demo/integral_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "demo/guarded_connect.h"
#include "engine/quor.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"
#include "rtl/platform.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "ui/qt_text.h"

namespace quor::demo {

IntegralPage::IntegralPage(TQuor* quor, QWidget* parent) : QWidget(parent), quor_(quor) {
  auto label = [this](int top, const char* text) {
    auto* l = new QLabel(text, this);
    l->adjustSize();
    l->move(32, top);
  };
  label(48, "Formula for integration, integrate for variable X");
  label(72, "Down level");
  label(96, "Up level");
  label(120, "Number of steps");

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
  compute_ = new QPushButton("Compute", this);
  compute_->setGeometry(312, 144, 121, 25);
  GuardedConnect(compute_, &QPushButton::clicked, this, &IntegralPage::Compute);
}

void IntegralPage::Compute() {
  std::string message;
  try {
    const FormatSettings& fs = Settings();
    int steps = StrToInt(FromQString(inSteps_->text()));
    double low = static_cast<double>(StrToFloat(FromQString(inLow_->text()), fs));
    double high = static_cast<double>(StrToFloat(FromQString(inHigh_->text()), fs));
    double r = quor_->Integral(FromQString(inFn_->currentText()), "X", low, high, steps);
    message = Format(SIntegralResult, r);
    // printf writes ".", the message shows the system's decimal separator.
    for (char& c : message)
      if (c == '.') c = fs.DecimalSeparator;
  } catch (const std::exception&) {
    message = SIntegralBadInput;
  }
  Platform().ShowMessage(message);
}

}  // namespace quor::demo
