// SPDX-License-Identifier: MIT
// The model tests run inside a Qt application object: the SQL driver is a plugin.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
