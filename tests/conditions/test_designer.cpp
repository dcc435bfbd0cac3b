// SPDX-License-Identifier: MIT
// The simple condition designer: the text it builds from its rows, the lists its in-cell
// editor offers, the rows it paints as bad, and what it does around its linked TQuor.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "conditions/simple_designer.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/platform.h"

namespace quor {
namespace {

// Platform services that keep what the code under test asks for, so a test can assert on message
// boxes and cursor changes after the event. SetUp installs one per test and TearDown takes it out
// again.
class RecordingPlatform : public PlatformServices {
 public:
  // Does not call the base class: the text is kept and no box opens, which lets tests read an
  // empty list as "nothing interrupted the user".
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetScreenCursor(int cursor) override {
    cursors.push_back(cursor);
    // Passed on as well as recorded, because the failed-scan test reads the current cursor back
    // through Platform().ScreenCursor().
    PlatformServices::SetScreenCursor(cursor);
  }
  std::vector<std::string> messages;
  std::vector<int> cursors;
};

// A text field whose reads fail on one record, to break a scan part-way.
class BrokenField : public TField {
 public:
  explicit BrokenField(TComponent* owner) : TField(owner, TFieldType::ftString) {
    // The field is attached after the table is open and filled, so no stored column stands behind
    // it; its text comes from GetAsString below.
    SetFieldKind(TFieldKind::fkCalculated);
  }

 protected:
  std::string GetAsString() const override {
    // Indexes count from zero, so this is the third of the six records. A scan from the top gets
    // "v" twice before it breaks, which leaves something to undo.
    if (DataSet()->ActiveRecordIndex() == 2) throw EDatabaseError("broken record");
    return "v";
  }
};

// One designer row, its members in the order of grid columns 0 to 3, so that Fill can copy them
// straight across.
struct Row {
  const char* connective;
  const char* field;
  const char* op;
  const char* value;
};

// Gives each test a loaded designer linked to a TQuor over a small open table. Tests put text into
// cells with Fill or Type, then read the condition, the editor's list or the signals raised.
class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatformServices(&platform_);
    ds_.AddField("PLANET", TFieldType::ftInteger);
    ds_.AddField("Name", TFieldType::ftString, 17);
    ds_.AddField("Autor", TFieldType::ftString, 18);
    ds_.AddField("Notes", TFieldType::ftMemo);
    ds_.AddField("EPOCHA", TFieldType::ftDate);
    ds_.AddField("Peri", TFieldType::ftDateTime);
    ds_.AddField("Price", TFieldType::ftBCD);
    ds_.AddField("Num", TFieldType::ftAutoInc);
    ds_.AddField("Visited", TFieldType::ftBoolean);
    ds_.Open();
    struct Rec { int planet; const char* name; bool visited; };
    // PLANET 7, Iris and Ceres each occur twice, so the value-list test can tell distinct values
    // from records: six records give four names and five numbers. The counts expected in other
    // tests depend on these rows too.
    const Rec recs[] = {{1, "Ceres", true}, {7, "Iris", false}, {3, "Juno", true},
                        {8, "Iris", false}, {13, "Egeria", true}, {7, "Ceres", false}};
    int num = 1;
    for (const Rec& r : recs)
      ds_.AppendRecord({Variant::FromInteger(r.planet), Variant::FromText(r.name),
                        Variant::FromText("Piazzi"), Variant::Null(), Variant::FromDate(33000),
                        Variant::FromDate(33000.5), Variant::Null(), Variant::FromInteger(num++),
                        Variant::FromLogical(r.visited)});
    // Starts each test on record 0 whatever position the appends left behind.
    ds_.First();
    quor_ = std::make_unique<TQuor>();
    quor_->SetDataSet(&ds_);
    designer_ = std::make_unique<TQuorSimpleDesigner>();
    // The link comes before Loaded(), which then places the editor on the first cell, still
    // hidden.
    designer_->SetQuor(quor_.get());
    designer_->Loaded();
  }
  void TearDown() override {
    // The designer goes first, while the TQuor, the table and the recording platform it may still
    // use are alive.
    designer_.reset();
    // platform_ is a member of the fixture and dies with it, so the global pointer to it must not
    // stay installed for the next test.
    SetPlatformServices(nullptr);
  }

