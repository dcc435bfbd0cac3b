// SPDX-License-Identifier: MIT
#include "cli/row_formats.h"

#include <algorithm>
#include <functional>

#include "cli/cli_options.h"

namespace quor::cli {
namespace {

// Turns rows of values into csv, tsv, jsonl or table text on a FILE the caller provides.
// MakeRowWriter looks the format's name up in one table and builds its writer; a value then goes
// through Format to become text and a number flag, and Row joins such cells into a line. Header
// has to come before the first Row: the JSON writer takes its keys from it, the table writer its
// titles and column count. The table writer holds its first rows to measure them, so Finish must
// follow the last row; the other writers write each row as it comes.
bool IsNumber(const Variant& value) {
  switch (value.Type()) {
    case VarType::Integer:
    case VarType::SmallInt:
    case VarType::Byte:
    case VarType::Real:
    case VarType::Single:
    case VarType::Currency:
      return true;
    default:
      return false;
  }
}

bool HoldsNul(const Variant& value) {
  return value.IsText() && value.RawText().find('\0') != std::string_view::npos;
}

void Write(FILE* out, const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); }

// --- csv and tsv ------------------------------------------------------------------------

// One CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  // A quote inside the text is doubled and the whole put in quotes: a"b becomes "a""b". A text
  // with none of these characters goes out unchanged.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

class DelimitedWriter : public RowWriter {
 public:
  DelimitedWriter(FILE* out, bool tabs) : out_(out), tabs_(tabs) {}
  FormattedCell Format(const Variant& value) const override {
    // TSV has no quoting: its texts are always escaped. CSV quotes, but most readers
    // take a NUL for the end of the file, so a text holding one is escaped there too.
    return {ValueText(value, tabs_ || HoldsNul(value)), IsNumber(value)};
  }
  void Header(const std::vector<std::string>& titles) override {
    std::vector<FormattedCell> cells;
    // Titles do not pass through Format, so a tsv title is escaped here; a csv title is left for
    // CsvField to quote in Row.
    for (const std::string& t : titles) cells.push_back({tabs_ ? Escaped(t) : t, false});
    Row(cells);
  }
  void Row(const std::vector<FormattedCell>& cells) override {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) line += tabs_ ? '\t' : ',';
      // A tsv cell was escaped before it came here, so it can be joined as it is. Csv quoting
      // waits until now, as it depends on the finished text.
      line += tabs_ ? cells[i].text : CsvField(cells[i].text);
    }
    line += '\n';
    Write(out_, line);
  }

 private:
  static std::string Escaped(const std::string& utf8) { return ValueText(Variant::FromText(utf8)); }
  FILE* out_;
  bool tabs_;
};

// --- jsonl ------------------------------------------------------------------------------

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

class JsonLinesWriter : public RowWriter {
 public:
  explicit JsonLinesWriter(FILE* out) : out_(out) {}
  FormattedCell Format(const Variant& value) const override {
    switch (value.Type()) {
      case VarType::Empty:
      case VarType::Null:
        return {"null", false};
      case VarType::Logical:
      case VarType::Integer:
      case VarType::SmallInt:
      case VarType::Byte:
      case VarType::Real:
      case VarType::Single:
      case VarType::Currency:
        return {ValueText(value), IsNumber(value)};
      default:
        // ValueText is told not to escape, because JsonString does it; doing both would double the
        // backslashes.
        return {JsonString(ValueText(value, false)), false};
    }
  }
  void Header(const std::vector<std::string>& titles) override {
    keys_.clear();
    for (const std::string& t : titles) keys_.push_back(JsonString(t) + ":");
  }
  void Row(const std::vector<FormattedCell>& cells) override {
    std::string line = "{";
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) line += ',';
      // The key already holds its quotes and colon. The index is not checked, so a row must not
      // have more cells than Header had titles.
      line += keys_[i] + cells[i].text;
    }
    line += "}\n";
    Write(out_, line);
  }

 private:
  FILE* out_;
  std::vector<std::string> keys_;
};

// --- table ------------------------------------------------------------------------------

