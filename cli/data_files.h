// Shared pieces of the commands that work on one data file of userDb.
#pragma once

#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "session/session.h"
#include "store/dataset.h"

namespace qn::cli {

// userDb/NAME.jmb of an existing data file; fails for a name that cannot be
// a data file name or a file that is not there.
std::filesystem::path existingDataFile(const Invocation& inv, const std::string& name);

// Opens fiscal year `year` of the data file NAME, simulation `sim` (0: the
// real data), in the command's session, with one open of the file; fails
// with the session's message.
session::Session& openDataSet(Invocation& inv, const std::string& name, long year, long sim);

// openDataSet for a command that writes what it reads: the file is held
// for writing before anything is read (Invocation::lockDataFile).
session::Session& openDataSetForWriting(Invocation& inv, const std::string& name, long year,
                                        long sim);

// An integer option, or the default when it is absent; fails on text that is
// not a whole number.
long intOption(Invocation& inv, const std::string& name, std::optional<long> def);

// A business year (--year) or a simulation number (--sim, --from-sim,
// --from), or the default when absent: a whole number from 0 (simulation 0
// is the real data) to 32767, the widest either field holds. The text is
// read whole, so 65537 is refused rather than cut to 1 and -1 rather than
// taken for the real data; whether the year or simulation exists is for the
// command to check.
long selectionOption(Invocation& inv, const std::string& name, std::optional<long> def);

}  // namespace qn::cli