  // Overwrites all four cells of the rows given and leaves rows below them untouched. A test that
  // loops over cases must therefore fill the same rows each time or clear the leftovers itself.
  void Fill(const std::vector<Row>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      designer_->SetCells(0, r, rows[r].connective);
      designer_->SetCells(1, r, rows[r].field);
      designer_->SetCells(2, r, rows[r].op);
      designer_->SetCells(3, r, rows[r].value);
    }
  }
  // Focusing the cell is what fills the combo's list, so this also moves the editor there. In
  // column 3 with SecondArgIsValue set, it scans the dataset.
  std::vector<std::string> ListOf(int col, int row) {
    designer_->FocusCell(col, row);
    return Texts(designer_->EditorCombo()->Items().ToStrings());
  }
  static std::vector<std::string> Texts(const TStrings& list) {
    std::vector<std::string> result;
    for (const auto& item : list.Items()) result.push_back(item.Text);
    return result;
  }
  // What a user's typing into the in-cell editor does.
  void Type(int col, int row, const std::string& text) {
    designer_->FocusCell(col, row);
    QLineEdit* edit = designer_->EditorCombo()->lineEdit();
    edit->setText(QString::fromStdString(text));
    // QLineEdit emits textEdited for user input but not for setText, so it is raised by hand here.
    emit edit->textEdited(edit->text());
  }

  // Members are destroyed in reverse order, so the table outlives the TQuor that points to it, and
  // the platform outlives them both.
  RecordingPlatform platform_;
  TDataSet ds_;
  std::unique_ptr<TQuor> quor_;
  std::unique_ptr<TQuorSimpleDesigner> designer_;
};

TEST_F(DesignerTest, ExampleRowsBuildTheConditionTheOwnerCompiles) {
  int raised = 0;
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnQuorChange, [&] {
    ++raised;
    quor_->SetExpression(designer_->Expression());
  });
  Fill({{"", "PLANET", ">=", "5"}, {"and", "PLANET", "<=", "10"}, {"or", "PLANET", "=", "13"}});
  EXPECT_EQ(designer_->Expression(), "");  // filling by program rebuilds nothing
  // Stands for an edit in the combo: the designer rebuilds the condition from its rows and raises
  // OnQuorChange, whose handler above compiles it.
  designer_->ComboChange(designer_.get());
  EXPECT_EQ(designer_->Expression(), "(PLANET>=5) and(PLANET<=10) or(PLANET=13)");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(quor_->Expression(), designer_->Expression());
  // PLANET 1 and 3 fail both the range and the last comparison. Records are counted, not values,
  // so 7 counts twice.
  EXPECT_EQ(quor_->CountRecords(), 4);  // 7, 8, 13, 7
  EXPECT_TRUE(platform_.messages.empty());
}

// Painting reads the cells only; the connective of a half-filled row comes with the next
// look at the row's condition.
TEST_F(DesignerTest, PaintingWritesNoCell) {
  designer_->SetCells(1, 1, "PLANET");
  int writes = 0;
  // Connected after the cell above is set, so the counter starts with the painting.
  QObject::connect(designer_->model(), &QAbstractItemModel::dataChanged, [&] { ++writes; });
  designer_->grab();
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(designer_->Cells(0, 1), "");
  EXPECT_FALSE(designer_->RowIsGood(1));
  EXPECT_EQ(designer_->Cells(0, 1), "and");
}

