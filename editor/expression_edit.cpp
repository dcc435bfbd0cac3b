// SPDX-License-Identifier: MIT
#include "editor/expression_edit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QToolTip>
#include <exception>

#include "catalogue/catalogue.h"
#include "conditions/history_combo.h"
#include "editor/expression_highlighter.h"
#include "ui/qt_text.h"

namespace quor {
namespace {

// Edits an expression on one line, compiling it at each change and showing its value at the right
// end. A text change runs through TextChanged and Recompile, which marks the error in the
// highlighter, to UpdatePreview, whose result paintEvent draws. A new model or new variables first
// refill the completion list and the highlighter's names, then recompile. Two completers share the
// editor: one replaces the word before the cursor, the other the whole text with a saved
// condition.
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The text a preview shows for a value.
QString PreviewText(const Variant& value) {
  // Null gets a word of its own, while an empty value gives an empty text, for which paintEvent
  // draws nothing.
  if (value.IsNull()) return QStringLiteral("Null");
  if (value.IsEmpty()) return QString();
  if (value.Type() == VarType::Logical)
    return value.AsLogical() ? ExpressionEdit::tr("True") : ExpressionEdit::tr("False");
  // The conversion may throw; its message then stands in for the value, so no exception passes
  // into Qt's event handling.
  try {
    return ToQString(value.AsText());
  } catch (const std::exception& e) {
    return ToQString(e.what());
  }
}

}  // namespace

ExpressionEdit::ExpressionEdit(QWidget* parent)
    : QPlainTextEdit(parent),
      highlighter_(new ExpressionHighlighter(document())),
      completer_(new QCompleter(this)),
      completions_(new QStandardItemModel(this)),
      historyCompleter_(new QCompleter(this)),
      historyItems_(new QStandardItemModel(this)) {
  // One line: no wrapping, no scroll bars, Enter accepts instead of breaking the line.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves to the next control instead of typing a tab character into the expression.
  setTabChangesFocus(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  document()->setDocumentMargin(2);
  setPlaceholderText(tr("Expression"));

  completer_->setModel(completions_);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  // A plain text edit has no completer support of its own, so the completer is only attached here;
  // Complete decides when its popup opens.
  completer_->setWidget(this);
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
          &ExpressionEdit::InsertCompletion);

  historyCompleter_->setModel(historyItems_);
  // The whole history is offered, whatever has been typed so far.
  historyCompleter_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  historyCompleter_->setWidget(this);
  connect(historyCompleter_, qOverload<const QString&>(&QCompleter::activated), this,
          &ExpressionEdit::setText);

  connect(this, &QPlainTextEdit::textChanged, this, &ExpressionEdit::TextChanged);
  // Needs the item model and the highlighter, both made in the initialiser list. Functions can
  // thus be completed before a model is set.
  FillCompletions();
}

ExpressionEdit::~ExpressionEdit() = default;

QString ExpressionEdit::text() const { return toPlainText(); }

// Line breaks become spaces to keep the text on one line. An equal text returns early, leaving
// cursor and undo history alone; otherwise setPlainText fires textChanged, so recompiling and
// textEdited follow from here too.
void ExpressionEdit::setText(const QString& text) {
  QString line = text;
  line.replace('\n', ' ');
  if (line == toPlainText()) return;
  setPlainText(line);
  moveCursor(QTextCursor::End);
}

void ExpressionEdit::setModel(QAbstractItemModel* model) {
  // The old model's connections go first, or its signals would go on refreshing an editor that now
  // reads another model.
  for (const auto& c : modelConnections_) disconnect(c);
  modelConnections_.clear();
  model_ = model;
  if (model) {
    // A change of columns can alter both the names offered and what the text compiles to, so both
    // steps are needed.
    auto refresh = [this] {
      FillCompletions();
      Recompile();
    };
    modelConnections_ << connect(model, &QAbstractItemModel::headerDataChanged, this, refresh)
                      << connect(model, &QAbstractItemModel::modelReset, this, refresh)
                      << connect(model, &QAbstractItemModel::columnsInserted, this, refresh)
                      << connect(model, &QAbstractItemModel::columnsRemoved, this, refresh)
                      << connect(model, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex& from, const QModelIndex& to) {
                                   // Changed values leave the compiled expression valid, so only
                                   // the preview is renewed, and only if the current row is in the
                                   // range: rows 3 to 5 matter to row 4, not to row 6.
                                   if (from.row() <= currentRow_ && currentRow_ <= to.row())
                                     UpdatePreview();
                                 });
  }
  // Runs for a null model too, which takes the old field names out of the completions.
  FillCompletions();
  Recompile();
}

