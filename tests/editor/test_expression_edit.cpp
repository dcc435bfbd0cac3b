// SPDX-License-Identifier: MIT
// ExpressionEdit as a user meets it: the error marked where the compiler stopped, names
// completed with their templates, the value on the current row, the history offered.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include "catalogue/catalogue.h"
#include "conditions/history_combo.h"
#include "editor/expression_edit.h"
#include "editor/expression_highlighter.h"
#include "ui/qt_text.h"

// Drives a shown ExpressionEdit with keys, tooltip events and model changes, and checks what
// reaches the user: formats, popups, previews and signals. Each test gets a fresh edit bound to a
// two-row model, whose column headers Name and Size are the fields that expressions refer to. Text
// set or typed into the edit is compiled against those fields, and the tests then read the outcome
// back from the edit, its highlighter or its completers. The QString printer makes failed
// comparisons readable, and it sits in the global namespace because gtest finds it by
// argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace quor {
namespace {

class ExpressionEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_.setHorizontalHeaderLabels({"Name", "Size"});
    for (const auto& [name, size] : {std::pair{"Ceres", 10}, {"Pallas", 5}}) {
      auto* number = new QStandardItem;
      // Stored as an int, so Size takes part in arithmetic such as Size*2.
      number->setData(size, Qt::EditRole);
      model_.appendRow({new QStandardItem(name), number});
    }
    edit_.setModel(&model_);
    edit_.resize(300, edit_.sizeHint().height());
    edit_.show();
    // A fatal failure here makes gtest skip the test body, so no test runs against a window that
    // never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit_));
  }

  // The character formats the highlighter gave, as (start, length, format) ranges.
  QList<QTextLayout::FormatRange> Formats() const {
    // These are the layout's additional formats, where QSyntaxHighlighter puts its results; the
    // document's own character formats don't contain them. Only the first block is read, so the
    // expressions must stay on one line.
    return edit_.document()->firstBlock().layout()->formats();
  }
  // Ranges are half-open: start 0 and length 4 cover positions 0 to 3.
  bool Underlined(int position) const {
    for (const auto& r : Formats())
      if (r.start <= position && position < r.start + r.length &&
          r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
        return true;
    return false;
  }
  // An invalid colour means that no range covers the position.
  QColor Colour(int position) const {
    for (const auto& r : Formats())
      if (r.start <= position && position < r.start + r.length)
        return r.format.foreground().color();
    return QColor();
  }
  // Types keys into the edit as the user does.
  void TypeKeys(const QString& keys) {
    edit_.setFocus();
    QTest::keyClicks(&edit_, keys);
  }
  // The tooltip over the character at `position`.
  QString TooltipAt(int position) {
    QTextCursor cursor(edit_.document());
    cursor.setPosition(position);
    const QRect r = edit_.cursorRect(cursor);
    // The cursor rectangle is a thin bar at the left edge of the character, so a small step right
    // lands on the character itself.
    const QPoint local = r.center() + QPoint(2, 0);
    // The rectangle is in viewport coordinates, while the event goes to the edit, hence the two
    // mappings.
    QHelpEvent help(QEvent::ToolTip, edit_.viewport()->mapTo(&edit_, local),
                    edit_.viewport()->mapToGlobal(local));
    QApplication::sendEvent(&edit_, &help);
    // A QEvent starts out accepted, so acceptance alone doesn't prove that a tooltip was shown.
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // Declared before the edit, so the model is destroyed after the edit that uses it.
  QStandardItemModel model_;
  ExpressionEdit edit_;
};

TEST_F(ExpressionEditTest, TheCompileErrorIsUnderlinedWithItsMessageAsTooltip) {
  QSignalSpy errors(&edit_, &ExpressionEdit::errorChanged);
  // The position in a message counts from 1, while start counts from 0. In "Between(Size,5,)" the
  // closing parenthesis is character 16, so start is 15.
  const struct {
    const char* text;
    const char* message;
    int start, length;
  } cases[] = {
      {"Sise>4", "Error in position 4  : Unknown identifier \"Sise\"", 0, 4},
      {"Between(Size,5,)", "Error in position 16  : Missing operand.", 15, 1},
      // At the end of the text there is no token: its last character is marked.
      {"Size>", "Error in position 6  : Missing operand.", 4, 1},
  };
  for (const auto& c : cases) {
    edit_.setText(c.text);
    EXPECT_EQ(edit_.errorMessage(), c.message) << c.text;
    EXPECT_EQ(edit_.errorStart(), c.start) << c.text;
    EXPECT_EQ(edit_.errorLength(), c.length) << c.text;
    // Checks the characters outside the range too, so a mark that spreads too far also fails.
    for (int i = 0; i < edit_.text().size(); ++i)
      EXPECT_EQ(Underlined(i), i >= c.start && i < c.start + c.length) << c.text << " at " << i;
    EXPECT_EQ(TooltipAt(c.start), c.message) << c.text;
  }
  // One signal for each of the three texts, with none for a cleared state in between.
  EXPECT_EQ(errors.count(), 3);

  edit_.setText("Size>4");
  EXPECT_EQ(edit_.errorMessage(), "");
  EXPECT_EQ(edit_.errorLength(), 0);
  for (int i = 0; i < edit_.text().size(); ++i) EXPECT_FALSE(Underlined(i)) << i;
  EXPECT_EQ(TooltipAt(0), "");
}

TEST_F(ExpressionEditTest, NamesAreColouredByWhatTheyAre) {
  edit_.setText("UpperCase(Name)+'x' and 12");
  const ExpressionHighlighter& h = *edit_.highlighter();
  EXPECT_EQ(Colour(0), h.formatOf(ExpressionHighlighter::Function).foreground().color());
  EXPECT_EQ(Colour(10), h.formatOf(ExpressionHighlighter::Field).foreground().color());
  EXPECT_EQ(Colour(16), h.formatOf(ExpressionHighlighter::Text).foreground().color());
  EXPECT_EQ(Colour(20), h.formatOf(ExpressionHighlighter::Word).foreground().color());
  EXPECT_EQ(Colour(24), h.formatOf(ExpressionHighlighter::Number).foreground().color());
}

TEST_F(ExpressionEditTest, FunctionsFieldsAndVariablesAreCompleted) {
  edit_.setVariables({{"Limit", 4}});
  // Only the name being typed is the prefix: "Upp", without "Size>".
  TypeKeys("Size>Upp");
  QCompleter* completer = edit_.completer();
  ASSERT_TRUE(completer->popup()->isVisible());
  EXPECT_EQ(completer->completionPrefix(), "Upp");
  EXPECT_EQ(completer->currentCompletion(), "UpperCase");

  // A function's tooltip: its call template and its description.
  TDefFun upper;
  GetFunctionByName("UpperCase", upper);
  const int row = FunctionRowOfCode(upper.Code);
  EXPECT_EQ(completer->currentIndex().data(Qt::ToolTipRole).toString(),
            ToQString(FunctionCallTemplate(row)) + "\n" + ToQString(upper.Description));

  completer->popup()->setCurrentIndex(completer->currentIndex());
  // The key goes to the popup; accepting replaces the prefix and leaves "Size>" in place.
  QTest::keyClick(completer->popup(), Qt::Key_Return);
  EXPECT_EQ(edit_.text(), "Size>UpperCase");

  const struct {
    const char* typed;
    QStringList offered;
  } cases[] = {
      {"si", {"Sign", "Sin", "SinH", "Size"}},  // functions first, then fields
      {"Lim", {"Limit"}},
  };
  for (const auto& c : cases) {
    edit_.setText("");
    TypeKeys(c.typed);
    QStringList offered;
    // The completion model holds just the matches for the current prefix.
    for (int i = 0; i < completer->completionModel()->rowCount(); ++i)
      offered << completer->completionModel()->index(i, 0).data().toString();
    EXPECT_EQ(offered, c.offered) << c.typed;
  }
  QTest::keyClick(completer->popup(), Qt::Key_Escape);
}

TEST_F(ExpressionEditTest, ThePreviewShowsTheValueOnTheCurrentRow) {
  QSignalSpy previews(&edit_, &ExpressionEdit::previewChanged);
  edit_.setText("Name+':'+Size*2");
  EXPECT_EQ(edit_.preview(), "");  // no current row yet
  edit_.setCurrentRow(1);
  EXPECT_EQ(edit_.preview(), "Pallas:10");
  edit_.setCurrentRow(0);
  EXPECT_EQ(edit_.preview(), "Ceres:20");
  // Neither the text nor the row changes here; the data change alone must refresh the preview,
  // from 10*2 to 7*2.
  model_.setData(model_.index(0, 1), 7, Qt::EditRole);
  EXPECT_EQ(edit_.preview(), "Ceres:14");
  // This compiles and fails only when run, so the preview carries the run-time message.
  edit_.setText("Size/0");
  EXPECT_EQ(edit_.preview(), "Floating point division by zero");
  edit_.setText("Size/");  // no value while the text does not compile
  EXPECT_EQ(edit_.preview(), "");
  // The five changes are Pallas:10, Ceres:20, Ceres:14, the division message and the return to
  // empty. Setting the first text counts for nothing, as the preview was already empty.
  EXPECT_EQ(previews.count(), 5);
}

TEST_F(ExpressionEditTest, TheHistoryEntriesAreOffered) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Declared after the directory, so it is destroyed before the directory and its file are
  // removed.
  TQuorHistoryCombo history;
  history.SetFileName(FromQString(dir.filePath("history.txt")));
  history.AddHistoryItem("Size>4", "Big ones");
  history.AddHistoryItem("Name='Ceres'", "Ceres");
  edit_.setHistoryCombo(&history);
  EXPECT_EQ(edit_.historyEntries(), QStringList({"Size>4", "Name='Ceres'"}));

  edit_.setFocus();
  // With the edit still empty, Down opens the history popup.
  QTest::keyClick(&edit_, Qt::Key_Down);
  QAbstractItemView* popup = edit_.historyCompleter()->popup();
  ASSERT_TRUE(popup->isVisible());
  ASSERT_EQ(popup->model()->rowCount(), 2);
  // The description given with the entry serves as its tooltip.
  EXPECT_EQ(popup->model()->index(1, 0).data(Qt::ToolTipRole).toString(), "Ceres");
  popup->setCurrentIndex(popup->model()->index(1, 0));
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_EQ(edit_.text(), "Name='Ceres'");
}

TEST_F(ExpressionEditTest, EnterAcceptsWithoutBreakingTheLine) {
  QSignalSpy accepted(&edit_, &ExpressionEdit::accepted);
  TypeKeys("Size>4");
  QTest::keyClick(&edit_, Qt::Key_Return);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(edit_.text(), "Size>4");
}

}  // namespace
}  // namespace quor