TEST_F(DesignerTest, OneRowConditions) {
  struct Case { Row row; const char* expected; };
  // The field's type picks the form. "?" becomes a Pos test, and "=*" compares the leading
  // characters: for "E", the first Length('E') = 1 character of Name. A row that cannot be
  // expressed adds nothing, so its expected text is empty.
  const Case cases[] = {
      {{"", "Name", "?", "ren"}, "(Pos('ren',Name)>0)"},
      {{"", "Name", "=*", "E"}, "(Copy(Name,1,Length('E'))='E')"},
      {{"", "Name", "=", "Autor"}, "(Name=Autor)"},             // a field: unquoted
      {{"", "Name", "<", "Iris"}, ""},                           // no such text operator
      {{"", "EPOCHA", ">", "1.1.1990"}, "(EPOCHA>{1.1.1990})"},
      {{"", "EPOCHA", "<", "Peri"}, "(EPOCHA<Peri)"},            // a field: no braces
      {{"", "Num", ">", "2"}, "(Num>2)"},                        // AutoInc: plain form
      {{"", "Price", "=", "5"}, "(Price='5')"},                  // BCD: text form
      {{"", "Notes", "=", "x"}, ""},                             // a memo has no row form
      {{"", "Planeta", "=", "5"}, ""},                           // no such field
      {{"not", "PLANET", "=", "5"}, " (not(PLANET=5))"},
      {{"", "Visited", "True", ""}, "(Visited=True)"},
      {{"", "Visited", "False", ""}, "(Visited=False)"},
      {{"", "Visited", "=", "True"}, "(Visited=True)"},
      {{"", "Name", "=", "O'Brien"}, "(Name=\"O'Brien\")"},      // double quotes
  };
  for (const Case& c : cases) {
    Fill({c.row});
    EXPECT_EQ(designer_->BuildExpression(), c.expected) << c.row.field << c.row.op << c.row.value;
  }
}

TEST_F(DesignerTest, LaterRowsJoinByTheirConnectives) {
  struct Case { const char* connective; const char* expected; };
  // The connective goes straight before the parenthesis, with a space in front. The "not" forms
  // are split instead: "not Or" gives a lower-case "or" followed by the negated comparison in its
  // own parentheses. A bare "not" leaves no joining word at all.
  const Case cases[] = {
      {"Or", "(PLANET>=5) Or(PLANET=13)"},
      {"xor", "(PLANET>=5) xor(PLANET=13)"},  // copied as written
      {"not Or", "(PLANET>=5) or (not(PLANET=13))"},
      {"not And", "(PLANET>=5) and (not(PLANET=13))"},
      {"not", "(PLANET>=5) (not(PLANET=13))"},
      {"", "(PLANET>=5)"},  // a complete row without connective is bad and left out
  };
  for (const Case& c : cases) {
    Fill({{"", "PLANET", ">=", "5"}, {c.connective, "PLANET", "=", "13"}});
    EXPECT_EQ(designer_->BuildExpression(), c.expected) << c.connective;
  }
}

TEST_F(DesignerTest, BooleanRowsCompile) {
  Fill({{"", "Visited", "True", ""}, {"and", "PLANET", ">", "5"}});
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnQuorChange,
                   [&] { quor_->SetExpression(designer_->Expression()); });
  designer_->ComboChange(nullptr);
  EXPECT_EQ(quor_->Expression(), "(Visited=True) and(PLANET>5)");
  // The visited records have PLANET 1, 3 and 13, and just the last exceeds 5.
  EXPECT_EQ(quor_->CountRecords(), 1);  // Egeria
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DesignerTest, RowGoodness) {
  struct Case { Row row; int index; bool good; };
  const Case cases[] = {
      {{"", "", "", ""}, 0, false},                // the first row needs its comparison
      {{"", "", "", ""}, 1, true},                 // an empty later row is fine
      {{"", "PLANET", ">=", "5"}, 0, true},        // the first connective is optional
      {{"", "PLANET", ">=", "5"}, 1, false},       // a later one is not
      {{"Or", "PLANET", ">=", "5"}, 1, true},
      {{"", "PLANET", ">=", ""}, 0, false},
      {{"=", "PLANET", "=", "5"}, 1, false},       // connective and operator alike
      {{"", "Visited", "True", ""}, 0, true},      // the truth words need no value
  };
  for (const Case& c : cases) {
    // Both rows are cleared for each case, since the cases switch between rows and RowIsGood may
    // itself have written an "and" into the second one.
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 2; ++row) designer_->SetCells(col, row, "");
    designer_->SetCells(0, c.index, c.row.connective);
    designer_->SetCells(1, c.index, c.row.field);
    designer_->SetCells(2, c.index, c.row.op);
    designer_->SetCells(3, c.index, c.row.value);
    EXPECT_EQ(designer_->RowIsGood(c.index), c.good)
        << c.index << ":" << c.row.connective << "|" << c.row.field << "|" << c.row.op;
  }
}

