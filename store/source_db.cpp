/*
 * Builds the source database from the CSV texts the program carries and lays out the program
 * folder around it. readTableCsv parses one CSV text and checks it against a table definition.
 * loadCsvIntoTable inserts those rows, but only once the whole text has passed.
 * buildSourceDatabase creates every table in a temporary file inside one transaction, loads each
 * "<table>.csv", appends the kept journal samples, commits and only then puts the file in place of
 * the target. initProgramFolder creates the folders and the INI file and reads the data password;
 * it then either opens the existing database to check it or rebuilds it.
 */
#include "store/source_db.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app/context.h"
#include "app/ini.h"
#include "store/csv.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "store/journal_samples.h"

namespace qn::store {

namespace fs = std::filesystem;

namespace {

// The optional extra last header that readTableCsv accepts and whose cells it drops.
constexpr std::string_view kProvenanceColumn = "provenance";

Result<void> error(std::string_view file, int line, const std::string& what) {
  std::string msg(file);
  // A line of 0 or less leaves the number out: "x.csv: problem" rather than "x.csv:12: problem".
  if (line > 0) msg += ":" + std::to_string(line);
  return Failure{Reason::Invalid, msg + ": " + what};
}

// A CSV cell converted to the column's type; false when it does not fit.
bool convertCell(const std::string& cell, ColType type, Value& out) {
  // An empty cell is null for every type, so an empty text cell is stored as null, not as "".
  if (cell.empty()) {
    out = Value{};
    return true;
  }
  switch (type) {
    case ColType::Text:
      out = Value(cell);
      return true;
    case ColType::I2:
    case ColType::I4: {
      // strtoll and strtod set errno only on error, so a value left over from before would fail a
      // valid cell.
      errno = 0;
      char* end = nullptr;
      long long v = std::strtoll(cell.c_str(), &end, 10);
      // Trailing characters are rejected because end stops before them, so "12a" and "12.0" both
      // fail.
      if (errno || end != cell.c_str() + cell.size()) return false;
      // I2 allows -32768..32767 and I4 the 32-bit range, so "40000" fits I4 but not I2.
      long long lo = type == ColType::I2 ? -32768 : INT32_MIN;
      long long hi = type == ColType::I2 ? 32767 : INT32_MAX;
      if (v < lo || v > hi) return false;
      out = Value(static_cast<std::int64_t>(v));
      return true;
    }
    case ColType::R8: {
      errno = 0;
      char* end = nullptr;
      double v = std::strtod(cell.c_str(), &end);
      // "inf" and "nan" parse but fail isfinite, and "1e999" fails through ERANGE.
      if (errno || end != cell.c_str() + cell.size() || !std::isfinite(v)) return false;
      out = Value(v);
      return true;
    }
  }
  // Reached only for a ColType value outside the enum.
  return false;
}

// Supplies the name of a column type for the message that rejects a cell.
const char* typeWord(ColType t) {
  switch (t) {
    case ColType::I2:
      return "16 ビットの整数";
    case ColType::I4:
      return "32 ビットの整数";
    case ColType::R8:
      return "数値";
    case ColType::Text:
      return "文字列";
  }
  return "値";
}

}  // namespace

CsvTable readTableCsv(const TableDef& def, std::string_view fileName, std::string_view content) {
  CsvTable out;
  // Sets the error and clears any rows gathered so far, so a failed result never carries partial
  // rows.
  auto fail = [&](int line, const std::string& what) {
    out.result = error(fileName, line, what);
    out.rows.clear();
    out.lines.clear();
    return out;
  };
  auto parsed = parseCsv(content);
  // The parser's message leads with its line: "file:line: problem".
  if (!parsed) {
    // The parser's message already begins with its line, so only the file name and a colon are put
    // in front.
    out.result = Failure{Reason::Invalid, std::string(fileName) + ":" + parsed.failure().message};
    return out;
  }
  const std::vector<CsvRecord>& records = *parsed;
  if (records.empty()) return fail(1, "見出しの行がありません");

  const auto& header = records.front().fields;
  std::size_t width = def.columns.size();
  // The provenance header is accepted only as exactly one extra, last column; a 5-column table
  // accepts 5 headers, or 6 when the sixth is "provenance".
  bool provenance = header.size() == width + 1 && header.back() == kProvenanceColumn;
  if (header.size() != width && !provenance)
    return fail(1, "見出しの列数が " + std::to_string(header.size()) + " です。表「" + def.name +
                       "」の列数は " + std::to_string(width) + " です");
  // Only the first width names are compared, which leaves out the provenance header.
  for (std::size_t i = 0; i < width; ++i)
    if (header[i] != def.columns[i].name)
      return fail(1, std::to_string(i + 1) + " 列目が「" + header[i] + "」です。「" +
                         def.columns[i].name + "」でなければなりません");

  for (std::size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& rec = records[r];
    // Each record must match the header's width, including the provenance column when present;
    // cells past width are never converted, so provenance values are dropped.
    if (rec.fields.size() != header.size())
      return fail(rec.line, "項目数が " + std::to_string(rec.fields.size()) + " です。" +
                                std::to_string(header.size()) + " でなければなりません");
    Row row(width);
    for (std::size_t c = 0; c < width; ++c)
      if (!convertCell(rec.fields[c], def.columns[c].type, row[c]))
        return fail(rec.line, "列「" + def.columns[c].name + "」の「" + rec.fields[c] + "」は" +
                                  typeWord(def.columns[c].type) + "ではありません");
    out.rows.push_back(std::move(row));
    // lines stays parallel to rows so that an insert failure can name the CSV line of its row.
    out.lines.push_back(rec.line);
  }
  return out;
}

Result<void> loadCsvIntoTable(Database& db, const TableDef& def, std::string_view fileName,
                             std::string_view content) {
  // Every record is checked before any is written.
  CsvTable table = readTableCsv(def, fileName, content);
  // A failed check returns here before any insert.
  if (!table.result.ok()) return table.result;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    std::vector<std::pair<std::string, Value>> values;
    for (std::size_t c = 0; c < def.columns.size(); ++c)
      values.emplace_back(def.columns[c].name, table.rows[r][c]);
    // An insert failure reports that row's CSV line, and rows inserted before it are not removed
    // here.
    if (auto id = db.insertRow(def.name, values); !id)
      return error(fileName, table.lines[r], id.failure().message);
  }
  return {};
}

