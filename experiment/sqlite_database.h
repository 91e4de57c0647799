#pragma once
// The one place that speaks SQLite's C interface. The rest of the program sees a database
// and its prepared statements, and gives every value as a bound parameter: statement texts
// are fixed in the code, never assembled from what a file or a user supplies.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvik::experiment {

// A failed SQLite call; what() is SQLite's own English text, for logs and tests. Callers
// turn it into a German message of their own.
class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters count from 1, as in SQLite.
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
  Statement& Bind(int index, std::string_view text);
  Statement& BindNull(int index);

  // One step: true while a row is there to read.
  bool Step();
  // Runs a statement that returns no rows, then makes it ready for new parameters.
  void Run();
  // Binds `values` to ?1, ?2 … in their order, then runs.
  template <typename... Values>
  void RunWith(const Values&... values) {
    int index = 0;
    (Bind(++index, values), ...);
    Run();
  }
  void Reset();

  int ColumnCount() const;
  enum class Type { kInteger, kReal, kText, kBlob, kNull };
  // Columns count from 0, as in SQLite.
  Type ColumnType(int column) const;
  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
};

class Database {
 public:
  // A fresh database in memory.
  static Database InMemory();
  // The file at `path`, created when missing, for the autosave that grows on disk.
  static Database OnDisk(const std::string& path);
  // A read-only database over the bytes of a whole file, read beforehand: the file on
  // disk is never opened by SQLite, so opening an experiment cannot change it.
  static Database FromImage(std::string_view image);

  Database(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Fixed statements only (schema, pragmas, transactions).
  void Execute(std::string_view sql);
  Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
  // The integer a pragma or a one-value query returns.
  std::int64_t QueryInteger(std::string_view sql);
  // The whole database as the bytes of a file.
  std::string Image() const;

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace tarvik::experiment