TEST_F(DesignerTest, ALoneOperatorReceivesAndAtItsNextCheck) {
  Fill({{"", "PLANET", ">=", "5"}, {"", "", ">", ""}});
  EXPECT_FALSE(designer_->RowIsGood(1));  // the answer before the write
  EXPECT_EQ(designer_->Cells(0, 1), "and");
  // The row now holds "and" and ">", but still has no field and no value.
  EXPECT_FALSE(designer_->RowIsGood(1));  // two cells of four now: still bad
  // The first row never receives one.
  Fill({{"", "", ">", ""}});
  // The result is ignored; the call is made for the write it would do on a later row.
  designer_->RowIsGood(0);
  EXPECT_EQ(designer_->Cells(0, 0), "");
}

TEST_F(DesignerTest, TypingWritesTheCellAndFillsAnEmptyOperator) {
  std::vector<std::string> seen;
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnQuorChange,
                   [&] { seen.push_back(designer_->Expression()); });
  Type(1, 0, "PLANET");
  EXPECT_EQ(designer_->Cells(1, 0), "PLANET");
  // Typing a field name put "=" here because the operator was empty. Later edits must keep
  // whatever operator is present.
  EXPECT_EQ(designer_->Cells(2, 0), "=");
  Type(3, 0, "7");
  EXPECT_EQ(designer_->Cells(2, 0), "=");
  Type(2, 0, ">");
  // One notice per edit. The first is empty because a row with a field and an operator but no
  // value gives no condition.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "(PLANET=7)", "(PLANET>7)"}));
}

TEST_F(DesignerTest, AProgramFillOfTheEditorsCellSurvivesTheRebuild) {
  // The editor sits on a cell that the owner then fills by program; the rebuild that
  // follows writes the editor's text into that cell and must not bring the old one back.
  designer_->FocusCell(1, 0);
  Fill({{"not", "PLANET", "=", "5"}});
  // If the editor still held the empty text it had when it was focused, this would blank the field
  // name and the expression would come out empty.
  designer_->ComboChange(designer_.get());
  EXPECT_EQ(designer_->Cells(1, 0), "PLANET");
  EXPECT_EQ(designer_->Expression(), " (not(PLANET=5))");
}

TEST_F(DesignerTest, EditorListsFollowTheColumnAndTheRowsField) {
  Fill({{"", "PLANET", "", ""}, {"", "Name", "", ""}, {"", "Visited", "", ""}, {"", "Notes", "", ""},
        {"", "EPOCHA", "", ""}});
  // The table's order without Notes, the memo, and Price, the BCD field. Price can still be typed
  // by hand and builds a condition, as OneRowConditions shows.
  const std::vector<std::string> fields = {"PLANET", "Name", "Autor", "EPOCHA", "Peri", "Num", "Visited"};
  const std::vector<std::string> comparisons = {"=", ">", ">=", "<", "<=", "<>"};
  EXPECT_EQ(ListOf(0, 0), (std::vector<std::string>{"", "not"}));
  EXPECT_EQ(ListOf(0, 3), (std::vector<std::string>{"Or", "And"}));
  EXPECT_EQ(ListOf(1, 2), fields);
  // The value column offers fields too while SecondArgIsValue is off, as it is by default.
  EXPECT_EQ(ListOf(3, 2), fields);
  EXPECT_EQ(ListOf(2, 0), comparisons);
  EXPECT_EQ(ListOf(2, 1), (std::vector<std::string>{"=", "=*", "?"}));
  // For a Boolean field the truth words take the operator's place, which is why such a row is
  // complete without a value.
  EXPECT_EQ(ListOf(2, 2), (std::vector<std::string>{"True", "False"}));
  EXPECT_EQ(ListOf(2, 3), std::vector<std::string>{});
  EXPECT_EQ(ListOf(2, 4), comparisons);
  EXPECT_EQ(ListOf(2, 5), std::vector<std::string>{});  // no field on the row
}