// The row may lie outside the model, since UpdatePreview checks it. No recompiling is needed: the
// row is given only at evaluation.
void ExpressionEdit::setCurrentRow(int row) {
  if (row == currentRow_) return;
  currentRow_ = row;
  UpdatePreview();
  emit currentRowChanged(row);
}

void ExpressionEdit::setVariables(const QVariantMap& variables) {
  if (variables == variables_) return;
  variables_ = variables;
  FillCompletions();
  Recompile();
  emit variablesChanged(variables);
}

// Only the drawing is switched; the preview is still computed and previewChanged still emitted.
void ExpressionEdit::setPreviewVisible(bool visible) {
  if (visible == previewVisible_) return;
  previewVisible_ = visible;
  viewport()->update();
  emit previewVisibleChanged(visible);
}

TQuorHistoryCombo* ExpressionEdit::historyCombo() const { return history_; }

void ExpressionEdit::setHistoryCombo(TQuorHistoryCombo* combo) { history_ = combo; }

QStringList ExpressionEdit::historyEntries() const {
  QStringList entries;
  if (!history_) return entries;
  for (int i = 0; i < history_->count(); ++i)
    entries << ToQString(history_->ExpressionOf(i));
  return entries;
}

// The list is read from the combo anew at each opening, so it shows the conditions saved by then.
// Without a combo or entries no popup opens.
void ExpressionEdit::showHistory() {
  historyItems_->clear();
  if (!history_) return;
  for (int i = 0; i < history_->count(); ++i) {
    auto* item = new QStandardItem(ToQString(history_->ExpressionOf(i)));
    item->setToolTip(ToQString(history_->CaptionOf(i)));
    item->setEditable(false);
    historyItems_->appendRow(item);
  }
  if (historyItems_->rowCount() == 0) return;
  historyCompleter_->setCompletionPrefix(QString());
  QRect r = cursorRect();
  // The popup is as wide as the editor but at least 200 pixels: an editor of 150 gets 200, one of
  // 350 gets 350. It starts at the left edge, as the choice replaces the whole text.
  r.setWidth(std::max(width(), 200));
  r.moveLeft(0);
  historyCompleter_->complete(r);
}

int ExpressionEdit::errorStart() const { return highlighter_->errorStart(); }

int ExpressionEdit::errorLength() const { return highlighter_->errorLength(); }

QStringList ExpressionEdit::FieldNames() const {
  QStringList names;
  if (!model_) return names;
  for (int c = 0; c < model_->columnCount(); ++c)
    names << model_->headerData(c, Qt::Horizontal).toString();
  return names;
}

void ExpressionEdit::FillCompletions() {
  completions_->clear();
  // Functions with their call template and description, then fields, then variables.
  for (int row = 1; row <= FunctionCount(); ++row) {
    // Function indexes count from 1, so the last one is FunctionCount() itself.
    TDefFun f;
    GetFunctionByIndex(row, f);
    // The test for an empty name must come before its first character is read. Operators and names
    // starting with a symbol are left out, as WordBeforeCursor could not find them as a prefix.
    if (f.Name.empty() || f.Group == fnOperators || !IsNameChar(ToQString(f.Name)[0])) continue;
    auto* item = new QStandardItem(ToQString(f.Name));
    item->setToolTip(ToQString(FunctionCallTemplate(row)) + '\n' + ToQString(f.Description));
    item->setEditable(false);
    completions_->appendRow(item);
  }
  const QStringList fields = FieldNames();
  for (const QString& name : fields) {
    auto* item = new QStandardItem(name);
    item->setToolTip(tr("Field"));
    item->setEditable(false);
    completions_->appendRow(item);
  }
  for (auto it = variables_.cbegin(); it != variables_.cend(); ++it) {
    auto* item = new QStandardItem(it.key());
    item->setToolTip(tr("Variable"));
    item->setEditable(false);
    completions_->appendRow(item);
  }
  // The highlighter gets the same names, so colouring and completion agree on fields and
  // variables.
  highlighter_->setNames(fields, variables_.keys());
}

void ExpressionEdit::setAllowFileFunctions(bool allow) {
  if (allow == expression_.AllowFileFunctions()) return;
  expression_.SetAllowFileFunctions(allow);
  // A program compiled before may call them: it is dropped before the text compiles anew.
  expression_.Clear();
  Recompile();
  emit allowFileFunctionsChanged(allow);
}

