#include "session/new_data_file.h"

#include "app/dialogs.h"
#include "store/database.h"
#include "store/new_dataset.h"

namespace qn::session {

using namespace store;

Outcome saveNewDataFile(const AppContext& ctx, const std::string& password, DataSet& ds,
                        std::int16_t businessYear, UserDialogs& dialogs,
                        std::filesystem::path* named) {
  const std::string company = ds.company.会社名;
  return nameNewDataFile(ctx, company, dialogs, named, [&](const std::filesystem::path& work) {
    if (businessYear == 0) {
      dialogs.showMessage("新規データの保存", "事業年度を入力して下さい。");
      dialogs.setStatus(1, "事業年度の入力がありません。");
      return Outcome::Refused;
    }
    DataSet keyed = ds;
    keyNewDataSet(keyed, businessYear);
    auto db = Database::open(work, OpenMode::ReadWrite, password);
    if (!db || !saveDataSet(*db, keyed, SaveMode::Insert)) {
      dialogs.showMessage("新規データの保存", work.string() + "に書き込めませんでした。");
      return Outcome::Failed;
    }
    ds = std::move(keyed);
    return Outcome::Done;
  });
}

}  // namespace qn::session