TEST_F(DesignerTest, ValueListScansTheDatasetAndLeavesItAsItWas) {
  // Switches the value column's list from field names to the values found in the row's field.
  designer_->SetSecondArgIsValue(true);
  Fill({{"", "Name", "=", ""}, {"", "PLANET", "=", ""}});
  ds_.Next();
  ds_.Next();
  int scrolled = 0;
  // A data link that counts scroll and change notices alike, to show how much of the scan other
  // listeners get to see.
  struct Watch : TDataLink {
    int* count;
    void DataSetScrolled() override { ++*count; }
    void DataSetChanged() override { ++*count; }
  } watch;
  // Set before the link is attached, because the overrides write through this pointer.
  watch.count = &scrolled;
  watch.SetDataSet(&ds_);
  platform_.cursors.clear();

  // Distinct values in order of first appearance: the second Iris and the second Ceres are
  // dropped, and nothing is sorted.
  EXPECT_EQ(ListOf(3, 0), (std::vector<std::string>{"Ceres", "Iris", "Juno", "Egeria"}));
  EXPECT_EQ(ListOf(3, 1), (std::vector<std::string>{"1", "7", "3", "8", "13"}));
  // Two steps from the first record led here, and both scans ran over the whole table since.
  EXPECT_EQ(ds_.RecordIndex(), 2);
  EXPECT_FALSE(ds_.ControlsDisabled());
  EXPECT_EQ(platform_.cursors, (std::vector<int>{crSQLWait, crDefault, crSQLWait, crDefault}));
  EXPECT_EQ(scrolled, 2);  // one notice per scan, when the controls resume
  // The link is a local and ds_ outlives it, so it is detached before it goes out of scope.
  watch.SetDataSet(nullptr);
}

TEST_F(DesignerTest, AFailedValueScanRestoresTheDatasetAndKeepsTheEditorHidden) {
  auto* broken = new BrokenField(&ds_);
  broken->SetFieldName("Broken");
  broken->SetDataSet(&ds_);
  designer_->SetSecondArgIsValue(true);
  Fill({{"", "Broken", "=", ""}});
  // Parks the dataset on record 5, away from record 2 where the scan breaks, so a missing restore
  // would show.
  ds_.Last();
  EXPECT_THROW(designer_->FocusCell(3, 0), EDatabaseError);
  // The designer is not shown in this test, so isVisible() would be false in any case;
  // isVisibleTo() tells whether the panel itself is hidden.
  EXPECT_FALSE(designer_->EditorPanel()->isVisibleTo(designer_.get()));
  EXPECT_EQ(ds_.RecordIndex(), 5);
  EXPECT_FALSE(ds_.ControlsDisabled());
  EXPECT_EQ(Platform().ScreenCursor(), crDefault);
}

TEST_F(DesignerTest, EditorSitsOverTheSelectedCell) {
  TQuorSimpleDesigner fresh;
  EXPECT_EQ(fresh.EditorRow(), -1);
  fresh.EditorCombo()->SetText("PLANET");
  // A designer that was not loaded has its editor on row -1, so the text in the combo has no cell
  // to go to.
  fresh.ComboChange(nullptr);  // no cell yet: nothing is written
  for (int col = 0; col < 4; ++col) EXPECT_EQ(fresh.Cells(col, 0), "");

  // After loading: on the first cell, hidden.
  EXPECT_EQ(designer_->EditorCol(), 0);
  EXPECT_EQ(designer_->EditorRow(), 0);
  EXPECT_FALSE(designer_->EditorPanel()->isVisibleTo(designer_.get()));

  designer_->SetCells(2, 3, ">=");
  ASSERT_TRUE(designer_->FocusCell(2, 3));
  // The panel shares the cell's top left corner and is two pixels larger each way.
  const QRect cell = designer_->CellRect(2, 3);
  EXPECT_EQ(designer_->EditorPanel()->geometry(),
            QRect(cell.left(), cell.top(), cell.width() + 2, cell.height() + 2));
  EXPECT_TRUE(designer_->EditorPanel()->isVisibleTo(designer_.get()));
  EXPECT_EQ(designer_->EditorCombo()->Text(), ">=");
  EXPECT_EQ(designer_->EditorCombo()->objectName(), "SimpleQuorCombo");
}

