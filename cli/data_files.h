// Shared pieces of the commands that work on one data file of userDb.
#pragma once

#include <filesystem>
#include <limits>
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

// The widest number an option handed on as an int may hold.
inline constexpr long kIntMax = std::numeric_limits<int>::max();

// The text of `what` read whole as a whole number from lo to hi. Fails
// with exit code 2: "範囲外" for a number outside (however it is written,
// 1e300 too), "整数ではありません" for anything else. Every number the front
// end takes goes through here, so none is ever cut or wrapped to fit an int
// or a 16-bit field (4294967297 is not 1).
long rangedNumber(const std::string& what, const std::string& text, long lo, long hi);

// An option read by rangedNumber, or the default when it is absent (the
// default is not checked: it may stand for "not given").
long rangedOption(Invocation& inv, const std::string& name, long lo, long hi,
                  std::optional<long> def);

// A business year (--year) or a simulation number (--sim, --from-sim,
// --from), or the default when absent: a whole number from 0 (simulation 0
// is the real data) to 32767, the widest either field holds, so 65537 is
// refused rather than cut to 1 and -1 rather than taken for the real data;
// whether the year or simulation exists is for the command to check.
long selectionOption(Invocation& inv, const std::string& name, std::optional<long> def);

// The bytes of a file the user named. Only a plain file is opened: a
// folder, a FIFO or a device is refused by name (a FIFO would wait for a
// writer for good, a device may never end).
std::string readUserFile(const std::filesystem::path& file);

// Writes an exported file the user named: the bytes go to a temporary file
// of its own in the same folder, renamed over the target once whole, so a
// failed write leaves the old file as it was. Refused without writing: a
// data file of the program folder (userDb/*.jmb) or its source database, which an
// export would destroy, and a target that is there but not a plain file.
void writeUserFile(const Invocation& inv, const std::filesystem::path& file,
                   std::string_view bytes);

}  // namespace qn::cli