// Characters on a terminal: code points, each taken as one column wide.
size_t DisplayWidth(const std::string& utf8) {
  // Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx): é is C3 A9 and counts as 1.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

class TableWriter : public RowWriter {
 public:
  explicit TableWriter(FILE* out) : out_(out) {}
  FormattedCell Format(const Variant& value) const override {
    // Escaped, so a line break or a tab cannot break the columns.
    return {ValueText(value), IsNumber(value)};
  }
  void Header(const std::vector<std::string>& titles) override {
    titles_.clear();
    for (const std::string& t : titles) titles_.push_back({ValueText(Variant::FromText(t)), false});
    widths_.assign(titles_.size(), 0);
    Measure(titles_);
  }
  void Row(const std::vector<FormattedCell>& cells) override {
    // Row 1001 finds the store full, so Flush writes the header and the held rows before it.
    // flushed_ is tested too, since Flush empties held_ and later rows would otherwise be held
    // again.
    if (held_.size() < kRowsMeasured && !flushed_) {
      held_.push_back(cells);
      Measure(cells);
      return;
    }
    Flush();
    WriteRow(cells);
  }
  void Finish() override { Flush(); }

 private:
  // Rows that set the widths; a later wider value only pushes its own line out.
  static constexpr size_t kRowsMeasured = 1000;

  void Measure(const std::vector<FormattedCell>& cells) {
    for (size_t i = 0; i < cells.size() && i < widths_.size(); ++i)
      widths_[i] = std::max(widths_[i], DisplayWidth(cells[i].text));
  }
  void Flush() {
    // Finish comes here as well, possibly after a long table was already flushed. With no rows at
    // all, the titles and the rule are still written.
    if (flushed_) return;
    flushed_ = true;
    WriteRow(titles_);
    std::string rule;
    for (size_t i = 0; i < widths_.size(); ++i) {
      if (i) rule += "  ";
      rule += std::string(widths_[i], '-');
    }
    Write(out_, rule + "\n");
    for (const auto& row : held_) WriteRow(row);
    held_.clear();
  }
  void WriteRow(const std::vector<FormattedCell>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      const size_t width = i < widths_.size() ? widths_[i] : 0;
      // The min keeps the unsigned subtraction from wrapping when a late row is wider than its
      // column: width 5 and a text of 8 give a pad of 0, not a huge one.
      const size_t pad = width - std::min(width, DisplayWidth(cells[i].text));
      if (i) line += "  ";
      const bool last = i + 1 == cells.size();
      if (cells[i].number) line += std::string(pad, ' ') + cells[i].text;
      else line += cells[i].text + (last ? std::string() : std::string(pad, ' '));
    }
    // A blank last cell leaves no blanks at the end of the line.
    line.erase(line.find_last_not_of(' ') + 1);
    Write(out_, line + "\n");
  }

  FILE* out_;
  std::vector<FormattedCell> titles_;
  std::vector<size_t> widths_;
  std::vector<std::vector<FormattedCell>> held_;
  bool flushed_ = false;
};

struct FormatEntry {
  const char* name;
  std::function<std::unique_ptr<RowWriter>(FILE*)> make;
};

const std::vector<FormatEntry>& Formats() {
  // RowFormatNames lists the names in this order, and MakeRowWriter searches the same table, so a
  // new entry shows in both.
  static const std::vector<FormatEntry> formats = {
      {"csv", [](FILE* out) { return std::make_unique<DelimitedWriter>(out, false); }},
      {"tsv", [](FILE* out) { return std::make_unique<DelimitedWriter>(out, true); }},
      {"jsonl", [](FILE* out) { return std::make_unique<JsonLinesWriter>(out); }},
      {"table", [](FILE* out) { return std::make_unique<TableWriter>(out); }},
  };
  return formats;
}

}  // namespace

std::string RowFormatNames() {
  std::string names;
  for (const FormatEntry& f : Formats()) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}

// The name must match exactly, case included. The writer keeps `out` as a plain pointer and does
// not close it, so the file must stay open as long as the writer is used.
std::unique_ptr<RowWriter> MakeRowWriter(const std::string& format, FILE* out) {
  for (const FormatEntry& f : Formats())
    if (format == f.name) return f.make(out);
  return nullptr;
}

}  // namespace quor::cli
