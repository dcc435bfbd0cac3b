#pragma once

// Small builders for the main window's pages: every control is placed at a fixed pixel
// position, as the window was designed.

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QComboBox;
class QWidget;

namespace quor::demo {

QGroupBox* Group(QWidget* parent, const QString& title, int left, int top, int width,
                 int height, bool silver = true);
// A word-wrapped text at a position.
QLabel* Text(QWidget* parent, const QString& text, int left, int top, int width, int height,
             bool centred = false);
QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height);
QComboBox* EditCombo(QWidget* parent, const char* name, int left, int top, int width,
                     const QStringList& items);
// A titled group of radio buttons in `columns` columns; the first item chosen.
QButtonGroup* RadioGroup(QWidget* parent, const QString& title, int left, int top, int width,
                         int height, int columns, const QStringList& items);

}  // namespace quor::demo
