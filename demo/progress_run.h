// SPDX-License-Identifier: MIT
#pragma once

// A long computation of the window under a progress dialog. The dialog is window modal and
// appears once the computation has run for its delay. The computation reports its
// position now and then; each report lets the dialog show, repaint and take the click on
// Cancel, which raises a flag that the computation reads between two of its steps
// (TQuor::SetCancelFlag takes the flag as it is).

#include <QProgressDialog>
#include <atomic>
#include <functional>

namespace quor::demo {

// The usual delay: a computation over the table that ends sooner shows no dialog.
inline constexpr int kProgressDelayMs = 500;

class ProgressRun {
 public:
  // A `maximum` of 0 shows a busy bar, for a computation that cannot tell how far it is.
  ProgressRun(QWidget* window, const QString& text, const QString& name, int maximum,
              int delayMs);
  ProgressRun(const ProgressRun&) = delete;
  ProgressRun& operator=(const ProgressRun&) = delete;

  QProgressDialog& Dialog() { return dialog_; }
  const std::atomic<bool>* CancelFlag() const { return &cancelled_; }
  bool Cancelled() const { return cancelled_.load(); }

  // Moves the bar to `value` and lets the window's events run; true once the user has
  // cancelled.
  bool Report(int value);

  // Runs at every report, before the events (tests and screenshots watch the dialog).
  std::function<void(QProgressDialog&)> OnReport;

 private:
  QProgressDialog dialog_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace quor::demo
