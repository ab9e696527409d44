/*
 * Chooses the engine from the URL prefix: "sqlite:" opens the file named by the text after those
 * seven characters, and either PostgreSQL scheme hands the whole URL to libpq; an empty path or
 * any other prefix throws DatabaseError.
 */
#include <memory>
#include <string>

#include "db/database.h"
#include "db/postgres_database.h"
#include "db/sqlite_database.h"

namespace qev::db {

std::unique_ptr<Database> OpenDatabase(const std::string& url) {
  if (url.rfind("sqlite:", 0) == 0) {
    const std::string path = url.substr(7);
    if (path.empty()) throw DatabaseError("no file in database URL '" + url + "'");
    return std::make_unique<SqliteDatabase>(path);
  }
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
    return std::make_unique<PostgresDatabase>(url);
  }
  throw DatabaseError("unknown database URL '" + url + "' (expected sqlite:PATH or postgresql://...)");
}

}  // namespace qev::db
