#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quor {
class TQuor;
}

namespace quor::demo {

// The page "Integral": a formula in X integrated numerically between two bounds.
class IntegralPage : public QWidget {
  Q_OBJECT
 public:
  IntegralPage(TQuor* quor, QWidget* parent = nullptr);

  QComboBox* Formula() const { return inFn_; }
  QLineEdit* Low() const { return inLow_; }
  QLineEdit* High() const { return inHigh_; }
  QLineEdit* Steps() const { return inSteps_; }
  QPushButton* ComputeButton() const { return compute_; }

  // The "Compute" click: shows the result, or the Slovak message of a bad input.
  void Compute();

 private:
  TQuor* quor_;
  QComboBox* inFn_;
  QLineEdit* inLow_;
  QLineEdit* inHigh_;
  QLineEdit* inSteps_;
  QPushButton* compute_;
};

}  // namespace quor::demo