void ExpressionEdit::TextChanged() {
  // Compiling comes first, so that a slot on textEdited already finds the error and preview of the
  // new text.
  Recompile();
  emit textEdited(text());
}

void ExpressionEdit::Recompile() {
  ExpressionError error;
  // Kept to emit errorChanged only when the message differs, not at each keystroke within the same
  // error.
  const QString before = error_.message;
  if (expression_.Compile(text(), model_, Qt::DisplayRole, Qt::EditRole, variables_, error)) {
    error_ = ExpressionError();
    highlighter_->setError(0, 0);
  } else {
    error_ = error;
    // The token in error; at the end of the text (no token), its last character.
    const int length = text().size();
    // Error places count from 1, the highlighter's from 0: start 5 with length 3 marks characters
    // 4 to 6. Without a start, the position is used.
    int start = error.start > 0 ? error.start - 1 : error.position - 1;
    int span = error.length;
    if (span <= 0 || start >= length) {
      // In a text of 7 characters, position 8 without a token gives start 7, which is clamped to 6
      // and marked with span 1. An empty text gives start 0 and span 0; the inner max keeps the
      // upper bound from falling below the lower, as std::clamp requires.
      start = std::clamp(start, 0, std::max(length - 1, 0));
      span = length > 0 ? 1 : 0;
    }
    highlighter_->setError(start, span);
  }
  if (error_.message != before) emit errorChanged(error_.message);
  UpdatePreview();
}

void ExpressionEdit::UpdatePreview() {
  QString preview;
  // A value for the current row needs a text without error and a row within the model. A failed
  // evaluation shows its message in place of the value.
  if (error_.message.isEmpty() && !expression_.Empty() && model_ && currentRow_ >= 0 &&
      currentRow_ < model_->rowCount()) {
    Variant value;
    QString failure;
    preview = expression_.Evaluate(currentRow_, QModelIndex(), value, failure)
                  ? PreviewText(value)
                  : failure;
  } else if (error_.message.isEmpty() && !expression_.Empty() && expression_.Columns().empty()) {
    // An expression that reads no field has its value without a row.
    Variant value;
    QString failure;
    preview = expression_.Evaluate(0, QModelIndex(), value, failure) ? PreviewText(value)
                                                                    : failure;
  }
  // An unchanged preview causes neither a repaint nor a signal.
  if (preview == preview_) return;
  preview_ = preview;
  viewport()->update();
  emit previewChanged(preview_);
}

QString ExpressionEdit::WordBeforeCursor(int& start) const {
  const QString line = text();
  const int cursor = textCursor().position();
  // Walks back over name characters; what follows the cursor is not looked at. In "Sum(pri" with
  // the cursor at 7, it stops after the bracket with start 4 and returns "pri".
  start = cursor;
  while (start > 0 && IsNameChar(line[start - 1])) --start;
  return line.mid(start, cursor - start);
}

void ExpressionEdit::Complete() {
  int start;
  const QString prefix = WordBeforeCursor(start);
  // A word starting with a digit is a number being typed, so names are not offered for it.
  if (prefix.isEmpty() || prefix[0].isDigit()) {
    completer_->popup()->hide();
    return;
  }
  // The prefix must be set before counting, since completionCount() counts the matches for it.
  completer_->setCompletionPrefix(prefix);
  if (completer_->completionCount() == 0) {
    completer_->popup()->hide();
    return;
  }
  QRect r = cursorRect();
  // Room for the widest name, the scroll bar and 8 pixels more, as the popup takes its width from
  // this rectangle.
  r.setWidth(completer_->popup()->sizeHintForColumn(0) +
             completer_->popup()->verticalScrollBar()->sizeHint().width() + 8);
  completer_->complete(r);
}

void ExpressionEdit::InsertCompletion(const QString& name) {
  int start;
  // The start is found afresh, because more letters may have been typed since the popup opened.
  WordBeforeCursor(start);
  QTextCursor cursor = textCursor();
  cursor.setPosition(start);
  // Only the copy has moved, so textCursor() still gives the typing position. The typed part is
  // now selected and insertText replaces it: "pri" becomes "Price", in the spelling of the list.
  cursor.setPosition(textCursor().position(), QTextCursor::KeepAnchor);
  cursor.insertText(name);
  setTextCursor(cursor);
}

