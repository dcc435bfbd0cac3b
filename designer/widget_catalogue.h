// SPDX-License-Identifier: MIT
#pragma once

// The widgets the Designer plugin offers, one row each: what Designer shows and how a
// widget is made.

#include <QString>
#include <vector>

class QWidget;

namespace quor::designer {

struct WidgetEntry {
  const char* className;  // as .ui files and uic name it
  const char* header;     // the installed header generated code includes, as <quor/...>
  const char* toolTip;
  bool container;
  QWidget* (*create)(QWidget* parent);
};

const std::vector<WidgetEntry>& WidgetCatalogue();

}  // namespace quor::designer
