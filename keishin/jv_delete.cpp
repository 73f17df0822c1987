#include "keishin/jv_delete.h"

namespace qn::keishin {

bool deleteJvMember(ClassJV経審& store, int index, UserDialogs& dialogs) {
  if (index < 0 || index > store.GetBufCount()) return false;
  const std::string name = store.members()[static_cast<std::size_t>(index)].企業名;
  if (!dialogs.confirmOkCancel("Q_Norde JVデータ 削除の確認", name + "を削除しますか？",
                               Icon::Warning))
    return false;
  if (!dialogs.confirmOkCancel("Q_Norde JVデータ 削除の再確認", name + "のﾃﾞｰﾀは全て削除されます。",
                               Icon::Information))
    return false;
  store.jv経審BufDelete(index);
  if (!store.lastWriteOk()) {
    dialogs.showMessage("Q_Norde JVデータ 削除",
                        store.refusal().empty() ? store.file().string() + "に書き込めませんでした。"
                                                : store.refusal());
    return false;
  }
  return true;
}

}  // namespace qn::keishin
