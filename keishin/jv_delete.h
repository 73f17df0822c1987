// Deleting a member of the joint-venture list after the user confirmed twice.
#pragma once

#include "app/dialogs.h"
#include "keishin/jv_store.h"

namespace qn::keishin {

// Asks 企業名 + "を削除しますか？" and then, as deletion cannot be undone,
// 企業名 + "のﾃﾞｰﾀは全て削除されます。"; Cancel at either question keeps the
// member. On OK the member leaves the file and the list is read back.
// False when nothing was deleted (a refused question or an index outside
// the list).
bool deleteJvMember(ClassJV経審& store, int index, UserDialogs& dialogs);

}  // namespace qn::keishin
