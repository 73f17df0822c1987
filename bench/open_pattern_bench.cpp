// Writing N rows of a 60-column table into an encrypted data file: one open
// and one transaction for all rows, against one open (and implicit
// transaction) per row, the row-at-a-time access pattern of the original
// program. Opening costs the key derivation every time, so the second
// pattern's cost grows with N at tens of milliseconds per row.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/database.h"

namespace {

namespace fs = std::filesystem;
using namespace qn::store;

const std::string kPassword = "bench-password";

TableDef wideTable() {
  TableDef def;
  def.name = "損益計算書";
  def.columns.push_back({"ﾀｲﾄﾙ", ColType::Text});
  def.columns.push_back({"SeqNo", ColType::I4});
  for (int i = 0; i < 58; ++i) def.columns.push_back({"科目" + std::to_string(i), ColType::R8});
  return def;
}

std::vector<std::pair<std::string, Value>> rowValues(const TableDef& def, int n) {
  std::vector<std::pair<std::string, Value>> v;
  v.emplace_back("ﾀｲﾄﾙ", Value(std::string("実データ")));
  v.emplace_back("SeqNo", Value(std::int64_t{n}));
  for (std::size_t c = 2; c < def.columns.size(); ++c)
    v.emplace_back(def.columns[c].name, Value(1000.5 * static_cast<double>(c + n)));
  return v;
}

fs::path freshFile(const TableDef& def) {
  fs::path p = fs::temp_directory_path() / ("qn_bench_" + std::to_string(getpid()) + ".jmb");
  fs::remove(p);
  auto db = Database::open(p, OpenMode::Create, kPassword);
  if (!db || !db->createTable(def)) return {};
  return p;
}

void BM_OneOpenForAllRows(benchmark::State& state) {
  const TableDef def = wideTable();
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    fs::path p = freshFile(def);
    state.ResumeTiming();
    auto db = Database::open(p, OpenMode::ReadWrite, kPassword);
    if (!db) return state.SkipWithError("the file does not open");
    Transaction tx(*db);
    for (int r = 0; r < rows; ++r)
      if (!db->insertRow(def.name, rowValues(def, r))) return state.SkipWithError("a row failed");
    if (!tx.commit()) return state.SkipWithError("the commit failed");
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_OpenPerRow(benchmark::State& state) {
  const TableDef def = wideTable();
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    fs::path p = freshFile(def);
    state.ResumeTiming();
    for (int r = 0; r < rows; ++r) {
      auto db = Database::open(p, OpenMode::ReadWrite, kPassword);
      if (!db || !db->insertRow(def.name, rowValues(def, r)))
        return state.SkipWithError("a row failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

BENCHMARK(BM_OneOpenForAllRows)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPerRow)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
