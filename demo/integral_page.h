// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QProgressDialog;
class QPushButton;

namespace quor {
class TQuor;
}

namespace quor::demo {

// The page "Integral": a formula in X integrated numerically between two bounds.
class IntegralPage : public QWidget {
  Q_OBJECT
 public:
  // Samples computed between two looks at the progress dialog.
  static constexpr int kSliceSamples = 1 << 16;

  IntegralPage(TQuor* quor, QWidget* parent = nullptr);

  QComboBox* Formula() const { return inFn_; }
  QLineEdit* Low() const { return inLow_; }
  QLineEdit* High() const { return inHigh_; }
  QLineEdit* Steps() const { return inSteps_; }
  QPushButton* ComputeButton() const { return compute_; }

  // The "Compute" click: shows the result, or the Slovak message of a bad input, which
  // names the box for a bound or a step count that is not a number (or not a whole
  // number of steps from 1 to 2147483647). A sum of more than one slice of samples shows
  // a progress dialog whose Cancel stops it; a cancelled sum shows nothing.
  void Compute();

  // Raised after each slice while the progress dialog is up (screenshots use it).
  std::function<void(QProgressDialog&)> OnProgressShown;

 private:
  // The sum for the page's formula; none when the user cancelled it.
  std::optional<double> Integrate(double low, double high, int32_t steps);

  TQuor* quor_;
  QComboBox* inFn_;
  QLineEdit* inLow_;
  QLineEdit* inHigh_;
  QLineEdit* inSteps_;
  QPushButton* compute_;
};

}  // namespace quor::demo
