#include "store/data_file_check.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "app/context.h"
#include "app/values.h"

namespace qn::store {

namespace {

// Tables a file older than 1.2 gets fresh from the source, replacing its
// own. Before them "version" is copied in, when the file has no version.
constexpr std::array<std::string_view, 11> kReplacedAtUpgrade = {
    "技術職員名簿",       "業種別技術職員コード表",
    "工種コード",         "samary",
    "税務2_MAIN",         "税務2_加算項目",
    "税務2_減算項目",     "税務2_特控除住民税",
    "税務2_特控除法人税", "仕訳_2",
    "税務2_勘どころ"};

struct NewColumn {
  std::string_view name;
  ColType type;
};

// Columns added after the first releases; a file or source that lacks one
// gets it, empty in every row.
constexpr std::array<NewColumn, 7> kNewPLColumns = {{{"調整額", ColType::R8},
                                                     {"仕訳税", ColType::R8},
                                                     {"役員報酬", ColType::R8},
                                                     {"社長借入金等", ColType::R8},
                                                     {"特別償却準備金積立額", ColType::R8},
                                                     {"特別償却準備金取崩額", ColType::R8},
                                                     {"特別償却準備金", ColType::R8}}};
constexpr std::array<NewColumn, 17> kNewBSColumns = {{{"Version", ColType::I2},
                                                      {"保険積立金", ColType::R8},
                                                      {"土地", ColType::R8},
                                                      {"有形固定資産計", ColType::R8},
                                                      {"引当金(固定資産)", ColType::R8},
                                                      {"そのた差額", ColType::R8},
                                                      {"評価差額金", ColType::R8},
                                                      {"自己株式", ColType::R8},
                                                      {"資本準備金", ColType::R8},
                                                      {"資本剰余金", ColType::R8},
                                                      {"短期貸付金", ColType::R8},
                                                      {"仕訳_その他流動負債", ColType::R8},
                                                      {"仕訳_未払法人税", ColType::R8},
                                                      {"連動_未払法人税", ColType::R8},
                                                      {"連動_流動資産", ColType::R8},
                                                      {"利益準備金", ColType::R8},
                                                      {"債務免除益", ColType::R8}}};

constexpr std::string_view kCurrentVersion = "1.3";

Failure failed(std::string why) {
  return Failure{Reason::Invalid, std::move(why)};
}

Failure copyFailure(std::string_view table, const Failure& why) {
  return failed("テーブル「" + std::string(table) + "」を元データベースから写せません (" +
                why.message + ")");
}

// The version a file states in its "version" table (parsed as a typed
// amount, so "1.2" and " 1.2" agree); 0 without the table.
double fileVersion(Database& db) {
  auto table = db.findTable("version");
  if (!table) return 0;
  Recordset rs = db.openTable(*table);
  return parseAmount(rs.text("Version"));
}

// Writes the version into every row of "version", adding the row when the
// table is empty.
Result<void> setVersion(Database& db, std::string_view version) {
  auto table = db.findTable("version");
  if (!table) return Failure{Reason::Invalid, "テーブル「version」がありません"};
  Recordset rs = db.openTable(*table);
  if (rs.fieldIndex("Version") < 0) return Failure{Reason::Invalid, "列「Version」がありません"};
  if (rs.recordCount() == 0) {
    rs.addNew();
    rs.set("Version", Value(std::string(version)));
    return rs.update();
  }
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    rs.edit();
    rs.set("Version", Value(std::string(version)));
    if (auto updated = rs.update(); !updated) return updated;
  }
  return {};
}

// Adds each listed column the table lacks (names compared without regard
// to case, as the engine does). A file without the table has nothing to
// add to: its data sets fail their own validation later.
template <std::size_t N>
Result<void> addMissingColumns(Database& db, std::string_view tableName,
                               const std::array<NewColumn, N>& columns) {
  auto table = db.findTable(tableName);
  if (!table) return {};
  const auto present = db.fieldNames(*table);
  for (const auto& c : columns) {
    bool has = std::any_of(present.begin(), present.end(),
                           [&](const std::string& p) { return equalsIgnoringAsciiCase(p, c.name); });
    if (has) continue;
    if (auto added = db.addField(*table, c.name, c.type); !added) return added;
  }
  return {};
}

Result<void> addMissingColumns(Database& db) {
  if (auto pl = addMissingColumns(db, "損益計算書", kNewPLColumns); !pl) return pl;
  return addMissingColumns(db, "貸借対照表", kNewBSColumns);
}

// The source gets the same columns and, with a file that was not at the
// current version, the current version. Its own transaction: a source that
// cannot be written (an installation folder without write access) keeps
// working as it is and does not stop the data file.
void upgradeSource(Database& source, bool setCurrentVersion) {
  Transaction tx(source);
  if (!tx.active()) return;
  if (!addMissingColumns(source)) return;
  if (setCurrentVersion && source.hasTable("version") && !setVersion(source, kCurrentVersion))
    return;
  (void)tx.commit();
}

}  // namespace

