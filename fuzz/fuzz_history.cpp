// SPDX-License-Identifier: MIT
// The history store: arbitrary store files loaded by a history combo, added to and saved.
// Besides the absence of crashes and foreign exceptions, it checks what the store
// promises: a store is read in one encoding as a whole (UTF-8 when it is well-formed UTF-8,
// else code page 1250); a box lists exactly the lines of its key, in file order; a save
// writes UTF-8, keeps every other line's characters, moves the key's lines to the end and
// appends the new entry, whose parts each keep their own characters.
//
// Input: the key up to a line feed, the caption up to the next, the expression up to the
// next, then the store file's bytes.

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "conditions/history_combo.h"
#include "fuzz/fuzz_input.h"
#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/text_chars.h"

namespace {

using namespace quor;

// A folder of the fuzz run's own, on a memory file system when there is one: every save
// syncs the store to its medium. It is removed when the process exits normally (the corpus
// replay of every test run; libFuzzer ends its runs without the exit handlers).
std::string& StoreDir() {
  static std::string dir;
  return dir;
}

void RemoveStoreDir() {
  const std::string& dir = StoreDir();
  if (dir.empty()) return;
  std::remove((dir + "/FILTERS.HIS").c_str());
  rmdir(dir.c_str());
}

std::string StorePath() {
  static const std::string path = [] {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string dir = base + "/quor-fuzz-history-XXXXXX";
    if (!mkdtemp(dir.data())) std::abort();
    StoreDir() = dir;
    std::atexit(RemoveStoreDir);
    return dir + "/FILTERS.HIS";
  }();
  return path;
}

// The store's lines as the format defines them: CR, LF or CR LF end a line.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    if (ch != '\r' && ch != '\n') {
      line.push_back(ch);
      continue;
    }
    if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// What the box stores of a caption or an expression: line breaks become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

bool HasKey(const std::string& line, const std::string& key) {
  const size_t bar = line.find('|');
  return bar != std::string::npos && line.compare(0, bar, key) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "history store broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_history";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quor::fuzz::FuzzInput in(data, size);
  std::string key = in.Line();
  const std::string caption = in.Line();
  const std::string expression = in.Line();
  const std::string store = in.Rest();
  // The key is the program's choice, not the user's: one a line of the store can hold.
  if (key.find_first_of("|\r") != std::string::npos || !IsWellFormedUtf8(key)) return 0;
  const std::string path = StorePath();
  WriteFile(path, store);

  // A store that is no UTF-8 was written in code page 1250, and reads converted.
  const std::vector<std::string> before =
      SplitLines(IsWellFormedUtf8(store) ? store : Cp1250ToUtf8(store));
  try {
    Check(ReadHistoryStore(path) == before, "lines read differ");
  } catch (const Exception&) {
    return 0;
  }

  TQuorHistoryCombo box;
  box.SetFileNameKey(key);
  try {
    box.SetFileName(path);
  } catch (const Exception&) {
    return 0;
  }
  if (key.empty()) key = "#1";
  Check(box.FileNameKey() == key, "key not kept");

  std::vector<std::string> mine, others;
  for (const std::string& line : before) (HasKey(line, key) ? mine : others).push_back(line);
  Check(box.Items().Count() == static_cast<int>(mine.size()), "wrong number of entries");
  for (int i = 0; i < box.Items().Count(); ++i) {
    Check(box.Items().Strings(i) == mine[i], "entry differs from its line");
    const std::string& line = mine[i];
    const std::string rest = line.substr(line.find('|') + 1);
    const std::string captionPart = box.CaptionOf(i);
    const std::string expressionPart = box.ExpressionOf(i);
    Check(rest.compare(0, captionPart.size(), captionPart) == 0, "caption not at the start");
    Check(expressionPart.size() <= kMaxHistoryExpression, "expression too long");
    (void)box.ItemPart(i, 1);
  }
  Check(box.CaptionOf(-1).empty() && box.ExpressionOf(box.Items().Count()).empty(),
        "entry outside the list");

  try {
    box.AddHistoryItem(expression, caption);
  } catch (const Exception&) {
    return 0;
  }
  // An entry without a caption goes under its own expression; without either, nothing is
  // added.
  const std::string name = caption.empty() ? expression : caption;
  if (name.empty()) {
    Check(ReadFile(path) == store, "store touched though nothing was added");
    return 0;
  }
  std::string expected;
  for (const std::string& line : others) expected += line + "\r\n";
  for (const std::string& line : mine) expected += line + "\r\n";
  // Saved in UTF-8, each part on its own: a part that is not UTF-8 is code page 1250, and
  // never changes the UTF-8 of the key or of the other part.
  const std::string entry = key + "|" + NormalizedUtf8(OneLine(name)) + "|" +
                            NormalizedUtf8(OneLine(expression));
  expected += entry + "\r\n";
  Check(ReadFile(path) == expected, "saved store differs");

  // The same store read again shows the new entry last, under its caption.
  TQuorHistoryCombo again;
  again.SetFileNameKey(key);
  again.SetFileName(path);
  const int last = again.Items().Count() - 1;
  Check(last == static_cast<int>(mine.size()), "entry not added once");
  Check(again.Items().Strings(last) == entry,
        "entry not read back as it was added");
  return 0;
}
