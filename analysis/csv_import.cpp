#include "analysis/csv_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "device/regular_file.h"

namespace tarvik::analysis {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
// A row wider than this, or more values than this in all, is no table of measurements;
// the caps keep a hostile file from taking the memory of the machine (a line of 50 MB of
// separators would otherwise be 25 million cells).
constexpr std::size_t kMaxColumns = 1000;
constexpr std::size_t kMaxValues = 25'000'000;
// The delimiter is judged on this many rows from the top.
constexpr int kSampleRows = 20;
// A cell quoted in a message is cut after this many characters.
constexpr std::size_t kQuotedChars = 24;

// German thousands grouping for the limits in messages: 2000000 -> "2.000.000".
std::string Grouped(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80         ? 1
                               : (c >> 5) == 6  ? 2
                               : (c >> 4) == 14 ? 3
                               : (c >> 3) == 30 ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += length;
  }
  return true;
}

// Spreadsheets on German Windows save CSV in their 8-bit code page: "°C", "Länge" then are
// Latin-1 bytes, which are read as such rather than shown as garbage.
std::string Utf8Text(std::string_view text) {
  if (ValidUtf8(text)) return std::string(text);
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// A cell as a message quotes it: „abc“, long ones cut short.
std::string Quoted(std::string_view cell) {
  std::string text = Utf8Text(cell);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) >> 6) == 2) continue;  // inside a character
    if (++chars > kQuotedChars) {
      text = text.substr(0, i) + "…";
      break;
    }
  }
  return "„" + text + "“";
}

std::string LineError(int line, const std::string& what) {
  return "Zeile " + std::to_string(line) + ": " + what;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits the text into records of cells, one record per line, except where a quoted cell
// holds a line break. Quotes doubled inside a quoted cell stand for one; text after a
// closing quote, and quotes inside an unquoted cell, are kept as they are.
class RecordReader {
 public:
  RecordReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  // The next record, false at the end of the text or at an unclosed quote. Cells past
  // kMaxColumns are read but not kept; TooWide() tells whether one of them held something.
  bool Next(std::vector<std::string>& cells) {
    if (pos_ >= text_.size()) return false;
    line_ = nextLine_;
    tooWide_ = false;
    std::size_t used = 0;
    for (;;) {
      if (used < kMaxColumns) {
        if (used == cells.size()) cells.emplace_back();
        if (!ReadCell(cells[used++])) return false;
      } else {
        if (!ReadCell(spare_)) return false;
        tooWide_ = tooWide_ || !Trimmed(spare_).empty();
      }
      if (pos_ < text_.size() && text_[pos_] == delimiter_) {
        ++pos_;
        continue;
      }
      EndLine();
      cells.resize(used);
      return true;
    }
  }

  // The line on which the last record began, from 1.
  int Line() const { return line_; }
  bool Unclosed() const { return unclosed_; }
  bool TooWide() const { return tooWide_; }

 private:
  bool AtCellEnd() const {
    const char c = text_[pos_];
    return c == delimiter_ || c == '\n' || c == '\r';
  }

  bool ReadCell(std::string& cell) {
    cell.clear();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      if (!ReadQuoted(cell)) return false;
    } else {
      pos_ = start;
    }
    const std::size_t rest = pos_;
    while (pos_ < text_.size() && !AtCellEnd()) ++pos_;
    cell.append(text_.substr(rest, pos_ - rest));
    return true;
  }

  bool ReadQuoted(std::string& cell) {
    for (;;) {
      const std::size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) {
        unclosed_ = true;
        return false;
      }
      const std::string_view part = text_.substr(pos_, quote - pos_);
      nextLine_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
      cell.append(part);
      pos_ = quote + 1;
      if (pos_ >= text_.size() || text_[pos_] != '"') return true;
      cell += '"';
      ++pos_;
    }
  }

  void EndLine() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++nextLine_;
  }

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int nextLine_ = 1;
  bool unclosed_ = false;
  bool tooWide_ = false;
  std::string spare_;
};

bool Blank(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string& cell) { return Trimmed(cell).empty(); });
}

