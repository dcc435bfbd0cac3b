// SPDX-License-Identifier: MIT
// The demonstration's tests run its window offscreen (QT_QPA_PLATFORM=offscreen) inside the
// application object of the program, whose handler shows the errors that escape an event.
// The history store and the HTML page go to a temporary folder, never next to the program.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "demo/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  quor::demo::QuorApplication app(argc, argv);
  QTemporaryDir data;
  if (!data.isValid()) return 1;
  qputenv("QUOR_DEMO_DATA_DIR", data.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
