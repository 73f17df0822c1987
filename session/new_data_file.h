// The first save of a new data file.
#pragma once

#include <string>

#include "session/lifecycle.h"
#include "store/dataset.h"

namespace qn::session {

using store::DataSet;

// Checks the company name and the business year, writes the data set's rows
// (insert mode, one transaction) into the work file "NoName.jmb" and then
// gives the file the company's name. On success the data set carries its
// keys and the result is the new path.
Result<std::filesystem::path> saveNewDataFile(const AppContext& ctx, const std::string& password,
                                              DataSet& ds, std::int16_t businessYear,
                                              UserDialogs& dialogs);

}  // namespace qn::session
