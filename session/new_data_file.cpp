/*
 * Saves a new data set for the first time through nameNewDataFile, which hands the callback given
 * here a work path. The callback refuses a zero business year, keys a copy of the data set and
 * inserts its rows into the work file. Only after the write succeeds does it move the keyed copy
 * back into the caller's data set.
 */
#include "session/new_data_file.h"

#include "app/dialogs.h"
#include "store/database.h"
#include "store/new_dataset.h"

namespace qn::session {

using namespace store;

Result<std::filesystem::path> saveNewDataFile(const AppContext& ctx, const std::string& password,
                                              DataSet& ds, std::int16_t businessYear,
                                              UserDialogs& dialogs) {
  const std::string title = "新規データの保存";
  const std::string company = ds.company.会社名;
  return nameNewDataFile(ctx, company, dialogs,
                         [&](const std::filesystem::path& work) -> Result<void> {
                           if (businessYear == 0) {
                             dialogs.setStatus(1, "事業年度の入力がありません。");
                             return Failure{Reason::Refused, "事業年度を入力して下さい。", title};
                           }
                           // Keying a copy leaves the caller's data set unkeyed when the open or
                           // the insert fails, so a retry starts from the same data.
                           DataSet keyed = ds;
                           keyNewDataSet(keyed, businessYear);
                           auto db = Database::open(work, OpenMode::ReadWrite, password);
                           if (!db || !saveDataSet(*db, keyed, SaveMode::Insert)) {
                             return Failure{Reason::WriteFailed,
                                            work.string() + "に書き込めませんでした。", title};
                           }
                           ds = std::move(keyed);
                           return {};
                         });
}

}  // namespace qn::session