SourceConnection::SourceConnection(const AppContext& ctx, const std::string& password)
    : SourceConnection(ctx.sourceDatabase(), password) {}

Database* SourceConnection::get() {
  if (!tried_) {
    tried_ = true;
    auto opened = Database::open(file_, OpenMode::ReadWrite, password_);
    if (opened) db_ = std::move(*opened);
    else error_ = openErrorText(opened.failure());
  }
  return db_ ? &*db_ : nullptr;
}

Result<CheckedFile> checkDataFile(const std::filesystem::path& file, bool fullCheck,
                                  const AppContext& ctx, const std::string& password) {
  SourceConnection source(ctx, password);
  return checkDataFile(file, fullCheck, source, password);
}

Result<CheckedFile> checkDataFile(const std::filesystem::path& file, bool fullCheck,
                                  SourceConnection& source, const std::string& password,
                                  const std::function<void(Database&)>& whenPassed) {
  auto db = Database::open(file, fullCheck ? OpenMode::ReadWrite : OpenMode::ReadOnly, password);
  if (!db && fullCheck && db.failure().reason == Reason::ReadOnly) {
    // A write-protected file is listed as it stands (it cannot be
    // upgraded); the commands that would write it say it is protected.
    db = Database::open(file, OpenMode::ReadOnly, password);
    if (db && db->hasTable("企業情報")) {
      if (whenPassed) whenPassed(*db);
      return CheckedFile{};
    }
  }
  if (!db) return failed(openErrorText(db.failure()));
  if (db->tables().empty()) return failed("テーブルがありません");
  if (!fullCheck) {
    if (whenPassed) whenPassed(*db);
    return CheckedFile{};
  }

  if (!db->hasTable("企業情報")) return failed("テーブル「企業情報」がありません");
  Database* src = source.get();
  if (!src) return failed("元データベース: " + source.error());

  Transaction tx(*db);
  if (!tx.active()) return failed("書き込めません (" + tx.begun().failure().message + ")");
  auto copy = [&](std::string_view table) { return db->copyTableFrom(*src, table); };

  for (auto table : kTaxNavigatorTables) {
    if (db->hasTable(table)) continue;
    if (auto copied = copy(table); !copied) return copyFailure(table, copied.failure());
  }

  // A file states its version in "version"; a file without that table is
  // older than any version and counts as 0.
  CheckedFile result;
  const bool hasVersionTable = db->hasTable("version");
  const double v = hasVersionTable ? fileVersion(*db) : 0;
  if (hasVersionTable && v < 1.2) {
    result.upgraded = true;
    if (!setVersion(*db, "1.2")) return failed("版を書き込めません");
  }
  if (v == 0 || result.upgraded) {
    if (v == 0)
      if (auto copied = copy("version"); !copied) return copyFailure("version", copied.failure());
    for (auto table : kReplacedAtUpgrade)
      if (auto copied = copy(table); !copied) return copyFailure(table, copied.failure());
    result.upgraded = true;
  }

  const bool atCurrentVersion = v == parseAmount(kCurrentVersion);
  upgradeSource(*src, !atCurrentVersion);
  if (auto added = addMissingColumns(*db); !added)
    return failed("列を追加できません (" + added.failure().message + ")");
  if (!atCurrentVersion && !setVersion(*db, kCurrentVersion)) return failed("版を書き込めません");
  if (auto committed = tx.commit(); !committed)
    return failed("書き込めません (" + committed.failure().message + ")");
  if (whenPassed) whenPassed(*db);
  return result;
}

}  // namespace qn::store