TEST_F(DesignerTest, Layout) {
  EXPECT_EQ(designer_->ColCount(), 4);
  EXPECT_EQ(designer_->RowCount(), 20);
  EXPECT_EQ(designer_->FixedCols(), 0);
  EXPECT_EQ(designer_->FixedRows(), 0);
  const int widths[] = {30, 100, 50, 100};
  for (int col = 0; col < 4; ++col) EXPECT_EQ(designer_->ColWidths(col), widths[col]);
  // The columns add up to 30 + 100 + 50 + 100 = 280, so the control is 25 wider than they are.
  EXPECT_EQ(designer_->Width(), 305);
  // Rows take the combo's preferred height, so the editor fits over a cell.
  EXPECT_EQ(designer_->DefaultRowHeight(), designer_->EditorCombo()->sizeHint().height());
  EXPECT_EQ(designer_->BadRowColor(), QColor(255, 207, 207));
  EXPECT_FALSE(designer_->SecondArgIsValue());
}

TEST_F(DesignerTest, BadRowsArePaintedInTheWarningColour) {
  Fill({{"", "", "", ""}, {"", "", "", ""}, {"", "PLANET", ">=", "5"}, {"Or", "PLANET", "=", "1"}});
  designer_->resize(305, 120);
  designer_->show();
  QImage image = designer_->grab().toImage();
  // Samples a point three pixels in from the cell's bottom right corner, to keep clear of the
  // text. Cell coordinates belong to the client widget and the picture to the whole designer,
  // hence the mapping; the pixel ratio turns widget units into image pixels on scaled screens. The
  // lambda refers to image, so it reads the new picture after the second grab.
  auto colourOf = [&](int col, int row) {
    QRect r = designer_->CellRect(col, row);
    QPoint p = designer_->ClientWidget()->mapTo(designer_.get(), r.bottomRight() - QPoint(3, 3));
    return image.pixelColor(p * image.devicePixelRatio());
  };
  const QColor bad(255, 207, 207);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(colourOf(col, 0), bad) << "empty first row, column " << col;
    EXPECT_NE(colourOf(col, 1), bad) << "empty later row, column " << col;
    EXPECT_EQ(colourOf(col, 2), bad) << "no connective, column " << col;
    EXPECT_NE(colourOf(col, 3), bad) << "complete row, column " << col;
  }
  designer_->SetBadRowColor(QColor(200, 0, 0));
  image = designer_->grab().toImage();
  EXPECT_EQ(colourOf(1, 0), QColor(200, 0, 0));
}