void ExpressionEdit::keyPressEvent(QKeyEvent* event) {
  const bool popupOpen = completer_->popup()->isVisible() ||
                         historyCompleter_->popup()->isVisible();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (popupOpen) {
        event->ignore();  // the completer takes it
      } else {
        // Enter returns without reaching the base class, which would break the line.
        emit accepted();
      }
      return;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // An ignored key goes back to the open completer, which then closes its popup or takes the
      // choice; without a popup the base class handles the key.
      if (popupOpen) {
        event->ignore();
        return;
      }
      break;
    case Qt::Key_Down:
      // Down has no line to move to here, so it opens the history; with a popup open it is not
      // taken for that.
      if (!popupOpen) {
        showHistory();
        return;
      }
      break;
    case Qt::Key_Space:
      if (event->modifiers() & Qt::ControlModifier) {
        Complete();
        return;
      }
      break;
    default:
      break;
  }
  // The base class changes the text first, so that Complete reads the word including the new
  // letter.
  QPlainTextEdit::keyPressEvent(event);
  // Letters of a name, and Backspace within one, offer the names that begin so.
  const QString typed = event->text();
  // Keys without text, such as the arrows, leave the popup as it is. Other characters, such as a
  // bracket, end the name and close it.
  if (!typed.isEmpty() && (IsNameChar(typed[0]) || event->key() == Qt::Key_Backspace))
    Complete();
  else if (!typed.isEmpty())
    completer_->popup()->hide();
}

bool ExpressionEdit::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int length = highlighter_->errorLength();
    if (length > 0) {
      // cursorForPosition expects viewport coordinates, while the help event gives global ones.
      const QPoint at = viewport()->mapFromGlobal(help->globalPos());
      const int position = cursorForPosition(at).position();
      const int start = highlighter_->errorStart();
      // The cursor position is between characters: either side of one in error counts.
      if (position >= start && position <= start + length) {
        QToolTip::showText(help->globalPos(), error_.message, this);
        return true;
      }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QPlainTextEdit::event(event);
}

void ExpressionEdit::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!previewVisible_ || preview_.isEmpty()) return;
  // The value at the right end, grey, where it does not cover the text.
  QPainter painter(viewport());
  const QString shown = QStringLiteral("= ") + preview_;
  const QFontMetrics metrics(font());
  // The rectangle at the start of the last block plus the width of its text gives the text's right
  // end, in viewport coordinates and so shifted along when the line is scrolled.
  const int textEnd = cursorRect(QTextCursor(document()->lastBlock())).right() +
                      metrics.horizontalAdvance(document()->lastBlock().text());
  QRect area = viewport()->rect().adjusted(0, 0, -4, 0);
  // The preview gets at most half the width; a longer one ends in an ellipsis.
  const QString elided = metrics.elidedText(shown, Qt::ElideRight, area.width() / 2);
  // At least 8 pixels must stay free: with the right edge at 300 and a preview 60 wide, it is
  // drawn only while the text ends before 232.
  if (area.right() - metrics.horizontalAdvance(elided) <= textEnd + 8) return;
  painter.setPen(QColor(128, 128, 128));
  painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, elided);
}

void ExpressionEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  const QStringList entries = historyEntries();
  if (!entries.isEmpty()) {
    menu->addSeparator();
    QMenu* history = menu->addMenu(tr("History"));
    for (const QString& entry : entries)
      history->addAction(entry, this, [this, entry] { setText(entry); });
  }
  // exec returns once the menu has closed, so it can be deleted right after; the history submenu
  // belongs to it and goes with it.
  menu->exec(event->globalPos());
  delete menu;
}

QSize ExpressionEdit::sizeHint() const {
  const QFontMetrics metrics(font());
  // One line of text plus the document margin and the frame, each above and below, and 2 pixels
  // more: 14 + 4 + 2 + 2 = 22 for a font height of 14, a margin of 2 and a frame of 1. The fixed
  // vertical policy holds a layout to this height.
  const int height = metrics.height() + 2 * static_cast<int>(document()->documentMargin()) +
                     2 * frameWidth() + 2;
  return QSize(metrics.horizontalAdvance(QLatin1Char('x')) * 40, height);
}

QSize ExpressionEdit::minimumSizeHint() const {
  // The width may shrink to twice the height, such as 44 for 22, but the height stays that of a
  // full line.
  return QSize(sizeHint().height() * 2, sizeHint().height());
}

}  // namespace quor
