// SPDX-License-Identifier: MIT
#include "demo/progress_run.h"

#include <QCoreApplication>

namespace quor::demo {

ProgressRun::ProgressRun(QWidget* window, const QString& text, const QString& name,
                         int maximum, int delayMs)
    : dialog_(text, QCoreApplication::translate("quor::demo::ProgressRun", "Cancel"), 0,
              maximum, window) {
  dialog_.setObjectName(name);
  dialog_.setWindowModality(Qt::WindowModal);
  dialog_.setMinimumDuration(delayMs);
  // The last report may reach the maximum; the dialog stays until the run is over.
  dialog_.setAutoReset(false);
  dialog_.setValue(0);  // starts the delay
}

bool ProgressRun::Report(int value) {
  dialog_.setValue(value);
  if (OnReport) OnReport(dialog_);
  // Until the dialog is up, nothing stands between the user and the window: clicks and
  // keys wait for the end of the run. Once it is up, its modality holds them off.
  QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents
                                                      : QEventLoop::ExcludeUserInputEvents);
  if (dialog_.wasCanceled()) cancelled_ = true;
  return Cancelled();
}

}  // namespace quor::demo
