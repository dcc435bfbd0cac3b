// SPDX-License-Identifier: MIT
#pragma once

// Small builders for the main window's pages: every control is placed at a fixed pixel
// position, as the window was designed.

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QComboBox;
class QWidget;

namespace quor::demo {

// The face the window and the about box were designed for: a sans serif with characters
// 11 pixels high. Our sans serif is wider than the designed one, so it is set
// semi-condensed (the narrower face where one is installed, else scaled by the font
// engine), which gives the texts the room the design's fixed boxes leave them.
QFont DesignFont();
// The title face: Arial bold with characters 48 pixels high, narrowed as DesignFont.
QFont TitleFont();

// A panel of full height along the page's left edge (the page's other controls keep their
// fixed places), and a panel filling the page right of `left`.
void DockLeft(QWidget* page, QWidget* panel, int width);
void FillRightOf(QWidget* page, QWidget* panel, int left);

QGroupBox* Group(QWidget* parent, const QString& title, int left, int top, int width,
                 int height, bool silver = true);
// A word-wrapped text at a position.
QLabel* Text(QWidget* parent, const QString& text, int left, int top, int width, int height,
             bool centred = false);
QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height);
QComboBox* EditCombo(QWidget* parent, const char* name, int left, int top, int width,
                     const QStringList& items);
// Enter (or Return) in the box's text runs `action` once, as a click of the box's button
// would; the key goes no further. An error of the action is shown by the application's
// handler.
void ActOnEnter(QComboBox* box, std::function<void()> action);

// A titled group of radio buttons in `columns` columns; the first item chosen.
QButtonGroup* RadioGroup(QWidget* parent, const QString& title, int left, int top, int width,
                         int height, int columns, const QStringList& items);

}  // namespace quor::demo
