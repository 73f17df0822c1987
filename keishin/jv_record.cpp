/*
 * Selects the row a JvRecord's row accessors use, by name through jvRowOfName or index.
 */
#include "keishin/jv_record.h"

namespace qn::keishin {

bool JvRecord::SetPut工種Open(std::string_view name) {
  return Get工種Open(jvRowOfName(name));
}

bool JvRecord::Get工種Open(int index) {
  row_ = (index >= 0 && index < kJvRowCount) ? index : -1;
  return row_ >= 0;
}

}  // namespace qn::keishin
