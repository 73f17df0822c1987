/*
 * Deletes one joint-venture member after two OK/Cancel confirmations. A write the store reports as
 * failed becomes a failure carrying the store's refusal text or, when that is empty, a message
 * naming the file.
 */
#include "keishin/jv_delete.h"

namespace qn::keishin {

Result<void> deleteJvMember(ClassJV経審& store, int index, UserDialogs& dialogs) {
  if (index < 0 || index > store.GetBufCount())
    return Failure{Reason::Missing, "JVリストにありません"};
  const std::string name = store.members()[static_cast<std::size_t>(index)].企業名;
  if (!dialogs.confirmOkCancel("Q_Norde JVデータ 削除の確認", name + "を削除しますか？",
                               Icon::Warning))
    return Failure{Reason::Cancelled, {}};
  if (!dialogs.confirmOkCancel("Q_Norde JVデータ 削除の再確認", name + "のﾃﾞｰﾀは全て削除されます。",
                               Icon::Information))
    return Failure{Reason::Cancelled, {}};
  store.jv経審BufDelete(index);
  // The outcome of the delete is read from the store after the call.
  if (!store.lastWriteOk())
    return Failure{Reason::WriteFailed,
                   store.refusal().empty() ? store.file().string() + "に書き込めませんでした。"
                                           : store.refusal(),
                   "Q_Norde JVデータ 削除"};
  return {};
}

}  // namespace qn::keishin
