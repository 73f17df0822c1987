// The session's names for the program's one result type (app/result.h),
// and the failures the session's commands share.
#pragma once

#include <string>

#include "app/result.h"
#include "store/database.h"

namespace qn::session {

using qn::Failure;
using qn::Reason;
using qn::Result;

// The messages of a fiscal year or a simulation that is not in the file.
std::string noYearMessage(long year);
// A save refused because the file is no longer as it was loaded.
extern const char* const kChangedOnDiskMessage;
std::string noSimulationMessage(long simulation);

// A failure to open a data file, with the file's name in front.
Failure openFailure(const std::string& fileName, const Failure& e);

}  // namespace qn::session
