// Checking a data file before it enters the catalogue, and bringing an older
// file up to the current layout from the source database.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/result.h"
#include "store/database.h"

namespace qn {
struct AppContext;
}

namespace qn::store {

// Per-file tax-navigator tables: every data file carries them, copied in from
// the source database when a file lacks one.
inline constexpr std::array<std::string_view, 12> kTaxNavigatorTables = {
    "税務Navi_MAIN",
    "税務Navi_決算対策",
    "税務Navi_加算項目",
    "税務Navi_減算項目",
    "税務Navi_法人税",
    "税務Navi_特別控除法人税",
    "税務Navi_特別控除道府県民税",
    "税務Navi_特別控除市長村民税",
    "税務Navi_道府県民税",
    "税務Navi_市町村民税",
    "税務Navi_欠損金",
    "税務Navi_災害損金"};

// The source database for a run of checks, opened once on first need: key
// derivation costs tens of milliseconds, so a discovery of many files shares
// one connection. It is opened writable because the check also brings the
// source itself up to date (missing columns, version).
class SourceConnection {
 public:
  SourceConnection(std::filesystem::path file, std::string password)
      : file_(std::move(file)), password_(std::move(password)) {}
  explicit SourceConnection(const AppContext& ctx, const std::string& password);

  // nullptr when the source cannot be opened; the reason is error().
  Database* get();
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path file_;
  std::string password_;
  std::optional<Database> db_;
  bool tried_ = false;
  std::string error_;
};

// A file that passed. A failure says why the file failed, on one line in
// the program's words.
struct CheckedFile {
  bool upgraded = false;  // the full check brought an old file up to date
};

// The quick check: the file opens with the password and lists a table.
// The full check also requires a table "企業情報" and upgrades the file:
// missing tax-navigator tables; for a file older than 1.2 (or without a
// version) the per-file and tax tables replaced by the source's; missing
// columns of "損益計算書" and "貸借対照表"; version "1.3". All writes to the
// file are one transaction, so a failure leaves it exactly as it was. A
// file that does not open is never written. The quick check never writes.
Result<CheckedFile> checkDataFile(const std::filesystem::path& file, bool fullCheck,
                                  const AppContext& ctx, const std::string& password);
// `whenPassed`, when given, looks at the file through the check's own
// connection once the check has passed (the catalogue reads it there rather
// than opening the file a second time).
Result<CheckedFile> checkDataFile(const std::filesystem::path& file, bool fullCheck,
                                  SourceConnection& source, const std::string& password,
                                  const std::function<void(Database&)>& whenPassed = {});

}  // namespace qn::store
