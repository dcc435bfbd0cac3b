// SPDX-License-Identifier: MIT
#pragma once

// Small builders for the main window's pages. The controls go into Qt layouts: the
// pages keep the order and proportions they were designed with and fill any window size.

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QComboBox;
class QVBoxLayout;
class QWidget;

namespace quor::demo {

// The face the window and the about box were designed for: a sans serif with characters
// 11 pixels high. Our sans serif is wider than the designed one, so it is set
// semi-condensed (the narrower face where one is installed, else scaled by the font
// engine), which gives the texts the room the design's boxes leave them.
QFont DesignFont();
// The title face: Arial bold with characters 48 pixels high, narrowed as DesignFont.
QFont TitleFont();

// Spacing between the controls of a page and around it.
constexpr int kPageMargin = 6;
constexpr int kSpacing = 4;

// A titled group whose controls go into the returned column. A "silver" group is filled
// with the button face, as the panels of the old platform were.
QGroupBox* Group(QWidget* parent, const QString& title, bool silver = true);
QVBoxLayout* GroupColumn(QGroupBox* group);
// A word-wrapped text.
QLabel* Text(QWidget* parent, const QString& text, bool centred = false);
QPushButton* Button(QWidget* parent, const QString& caption);
QComboBox* EditCombo(QWidget* parent, const char* name, const QStringList& items);
// Enter (or Return) in the box's text runs `action` once, as a click of the box's button
// would; the key goes no further. An error of the action is shown by the application's
// handler.
void ActOnEnter(QComboBox* box, std::function<void()> action);
// The same for a widget that takes keys itself, such as a line edit.
void ActOnEnterIn(QWidget* widget, std::function<void()> action);

// A titled group of radio buttons in `columns` columns; the first item chosen.
QButtonGroup* RadioGroup(QWidget* parent, const QString& title, int columns,
                         const QStringList& items);
// The group box that holds a radio group's buttons.
QGroupBox* RadioBox(QButtonGroup* group);

// A widget filled with the button face (the old platform's silver), following the palette.
void ShowAsPanel(QWidget* widget);

}  // namespace quor::demo
