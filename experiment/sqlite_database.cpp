/*
 * Wraps SQLite's C calls in Statement and Database, and turns every failing result code into a
 * SqliteError carrying SQLite's message. Handles are opened without SQLite's own mutex, so one
 * connection must not be used by two threads at once. A Statement is prepared on its database's
 * handle, bound and stepped. A Database can also be built from, or written out as, the bytes of a
 * whole file.
 */
#include "experiment/sqlite_database.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace tarvik::experiment {
namespace {

// db is null only when SQLite could not allocate a handle at all, so there is no handle to ask for
// a message.
[[noreturn]] void Fail(sqlite3* db) {
  throw SqliteError(db ? sqlite3_errmsg(db) : "out of memory");
}

void Check(sqlite3* db, int result) {
  if (result != SQLITE_OK) Fail(db);
}

sqlite3* Open(const char* name, int flags) {
  sqlite3* db = nullptr;
  // Even a failed open can leave a handle holding the error text. The text is read first and the
  // handle then closed, since no Database will own it.
  const int result = sqlite3_open_v2(name, &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    const std::string text = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw SqliteError(text);
  }
  return db;
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), statement_(nullptr) {
  Check(db_,
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

Statement::~Statement() {
  sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, double value) {
  Check(db_, sqlite3_bind_double(statement_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  Check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the string_view need only live until this call
  // returns.
  Check(db_, sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8));
  return *this;
}

Statement& Statement::BindNull(int index) {
  Check(db_, sqlite3_bind_null(statement_, index));
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail(db_);
}

void Statement::Run() {
  while (Step()) {
  }
  Reset();
}

void Statement::Reset() {
  // Reset alone keeps the old bindings. Clearing them makes any parameter left unbound NULL on the
  // next run.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int Statement::ColumnCount() const {
  return sqlite3_column_count(statement_);
}

Statement::Type Statement::ColumnType(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return Type::kInteger;
    case SQLITE_FLOAT:
      return Type::kReal;
    case SQLITE_TEXT:
      return Type::kText;
    case SQLITE_BLOB:
      return Type::kBlob;
    default:
      return Type::kNull;
  }
}

std::int64_t Statement::Integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double Statement::Real(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // The length comes from sqlite3_column_bytes after the text call, so embedded zero bytes are
  // kept. A NULL column gives an empty string.
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string();
}

Database Database::InMemory() {
  return Database(Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
}

Database Database::OnDisk(const std::string& path) {
  return Database(Open(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
}

Database Database::FromImage(std::string_view image) {
  Database database(Open(":memory:", SQLITE_OPEN_READWRITE));
  // SQLite takes ownership of memory it allocated itself; the caller's string stays ours.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  // An empty image may give a null copy. That copy is passed on unchanged; only a non-empty image
  // makes a failed allocation an error.
  if (!copy && !image.empty()) throw SqliteError("out of memory");
  if (!image.empty()) std::memcpy(copy, image.data(), image.size());
  Check(database.db_,
        sqlite3_deserialize(database.db_, "main", copy, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY));
  return database;
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database::~Database() {
  sqlite3_close(db_);
}

void Database::Execute(std::string_view sql) {
  const std::string text(sql);
  Check(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr));
}

std::int64_t Database::QueryInteger(std::string_view sql) {
  Statement statement = Prepare(sql);
  return statement.Step() ? statement.Integer(0) : 0;
}

std::string Database::Image() const {
  sqlite3_int64 size = 0;
  // Flags 0 makes SQLite return a fresh copy it allocated, which is freed here once it has been
  // copied into the string.
  unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
  if (!bytes) throw SqliteError("out of memory");
  std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  return image;
}

}  // namespace tarvik::experiment
