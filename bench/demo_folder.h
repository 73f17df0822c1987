// A program folder in the temporary directory with the demonstration
// company, its reference lists and the shipped score tables: what the
// benchmarks of the workspace, the journal and the sheets run on. Removed
// again when the benchmark ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/context.h"
#include "keishin/score_tables.h"
#include "store/database.h"
#include "store/demo.h"
#include "store/reference_lists.h"
#include "store/source_db.h"

namespace qn::bench {

struct DemoFolder {
  AppContext ctx;
  std::string password;
  keishin::Class経審Tables_Serach tables;
  std::filesystem::path file;  // the demonstration company's data file

  // `tag` names the folder (one per benchmark file and process).
  explicit DemoFolder(const std::string& tag) {
    const auto home = std::filesystem::temp_directory_path() /
                      ("qn_bench_" + tag + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    setFolders(ctx, home);
    (void)store::initProgramFolder(ctx, false);
    password = dataPassword(ctx);
    (void)store::createDemoDataFile(ctx, password);
    file = ctx.dataFilePath(store::kDemoCompany);
    if (auto source =
            store::Database::open(ctx.sourceDatabase(), store::OpenMode::ReadOnly, password))
      store::loadLookupLists(*source, ctx.lookups);
    tables.SetPassWord(password);
    tables.DataBaseName(ctx.sourceDatabase());
    tables.ClsInitalize();
  }
  ~DemoFolder() { std::filesystem::remove_all(ctx.programFolder); }
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;
};

}  // namespace qn::bench