// The first of TAB, ";" and "," that splits the first row and at least half of the first
// rows into two cells or more: a German file with decimal commas has ";" as well, and a
// TAB-separated one may hold either. None for a single column (a NUL, which no accepted
// text holds).
char DetectDelimiter(std::string_view text) {
  constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
  std::vector<std::string> cells;
  for (char candidate : kCandidates) {
    RecordReader reader(text, candidate);
    int rows = 0;
    int split = 0;
    bool firstSplit = false;
    while (rows < kSampleRows && reader.Next(cells)) {
      if (Blank(cells)) continue;
      if (rows == 0) firstSplit = cells.size() >= 2;
      ++rows;
      if (cells.size() >= 2) ++split;
    }
    if (firstSplit && 2 * split >= rows) return candidate;
  }
  return '\0';
}

enum class Decimal { Unknown, Point, Comma };

// Reads numbers, the decimal separator fixed by the first number that has one.
class NumberReader {
 public:
  explicit NumberReader(Decimal decimal) : decimal_(decimal) {}

  // The number in `cell`, NaN for an empty cell or "nan"; nothing when it is no number.
  std::optional<double> Read(std::string_view cell) {
    cell = Trimmed(cell);
    if (cell.empty()) return kGap;
    if (cell.front() == '+') cell.remove_prefix(1);
    const bool comma = cell.find(',') != std::string_view::npos;
    const bool point = cell.find('.') != std::string_view::npos;
    if (comma && point) return std::nullopt;
    if (comma || point) {
      const Decimal found = comma ? Decimal::Comma : Decimal::Point;
      if (decimal_ == Decimal::Unknown) decimal_ = found;
      if (found != decimal_) return std::nullopt;
    }
    buffer_.assign(cell);
    if (comma) std::replace(buffer_.begin(), buffer_.end(), ',', '.');
    double value = 0;
    const char* end = buffer_.data() + buffer_.size();
    const auto [last, error] = std::from_chars(buffer_.data(), end, value);
    if (error != std::errc() || last != end || std::isinf(value)) return std::nullopt;
    return std::isnan(value) ? kGap : value;
  }

 private:
  Decimal decimal_;
  std::string buffer_;
};

// A header cell: "U in V", "U [V]", "U (V)" or "U/V" give name "U" and unit "V"; a cell
// without a unit, or one that would leave no name, is the name alone.
Quantity QuantityOf(std::string_view cell) {
  const std::string_view text = Trimmed(cell);
  auto split = [&](std::size_t nameEnd, std::size_t unitStart,
                   std::size_t unitEnd) -> std::optional<Quantity> {
    std::string_view name = Trimmed(text.substr(0, nameEnd));
    if (name.ends_with('/')) name = Trimmed(name.substr(0, name.size() - 1));  // "v / (m/s)"
    if (name.empty()) return std::nullopt;
    return Quantity{Utf8Text(name), Utf8Text(Trimmed(text.substr(unitStart, unitEnd - unitStart)))};
  };
  std::optional<Quantity> quantity;
  for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'(', ')'}}) {
    const std::size_t at = text.rfind(open);
    if (!quantity && !text.empty() && text.back() == close && at != std::string_view::npos)
      quantity = split(at, at + 1, text.size() - 1);
  }
  if (const std::size_t in = text.rfind(" in "); !quantity && in != std::string_view::npos)
    quantity = split(in, in + 4, text.size());
  if (const std::size_t slash = text.find('/'); !quantity && slash != std::string_view::npos)
    quantity = split(slash, slash + 1, text.size());
  return quantity.value_or(Quantity{Utf8Text(text), {}});
}

std::string ColumnName(std::size_t index) {
  return "Spalte " + std::to_string(index + 1);
}

// The columns as they fill, row by row; a row wider than those before adds columns that
// are gaps in the earlier rows.
class TableBuilder {
 public:
  TableBuilder(const CsvLimits& limits, char delimiter)
      : limits_(limits), numbers_(delimiter == ',' ? Decimal::Point : Decimal::Unknown) {}