TEST_F(DesignerTest, AFailedCompileIsToldWithoutABoxAndEditingGoesOn) {
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnQuorChange,
                   [&] { quor_->SetExpression(designer_->Expression()); });
  std::vector<std::string> told;
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnConditionError,
                   [&] { told.push_back(designer_->ConditionError()); });
  Fill({{"", "PLANET", "=", "Ceres"}});  // a number field compared with a word
  designer_->ComboChange(nullptr);
  EXPECT_TRUE(platform_.messages.empty()) << "no message box";
  ASSERT_EQ(told.size(), 1u);
  // The position counts from one and names the last letter of the unknown word: "(PLANET=" takes 8
  // characters and "Ceres" takes 9 to 13.
  EXPECT_EQ(told[0],
            "Error in condition ...\nError in position 13  : Unknown identifier \"Ceres\"");
  // The text that failed stays as the designer's condition and the cell keeps its value, so the
  // user can go on from there.
  EXPECT_EQ(designer_->Expression(), "(PLANET=Ceres)");
  EXPECT_EQ(designer_->Cells(3, 0), "Ceres");
  // A key that changes the error tells the new one; the key that mends it clears it.
  Type(3, 0, "Cere");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("\"Cere\""), std::string::npos);
  Type(3, 0, "7");
  EXPECT_EQ(quor_->Expression(), "(PLANET=7)");
  EXPECT_EQ(designer_->ConditionError(), "");
  // Clearing the error is announced as well, with an empty text, so a listener can remove the
  // message it shows.
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[2], "");
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DesignerTest, KeysTypedAfterTheFirstClickOnACellGoIntoIt) {
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnQuorChange,
                   [&] { quor_->SetExpression(designer_->Expression()); });
  Fill({{"", "PLANET", ">", "5"}});
  designer_->show();
  designer_->activateWindow();
  // Without an active window QApplication::focusWidget() is null and the key events below would
  // have no target, hence the assert.
  ASSERT_TRUE(QTest::qWaitForWindowActive(designer_.get()));
  // One click on a cell, then the keys, as a user types them.
  QTest::mouseClick(designer_->viewport(), Qt::LeftButton, {},
                    designer_->CellRect(3, 0).center());
  ASSERT_EQ(designer_->EditorCol(), 3);
  // Selects the "5" already in the cell so that the typed keys replace it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "12");
  EXPECT_EQ(designer_->Cells(3, 0), "12");
  EXPECT_EQ(quor_->Expression(), "(PLANET>12)");

  // Keys typed on the grid itself, after moving with the arrows, land in the new cell.
  designer_->setFocus();
  QTest::keyClick(designer_.get(), Qt::Key_Left);
  ASSERT_EQ(designer_->EditorCol(), 2);
  // No select-all here: the first key typed after moving by arrow replaces the ">" that was in the
  // cell.
  QTest::keyClicks(QApplication::focusWidget(), "<");
  EXPECT_EQ(designer_->Cells(2, 0), "<");
  EXPECT_EQ(quor_->Expression(), "(PLANET<12)");

  // An apostrophe interrupts nothing: every key arrives, no box opens.
  QTest::mouseClick(designer_->viewport(), Qt::LeftButton, {},
                    designer_->CellRect(1, 0).center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "Name");
  QTest::mouseClick(designer_->viewport(), Qt::LeftButton, {},
                    designer_->CellRect(2, 0).center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "=");
  QTest::mouseClick(designer_->viewport(), Qt::LeftButton, {},
                    designer_->CellRect(3, 0).center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  // The text passes through "O" and "O'" on its way, and the condition is rebuilt and compiled at
  // each key, so the half-typed forms have to compile too.
  QTest::keyClicks(QApplication::focusWidget(), "O'Brien");
  EXPECT_EQ(designer_->Cells(3, 0), "O'Brien");
  EXPECT_EQ(quor_->Expression(), "(Name=\"O'Brien\")");
  EXPECT_EQ(designer_->ConditionError(), "");
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DesignerTest, DestroyingTheLinkedQuorEmptiesEveryCell) {
  // Puts text in all 80 cells, so the check at the end covers the whole grid and not just the row
  // in use.
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 4; ++col) designer_->SetCells(col, row, "x");
  Fill({{"", "PLANET", ">=", "5"}});
  // The "x" rows form no comparison and are left out, so the condition built here comes from the
  // first row alone.
  designer_->ComboChange(nullptr);
  // Counting starts after the rebuild, so a notice could come just from the TQuor's destruction.
  int raised = 0;
  QObject::connect(designer_.get(), &TQuorSimpleDesigner::OnQuorChange,
                   [&] { ++raised; });
  quor_.reset();
  EXPECT_EQ(designer_->Quor(), nullptr);
  int filled = 0;
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 4; ++col) filled += !designer_->Cells(col, row).empty();
  EXPECT_EQ(filled, 0);
  // Emptying the cells does not rebuild: the last condition stays readable and no OnQuorChange is
  // raised.
  EXPECT_EQ(designer_->Expression(), "(PLANET>=5)");
  EXPECT_EQ(raised, 0);
}

TEST_F(DesignerTest, WithoutADatasetOnlyConnectivesAreOffered) {
  designer_->SetQuor(nullptr);
  Fill({{"", "PLANET", ">=", "5"}});
  EXPECT_EQ(ListOf(1, 0), std::vector<std::string>{});
  EXPECT_EQ(ListOf(2, 0), std::vector<std::string>{});
  // The connectives depend on the row number alone, so they are offered without a dataset.
  EXPECT_EQ(ListOf(0, 1), (std::vector<std::string>{"Or", "And"}));
  // With no dataset the name PLANET matches no field, so even a fully filled row gives no
  // condition.
  EXPECT_EQ(designer_->BuildExpression(), "");
}

}  // namespace
}  // namespace quor