Result<void> buildSourceDatabase(const fs::path& target, const std::string& password,
                                const std::vector<EmbeddedFile>& files,
                                const std::vector<JournalSample>& keptSamples) {
  std::error_code ec;
  // The target is left untouched until the temporary file is complete and committed.
  const fs::path tmp = uniqueTempPath(target);
  Result<void> result;
  {
    auto db = Database::open(tmp, OpenMode::Create, password);
    if (!db) return error(tmp.string(), 0, db.failure().message);
    Transaction tx(*db);
    for (const TableDef* def : allTables())
      if (auto created = db->createTable(*def); !created)
        return error(def->name, 0, created.failure().message);
    for (const EmbeddedFile& f : files) {
      std::string_view name = f.name;
      // Names shorter than four characters or not ending in ".csv" are skipped; "xyz.csv" maps to
      // table "xyz".
      if (name.size() < 4 || name.substr(name.size() - 4) != ".csv") continue;
      std::string table(name.substr(0, name.size() - 4));
      const TableDef* def = findTable(table);
      if (!def) {
        // A CSV with no known table fails the whole build rather than being ignored.
        result = error(name, 0, "no table of this name");
        break;
      }
      result = loadCsvIntoTable(*db, *def, name, f.content);
      if (!result.ok()) break;
    }
    // The kept samples are appended after all CSV files are loaded, so the shipped samples are
    // already present to be matched against.
    if (result.ok() && !keptSamples.empty())
      if (auto kept = appendMissingJournalSamples(*db, keptSamples); !kept)
        result = error(kJournalSampleTable, 0, kept.failure().message);
    // Commits only if every load and append succeeded.
    if (result.ok())
      if (auto committed = tx.commit(); !committed)
        result = error(tmp.string(), 0, committed.failure().message);
  }
  if (!result.ok()) {
    discardTempFile(tmp);
    return result;
  }
  // The target is replaced only after a successful commit; if the replacement fails, the temporary
  // file is removed.
  replaceWithFile(tmp, target, password, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return error(target.string(), 0, "cannot write: " + ec.message());
  }
  return {};
}

Result<void> initProgramFolder(const AppContext& ctx, bool rebuildSource) {
  std::error_code ec;
  for (const fs::path& dir : {ctx.sourceDbFolder, ctx.userDbFolder, ctx.programFolder / "Doc"}) {
    // create_directories succeeds on folders that already exist.
    fs::create_directories(dir, ec);
    if (ec) return error(dir.string(), 0, "cannot create the folder: " + ec.message());
  }
  fs::path ini = ctx.iniFile();
  // An existing INI file is never overwritten.
  if (!fs::exists(ini, ec)) {
    const EmbeddedFile* shipped = nullptr;
    for (const auto& f : embeddedDataFiles())
      if (f.name == kIniFileName) shipped = &f;
    if (!shipped) return error(ini.string(), 0, "the program carries no INI file");
    std::ofstream out(ini, std::ios::binary);
    out.write(shipped->content.data(), static_cast<std::streamsize>(shipped->content.size()));
    // The stream state after the write covers both a failed open and a failed write.
    if (!out) return error(ini.string(), 0, "cannot write");
  }
  std::string password = dataPassword(ctx);
  // An empty password stops the work before any database is opened.
  if (password.empty())
    return error(ini.string(), 0,
                 "no data password (section [" + std::string(kPasswordSection) + "], key " +
                     std::string(kPasswordKey) + ")");
  fs::path source = ctx.sourceDatabase();
  // Without a rebuild, the existing database is opened read-only only to prove it opens with this
  // password; it is then closed and left as it is.
  if (!rebuildSource && fs::exists(source, ec)) {
    if (auto db = Database::open(source, OpenMode::ReadOnly, password); !db)
      return error(source.string(), 0, db.failure().message);
    return {};
  }
  // A rebuild (a new program version's tables) keeps the samples the user
  // added to the old database; one that cannot be read has none to keep.
  std::vector<JournalSample> kept;
  if (fs::exists(source, ec))
    if (auto old = readJournalSamples(source, password)) kept = std::move(*old);
  return buildSourceDatabase(source, password, embeddedDataFiles(), kept);
}

}  // namespace qn::store
