// The headless front end: shared pieces of the commands.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "store/file_lock.h"

namespace qn::session {
class Session;
}

namespace qn::cli {

// Thrown inside a command to end it with one error line and exit code 1.
// Without a message it ends the command silently: its dialogs have said why
// (a question the command was not given --yes for).
struct CommandError {
  std::string message;
  int exitCode = 1;
};

struct Invocation {
  AppContext ctx;
  std::vector<std::string> args;  // after the command words
  std::ostream& out;
  std::ostream& err;

  // The value of "--name VALUE" among args (removed from args when taken).
  // Options stand before a "--", if there is one: what follows it is
  // positional, so a name that starts with "-" can be given.
  std::optional<std::string> takeOption(const std::string& name);
  bool takeFlag(const std::string& name);
  // Fails unless exactly n positional args remain (and no unknown option);
  // removes the "--" that ends the options.
  void expectArgs(std::size_t n, const char* usage);
  // Fails on an unknown option; removes the "--". For commands that take
  // any number of positional args.
  void expectNoOptions();
  // The data password of the program folder; fails when there is none.
  std::string password() const;
  // The command's session over the program folder, made on first use.
  session::Session& session();

  // Holds the data file for writing from now until the command ends, so
  // what the command reads is still so when it writes: its reads and writes
  // are one transaction, committed when the command succeeds and rolled
  // back otherwise. Another command holding the file is waited for (said on
  // the error stream) up to the --wait limit.
  void lockDataFile(const std::filesystem::path& file);
  store::LockWait lockWait() const;

  std::shared_ptr<session::Session> session_;
  int waitSeconds = 30;
  std::unique_ptr<store::FileLock> lock_;
};

struct Command {
  std::vector<std::string> words;  // e.g. {"db", "rows"}
  std::string usage;
  std::function<int(Invocation&)> run;
};

// Every command of the front end.
std::vector<Command> allCommands();

// Commands grouped by file.
void addInitCommands(std::vector<Command>& out);
void addDbCommands(std::vector<Command>& out);
void addDatasetCommands(std::vector<Command>& out);
void addLifecycleCommands(std::vector<Command>& out);
void addFinanceCommands(std::vector<Command>& out);
void addKeishinCommands(std::vector<Command>& out);
void addJsonCommands(std::vector<Command>& out);
void addTaxCommands(std::vector<Command>& out);
void addTablesCommands(std::vector<Command>& out);
void addMitigationCommands(std::vector<Command>& out);
void addJvCommands(std::vector<Command>& out);
void addCsvCommands(std::vector<Command>& out);
void addReportCommands(std::vector<Command>& out);
void addRenderCommands(std::vector<Command>& out);
void addSlipCommands(std::vector<Command>& out);
void addBreakEvenCommands(std::vector<Command>& out);
void addNavigateCommands(std::vector<Command>& out);
void addSampleCommands(std::vector<Command>& out);
void addEquipmentCommands(std::vector<Command>& out);

// Runs the front end; returns the process exit code.
int runCli(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace qn::cli
