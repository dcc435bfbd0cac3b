// SPDX-License-Identifier: MIT
// The history of saved conditions: item parts, the store's format and its safe rewrite,
// adding entries (with and without the prompt) and handing a chosen entry to a TQuor.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "conditions/history_combo.h"
#include "conditions/quor_combo.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/platform.h"
#include "ui/event_guard.h"

namespace quor {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Picks an entry as the user does.
void Pick(TQuorHistoryCombo& box, int index) {
  box.setCurrentIndex(index);
  emit box.activated(index);
}

std::vector<std::string> Captions(const TQuorHistoryCombo& box) {
  std::vector<std::string> out;
  for (int i = 0; i < box.Items().Count(); ++i) out.push_back(box.CaptionOf(i));
  return out;
}

TEST(QuorCombo, ItemPart) {
  TQuorCombo box;
  box.Items().Add("#1|A|X");
  box.Items().Add("one|two");
  box.Items().Add("plain");
  struct Case { int index, part; const char* expected; };
  const Case cases[] = {
      {0, 0, "#1"}, {0, 1, "A"}, {0, 2, "X"}, {0, 5, ""}, {1, 1, "two"}, {1, 2, ""},
      {2, 0, "plain"}, {2, 1, ""}, {3, 0, ""}, {-1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(box.ItemPart(c.index, c.part), c.expected) << c.index << "/" << c.part;
  EXPECT_EQ(box.Position(), 0);
}

TEST(QuorCombo, DroppingDownShowsTheFirstPart) {
  TQuorCombo box;
  box.Items().Add("Name|field of names");
  box.SetItemIndex(0);
  box.showPopup();
  box.hidePopup();
  EXPECT_EQ(box.Text(), "Name");
  EXPECT_EQ(box.ItemIndex(), 0);
}

class HistoryTest : public ::testing::Test {
 protected:
  std::string Path(const char* name = "FILTERS.HIS") {
    return QDir(dir.path()).filePath(name).toStdString();
  }
  QTemporaryDir dir;
  TQuorHistoryCombo box;
};

TEST_F(HistoryTest, ShowsTheEntriesOfItsKeyAndRewritesTheStore) {
  const std::string store = Path();
  WriteBytes(store, "#1|A|X>1\r\n#2|B|Y>2\r\n#1|C|Z>3\r\n");
  box.SetFileName(store);
  EXPECT_EQ(Captions(box), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(box.ItemIndex(), -1);
  TQuorHistoryCombo other;
  other.SetFileNameKey("#2");
  other.SetFileName(store);
  EXPECT_EQ(Captions(other), std::vector<std::string>{"B"});

  box.AddHistoryItem("W>4", "D");
  EXPECT_EQ(ReadBytes(store), "#2|B|Y>2\r\n#1|A|X>1\r\n#1|C|Z>3\r\n#1|D|W>4\r\n");
  EXPECT_EQ(Captions(box), (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(HistoryTest, ForeignLinesKeepTheirCharacters) {
  const std::string store = Path();
  // Any line ending is read; lines of other keys and lines without a bar come back with
  // their characters. The store was written in code page 1250 and is rewritten in UTF-8.
  WriteBytes(store, "no bar at all\r#1|Old|A>1\n\x8A\xE1|\xE8|\x9E\x01\r\n#1x|K|L\r\n\r\n");
  box.SetFileName(store);
  EXPECT_EQ(Captions(box), std::vector<std::string>{"Old"});
  box.AddHistoryItem("B>2", "New \xE8");  // a caller's code page 1250 text
  EXPECT_EQ(ReadBytes(store),
            "no bar at all\r\nŠá|č|ž\x01\r\n#1x|K|L\r\n\r\n#1|Old|A>1\r\n#1|New č|B>2\r\n");
}

TEST_F(HistoryTest, StoresInUtf8AndInCodePage1250) {
  const std::string store = Path();
  WriteBytes(store, "#1|\x8A\xE1l|Length(x)>1\r\n");  // "Šál" in code page 1250
  box.SetFileName(store);
  EXPECT_EQ(Captions(box), std::vector<std::string>{"Šál"});

  WriteBytes(store, "#1|Петр \xC5\xA0|customer='Петр'\r\n");  // UTF-8 that also reads as 1250
  box.SetFileName(store);
  EXPECT_EQ(Captions(box), std::vector<std::string>{"Петр Š"});
  box.AddHistoryItem("x>1", "王");
  EXPECT_EQ(ReadBytes(store), "#1|Петр Š|customer='Петр'\r\n#1|王|x>1\r\n");
}

// Each part of an entry keeps its own characters: a caller's code page 1250 caption or
// expression never re-encodes a UTF-8 key or part beside it, and a store is read in one
// encoding as a whole.
TEST_F(HistoryTest, EveryPartKeepsItsCharacters) {
  struct Case {
    const char* name;
    const char* store;       // the store's bytes before the entry is added
    const char* key;
    const char* caption;     // as the caller gives it
    const char* expression;
    const char* saved;       // the store's bytes after
  };
  const Case cases[] = {
      {"UTF-8 expression beside a code page 1250 caption", "", "#1", "\x8B",
       "Name='Пример'", "#1|‹|Name='Пример'\r\n"},
      {"UTF-8 key beside a code page 1250 caption", "", "Ћ", "\x8B", "", "Ћ|‹|\r\n"},
      {"UTF-8 caption beside a code page 1250 expression", "", "#1", "Пример",
       "Name='\xE8'", "#1|Пример|Name='č'\r\n"},
      {"a UTF-8 store gets a code page 1250 caption", "#2|Петр|A>1\r\n", "#1", "\x8A\xE1l",
       "B>2", "#2|Петр|A>1\r\n#1|Šál|B>2\r\n"},
      {"a code page 1250 store gets a UTF-8 entry", "#2|\x8A\xE1l|A>1\r\n", "#1", "Пример",
       "B>2", "#2|Šál|A>1\r\n#1|Пример|B>2\r\n"},
      {"a store whose one stray byte makes it code page 1250 as a whole",
       "#2|\xD0\x8B\x8B|A>1\r\n", "#1", "Ћ", "B>2", "#2|Đ‹‹|A>1\r\n#1|Ћ|B>2\r\n"},
  };
  for (const Case& c : cases) {
    const std::string store = Path();
    WriteBytes(store, c.store);
    TQuorHistoryCombo writer;
    writer.SetFileNameKey(c.key);
    writer.SetFileName(store);
    writer.AddHistoryItem(c.expression, c.caption);
    EXPECT_EQ(ReadBytes(store), c.saved) << c.name;

    // The entry is listed under its key, as it was saved, in the box that added it and in
    // one that reads the store again.
    TQuorHistoryCombo reader;
    reader.SetFileNameKey(c.key);
    reader.SetFileName(store);
    const std::string saved(c.saved);
    const std::string lastLine = saved.substr(saved.rfind('\n', saved.size() - 3) + 1);
    for (TQuorHistoryCombo* box : {&writer, &reader}) {
      ASSERT_EQ(box->Items().Count(), 1) << c.name;
      EXPECT_EQ(box->Items().Strings(0) + "\r\n", lastLine) << c.name;
    }
  }
}

TEST_F(HistoryTest, SavingThroughASymbolicLinkWritesItsTarget) {
  QDir(dir.path()).mkdir("shared");
  const std::string target = Path("shared/FILTERS.HIS");
  WriteBytes(target, "#1|A|X>1\r\n");
  // A link to a link, the first one relative, the second one absolute.
  ASSERT_EQ(symlink("shared/FILTERS.HIS", Path("relative.his").c_str()), 0);
  ASSERT_EQ(symlink(Path("relative.his").c_str(), Path("FILTERS.HIS").c_str()), 0);
  box.SetFileName(Path("FILTERS.HIS"));
  box.AddHistoryItem("Y>2", "B");

  struct stat info;
  for (const char* link : {"FILTERS.HIS", "relative.his"}) {
    ASSERT_EQ(lstat(Path(link).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link << " is a link no more";
  }
  EXPECT_EQ(ReadBytes(target), "#1|A|X>1\r\n#1|B|Y>2\r\n");
  // The temporary file was made beside the target and is gone.
  EXPECT_EQ(QDir(dir.path() + "/shared").entryList(QDir::Files | QDir::Hidden),
            QStringList{"FILTERS.HIS"});

  // A link whose target does not exist yet: the first save creates the target.
  ASSERT_EQ(symlink("shared/NEW.HIS", Path("new.his").c_str()), 0);
  box.SetFileName(Path("new.his"));
  box.AddHistoryItem("Z>3", "C");
  ASSERT_EQ(lstat(Path("new.his").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadBytes(Path("shared/NEW.HIS")), "#1|C|Z>3\r\n");
}

TEST_F(HistoryTest, TheNextSaveRemovesTheTemporaryFilesOfKilledSaves) {
  const std::string store = Path();
  WriteBytes(store, "#1|A|X>1\r\n");
  // What a save killed before its rename leaves beside the store.
  const std::string stale = Path(".FILTERS.HIS.0badf00d.tmp");
  WriteBytes(stale, "#1|A|X>1\r\n#1|half");
  // A save under way in another process holds a lock on its temporary file.
  const std::string live = Path(".FILTERS.HIS.1234abcd.tmp");
  WriteBytes(live, "#1|A|");
  const int liveFd = ::open(live.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(flock(liveFd, LOCK_EX | LOCK_NB), 0);
  // Files that only look alike belong to someone else.
  for (const char* name : {".FILTERS.HIS.bak", ".FILTERS.HIS.0badf00.tmp", ".OTHER.HIS.0badf00d.tmp",
                           "FILTERS.HIS.0badf00d.tmp", ".FILTERS.HIS.0badf00g.tmp"})
    WriteBytes(Path(name), "x");

  box.SetFileName(store);
  box.AddHistoryItem("Y>2", "B");
  ::close(liveFd);
  EXPECT_EQ(ReadBytes(store), "#1|A|X>1\r\n#1|B|Y>2\r\n");
  QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  EXPECT_EQ(left, (QStringList{".FILTERS.HIS.0badf00.tmp", ".FILTERS.HIS.0badf00g.tmp",
                               ".FILTERS.HIS.1234abcd.tmp", ".FILTERS.HIS.bak",
                               ".OTHER.HIS.0badf00d.tmp", "FILTERS.HIS",
                               "FILTERS.HIS.0badf00d.tmp"}));
}

TEST_F(HistoryTest, ASaveKilledWhileWritingLeavesNothingAfterTheNextSave) {
  const std::string store = Path();
  const std::string old = "#1|A|X>1\r\n";
  WriteBytes(store, old);
  // A process killed in the middle of a save: past 8 bytes of a file, the file size limit
  // kills it (SIGXFSZ) before its temporary file is renamed over the store.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const struct rlimit noCore = {0, 0}, tiny = {8, 8};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &tiny);
    std::signal(SIGXFSZ, SIG_DFL);
    try {
      WriteHistoryStore(store, {"#1|A|X>1", "#1|B|Y>2"});
    } catch (...) {
    }
    _exit(0);  // never back into the tests of the parent
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(ReadBytes(store), old);
  const QDir folder(dir.path());
  ASSERT_EQ(folder.entryList({".FILTERS.HIS.*.tmp"}, QDir::Files | QDir::Hidden).size(), 1)
      << "the killed save left no temporary file to clean";

  box.SetFileName(store);
  box.AddHistoryItem("Y>2", "B");
  EXPECT_EQ(ReadBytes(store), "#1|A|X>1\r\n#1|B|Y>2\r\n");
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "FILTERS.HIS");
}

TEST_F(HistoryTest, CaptionAndExpressionOfOddEntries) {
  struct Case { const char* item; const char* caption; const char* expression; };
  const Case cases[] = {
      {"#1|Small planets|Between(Planet,5,10)", "Small planets", "Between(Planet,5,10)"},
      {"#1|Either|A|B", "Either", "A|B"},
      {"#1||X>1", "|X>1", "|X>1"},
      {"#1|OnlyCaption", "OnlyCaption", "OnlyCaption"},
      {"no bar", "no bar", "no bar"},
      {"#1|Empty|", "Empty", ""},
  };
  for (const Case& c : cases) box.Items().Add(c.item);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    EXPECT_EQ(box.CaptionOf(i), cases[i].caption) << cases[i].item;
    EXPECT_EQ(box.ExpressionOf(i), cases[i].expression) << cases[i].item;
  }
  EXPECT_EQ(box.CaptionOf(99), "");
  EXPECT_EQ(box.Caption(), "");
  box.SetItemIndex(1);
  EXPECT_EQ(box.Caption(), "Either");
  EXPECT_EQ(box.SelectedExpression(), "A|B");
}

TEST_F(HistoryTest, ExpressionsAreTakenUpTo10000Characters) {
  box.Items().Add("#1|Long|" + std::string(10005, 'x'));
  EXPECT_EQ(box.ExpressionOf(0).size(), 10000u);
}

TEST_F(HistoryTest, KeyAndFileDefaults) {
  const std::string store = Path();
  WriteBytes(store, "#1|A|X\r\n");
  box.SetFileName(store);
  box.SetFileNameKey("");
  EXPECT_EQ(box.FileNameKey(), "#1");
  EXPECT_EQ(box.Items().Count(), 1);
  box.SetFileName(Path("missing.his"));
  EXPECT_EQ(box.Items().Count(), 0);
  box.AddHistoryItem("Y", "B");  // the first save creates the store
  EXPECT_EQ(ReadBytes(Path("missing.his")), "#1|B|Y\r\n");
}

TEST_F(HistoryTest, WithoutAFileNameEntriesStayInTheList) {
  box.AddHistoryItem("X>1", "A");
  EXPECT_EQ(box.Items().Count(), 1);
  EXPECT_EQ(box.Items().Strings(0), "#1|A|X>1");
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(HistoryTest, AnEmptyCaptionTakesTheEntrysOwnExpressionOrAddsNothing) {
  const std::string store = Path();
  box.SetFileName(store);
  box.AddHistoryItem("", "");
  EXPECT_EQ(box.Items().Count(), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(store)));

  // Never the text of another condition, such as the one the linked TQuor holds.
  TQuor quor;
  quor.SetExpression("1+2");
  box.SetQuor(&quor);
  box.AddHistoryItem("X>1", "");
  box.SetQuor(nullptr);
  box.AddHistoryItem("Y>2", "");
  EXPECT_EQ(ReadBytes(store), "#1|X>1|X>1\r\n#1|Y>2|Y>2\r\n");
}

// Answers the input prompt as a user would.
class PromptAnswer : public PlatformServices {
 public:
  bool confirm = true;
  std::string answer;
  std::string caption, prompt, initial;
  bool InputQuery(const std::string& c, const std::string& p, std::string& value) override {
    caption = c;
    prompt = p;
    initial = value;
    if (confirm) value = answer;
    return confirm;
  }
};

TEST_F(HistoryTest, AddHistoryAsksForTheCaption) {
  PromptAnswer user;
  SetPlatformServices(&user);
  box.SetFileName(Path());
  user.answer = "Big ones";
  box.AddHistory("Planet>1000");
  user.confirm = false;
  box.AddHistory("Planet>2000");
  SetPlatformServices(nullptr);
  EXPECT_EQ(user.caption, "Save expression/condition");
  EXPECT_EQ(user.prompt, "Expression/Condition");
  EXPECT_EQ(user.initial, "");
  EXPECT_EQ(ReadBytes(Path()), "#1|Big ones|Planet>1000\r\n");
}

TEST_F(HistoryTest, AddHistoryRefusesAConditionTheLinkedTQuorCannotCompile) {
  PromptAnswer user;
  user.answer = "Caption";
  SetPlatformServices(&user);
  TDataSet data;
  data.AddField("PLANET", TFieldType::ftInteger);
  data.Open();
  TQuor quor;
  quor.SetDataSet(&data);
  quor.AddVariable("Limit", Variant::FromInteger(5));
  quor.SetExpression("PLANET>1");
  box.SetQuor(&quor);
  box.SetFileName(Path());
  struct Case { const char* condition; bool saved; };
  const Case cases[] = {
      {"PLANET>Limit", true},   // a field and a variable of the linked TQuor
      {"PLANET>(1", false},     // incomplete
      {"Planeta>1", false},     // no such field
      {"Name='O'Brien'", false},
  };
  for (const Case& c : cases) {
    user.caption.clear();
    bool raised = false;
    try {
      box.AddHistory(c.condition);
    } catch (const EQuorError&) {
      raised = true;
    }
    EXPECT_EQ(raised, !c.saved) << c.condition;
    // A refused condition is refused before the caption is asked for.
    EXPECT_EQ(user.caption.empty(), !c.saved) << c.condition;
  }
  SetPlatformServices(nullptr);
  EXPECT_EQ(ReadBytes(Path()), "#1|Caption|PLANET>Limit\r\n");
  EXPECT_EQ(quor.Expression(), "PLANET>1");  // the linked TQuor is not touched
}

TEST_F(HistoryTest, AFailedWriteLeavesTheOldStoreWhole) {
  const std::string store = Path();
  const std::string old = "#2|B|Y>2\r\n#1|A|X>1\r\n";
  WriteBytes(store, old);
  box.SetFileName(store);

  // A disk that fills up: no file of this process may grow past 8 bytes.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = saved;
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  bool raised = false;
  try {
    box.AddHistoryItem("Z>3", "C");
  } catch (const EInOutError&) {
    raised = true;
  } catch (const EFCreateError&) {
    raised = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_TRUE(raised);
  EXPECT_EQ(ReadBytes(store), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"FILTERS.HIS"});  // no half-written file left beside it
}

TEST_F(HistoryTest, OnlyARegularFileIsReadAsTheStore) {
  // Neither a folder nor a FIFO (which would wait for a writer for ever) nor a device is
  // read: each raises the file error at once, and the list stays empty.
  QDir(dir.path()).mkdir("folder.his");
  ASSERT_EQ(mkfifo(Path("fifo.his").c_str(), 0600), 0);
  for (const std::string& path : {Path("folder.his"), Path("fifo.his"), std::string("/dev/zero")}) {
    EXPECT_THROW(box.SetFileName(path), EFOpenError) << path;
    EXPECT_EQ(box.Items().Count(), 0) << path;
    EXPECT_THROW(ReadHistoryStore(path), EFOpenError) << path;
  }
  // A missing store, or one under a missing folder, is an empty history.
  EXPECT_TRUE(ReadHistoryStore(Path("none.his")).empty());
  EXPECT_TRUE(ReadHistoryStore(Path("none/none.his")).empty());
}

TEST_F(HistoryTest, ChoosingAnEntryHandsItsExpressionToTheTQuorFirst) {
  const std::string store = Path();
  WriteBytes(store, "#1|Sum|1+2\r\n#1|Broken|1 2\r\n");
  TQuor quor;
  quor.SetExpression("5");
  box.SetQuor(&quor);
  box.SetFileName(store);
  EXPECT_EQ(quor.Expression(), "5");  // loading leaves it alone

  std::vector<std::string> changes;
  QObject::connect(&box, &TComboBox::OnChange, [&] { changes.push_back(quor.Expression()); });
  Pick(box, 0);
  EXPECT_EQ(changes, std::vector<std::string>{"1+2"});
  EXPECT_EQ(quor.AsInteger(), 3);

  std::string error;
  SetApplicationExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const EQuorError& quorError) {
      error = quorError.Message();
    }
  });
  Pick(box, 1);
  SetApplicationExceptionHandler(nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(changes.size(), 1u);  // no OnChange after the failed compile
  // The entry in force before stays in force, and the box shows it again.
  EXPECT_EQ(quor.Expression(), "1+2");
  EXPECT_EQ(quor.AsInteger(), 3);
  EXPECT_EQ(box.ItemIndex(), 0);
}

TEST_F(HistoryTest, ABrokenFirstPickLeavesTheTQuorAsItWas) {
  TDataSet data;
  data.AddField("PLANET", TFieldType::ftInteger);
  data.Open();
  for (int planet : {3, 7, 12}) data.AppendRecord({Variant::FromInteger(planet)});
  const struct { const char* before; const char* entry; } cases[] = {
      {"PLANET>5", "#1|Broken|PLANET>(1"},
      {"PLANET>5", "#1|Unknown|Planeta=1"},
      {"", "#1|Quote|PLANET='O'Brien'"},
  };
  SetApplicationExceptionHandler([](std::exception_ptr) {});
  for (const auto& c : cases) {
    TQuor quor;
    quor.SetDataSet(&data);
    quor.SetExpression(c.before);
    box.SetQuor(&quor);
    box.Items().Clear();
    box.Items().Add(c.entry);
    Pick(box, 0);
    EXPECT_EQ(quor.Expression(), c.before) << c.entry;
    EXPECT_EQ(quor.CountRecords(), *c.before ? 2 : 3) << c.entry;
    EXPECT_EQ(box.ItemIndex(), -1) << c.entry;
    box.SetQuor(nullptr);
  }
  SetApplicationExceptionHandler(nullptr);
}

TEST_F(HistoryTest, ALostTQuorIsDropped) {
  auto quor = std::make_unique<TQuor>();
  box.SetQuor(quor.get());
  quor.reset();
  EXPECT_EQ(box.Quor(), nullptr);
  box.Items().Add("#1|A|X");
  Pick(box, 0);  // nothing to hand the expression to
  EXPECT_EQ(box.Caption(), "A");
}

TEST_F(HistoryTest, IsAListOnlyBoxDrawingTheCaptionPart) {
  EXPECT_EQ(box.Style(), csOwnerDrawFixed);
  EXPECT_FALSE(box.isEditable());
  EXPECT_EQ(box.Position(), 1);
}

}  // namespace
}  // namespace quor
