// Deleting a member of the joint-venture list after the user confirmed twice.
#pragma once

#include "app/dialogs.h"
#include "app/result.h"
#include "keishin/jv_store.h"

namespace qn::keishin {

// Asks 企業名 + "を削除しますか？" and then, as deletion cannot be undone,
// 企業名 + "のﾃﾞｰﾀは全て削除されます。"; Cancel at either question keeps the
// member (Reason::Cancelled). On OK the member leaves the file and the list
// is read back. A file that cannot be written fails with its message, to be
// shown under "JVデータ 削除"; an index outside the list is Reason::Missing.
Result<void> deleteJvMember(ClassJV経審& store, int index, UserDialogs& dialogs);

}  // namespace qn::keishin
