// Loading the score tables from the source database.
#include <exception>

#include "keishin/score_tables.h"
#include "store/database.h"

namespace qn::keishin {

void Class経審Tables_Serach::SetPassWord(std::string password) {
  password_ = std::move(password);
}

void Class経審Tables_Serach::DataBaseName(std::filesystem::path path) {
  path_ = std::move(path);
}

int Class経審Tables_Serach::ClsInitalize() {
  try {
    // Opening an encrypted file costs a key derivation: one open serves all ten.
    auto db = store::Database::open(path_, store::OpenMode::ReadOnly, password_);
    if (!db) {
      loadError_ = path_.string() + ": " + db.failure().message;
      return -1;
    }
    // Filled aside, so a failed load leaves the tables in use untouched.
    ScoreTableSet loaded;
    for (std::string_view name : kScoreTableNames) {
      if (!db->hasTable(name)) {
        loadError_ = std::string(name) + ": 表がありません";
        return -1;
      }
      auto rs = db->readTable(name);
      if (!rs) {
        loadError_ = std::string(name) + ": 読めません (" + rs.failure().message + ")";
        return -1;
      }
      if (auto read = readScoreTable(name, rs->fieldNames(), rs->rows(), loaded); !read) {
        const Failure& e = read.failure();
        loadError_ = std::string(name) + (e.row ? ": " + std::to_string(e.row) + " 行目" : "") +
                     ": " + e.message;
        return -1;
      }
    }
    tables_ = std::move(loaded);
    loadError_.clear();
    return 0;
  } catch (const std::exception& e) {
    loadError_ = e.what();
    return -1;
  }
}

}  // namespace qn::keishin