  void SetHeader(const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < Width(cells); ++c) AddColumn(QuantityOf(cells[c]));
  }

  // Takes one data row; the reason in German when it cannot.
  std::string AddRow(const std::vector<std::string>& cells, int line) {
    if (rows_ == limits_.maxRows)
      return "Die Datei hat mehr als " + Grouped(limits_.maxRows) + " Zeilen.";
    const std::size_t width = Width(cells);
    if (std::max(width, columns_.size()) * (rows_ + 1) > kMaxValues)
      return "Die Datei hat mehr als " + Grouped(kMaxValues) + " Werte.";
    while (columns_.size() < width) AddColumn({});
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const std::optional<double> value = c < cells.size() ? numbers_.Read(cells[c]) : kGap;
      if (!value) return LineError(line, Quoted(cells[c]) + " ist keine Zahl.");
      columns_[c].values.push_back(*value);
    }
    ++rows_;
    return {};
  }

  // The first column is x; a single column is numbered instead.
  Run Finish() {
    Run run;
    if (columns_.size() == 1) {
      run.x.quantity = {"Nr.", {}};
      for (std::size_t r = 0; r < rows_; ++r) run.x.values.push_back(static_cast<double>(r + 1));
    } else {
      run.x = std::move(columns_.front());
      columns_.erase(columns_.begin());
    }
    run.columns = std::move(columns_);
    return run;
  }

  std::size_t Rows() const { return rows_; }

  // Whether the cells read as a row of numbers, without fixing the decimal separator.
  bool AllNumbers(const std::vector<std::string>& cells) const {
    NumberReader probe = numbers_;
    return std::all_of(cells.begin(), cells.end(),
                       [&](const std::string& cell) { return probe.Read(cell).has_value(); });
  }

 private:
  // Up to the last cell that holds something: trailing separators add no column.
  static std::size_t Width(const std::vector<std::string>& cells) {
    std::size_t width = cells.size();
    while (width > 0 && Trimmed(cells[width - 1]).empty()) --width;
    return width;
  }

  void AddColumn(Quantity quantity) {
    if (quantity.name.empty()) quantity.name = ColumnName(columns_.size());
    columns_.push_back({std::move(quantity), std::vector<double>(rows_, kGap)});
  }

  const CsvLimits& limits_;
  NumberReader numbers_;
  std::vector<Column> columns_;
  std::size_t rows_ = 0;
};

CsvImport Refused(std::string error) {
  return {{}, std::move(error)};
}

std::string TooLarge(const CsvLimits& limits) {
  return "Die Datei ist größer als " + Grouped(limits.maxBytes >> 20) + " MiB.";
}

}  // namespace

CsvImport ParseCsv(std::string_view text, const CsvLimits& limits) {
  if (text.size() > limits.maxBytes) return Refused(TooLarge(limits));
  if (text.find('\0') != std::string_view::npos)
    return Refused("Die Datei ist keine Textdatei mit einer Tabelle.");
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  const char delimiter = DetectDelimiter(text);
  RecordReader reader(text, delimiter);
  TableBuilder table(limits, delimiter);
  std::vector<std::string> cells;
  bool first = true;
  while (reader.Next(cells)) {
    if (reader.TooWide())
      return Refused(LineError(reader.Line(), "mehr als " + Grouped(kMaxColumns) + " Spalten."));
    if (Blank(cells)) continue;
    if (first && !table.AllNumbers(cells)) {
      table.SetHeader(cells);
    } else if (std::string error = table.AddRow(cells, reader.Line()); !error.empty()) {
      return Refused(std::move(error));
    }
    first = false;
  }
  if (reader.Unclosed())
    return Refused(LineError(reader.Line(), "Ein Anführungszeichen wird nicht geschlossen."));
  if (table.Rows() == 0) return Refused("Die Datei enthält keine Messwerte.");
  return {table.Finish(), {}};
}

CsvImport ReadCsvFile(const std::string& path, const CsvLimits& limits) {
  const std::string failure = "Die Datei \"" + path + "\" kann nicht geladen werden";
  std::string content;
  if (const FileProblem problem = ReadRegularFile(path, limits.maxBytes, content)) {
    if (problem.kind == FileProblem::Kind::TooLarge)
      return Refused(failure + ". " + TooLarge(limits));
    return Refused(failure + ": " + FileProblemText(problem) + ".");
  }
  CsvImport read = ParseCsv(content, limits);
  if (!read.error.empty()) return Refused(failure + ". " + read.error);
  read.run.name = std::filesystem::path(path).stem().string();
  read.run.source = path;
  return read;
}

}  // namespace tarvik::analysis
