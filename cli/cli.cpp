/*
 * Parses the global options, picks the command whose words best match what follows, and runs it on
 * an Invocation that the command consumes piece by piece. takeOption and takeFlag remove what they
 * find from args, so expectArgs or expectNoOptions must come last: they see only what is left, and
 * refuse anything before a "--" that still looks like an option. The session and the file lock are
 * made on first use and share the --wait limit through lockWait. runCli commits a held lock only
 * when the command returned 0, and turns a CommandError into one error line and its exit code.
 */
#include "cli/cli.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "app/ini.h"
#include "session/session.h"

namespace qn::cli {

namespace {

constexpr const char* kEndOfOptions = "--";

// The position of the "--" that ends the options, or the end.
std::size_t optionsEnd(const std::vector<std::string>& args) {
  // Only the first "--" ends the options; any later "--" is an ordinary positional word.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (args[i] == kEndOfOptions) return i;
  return args.size();
}

}  // namespace

// The name and its value are both erased, so a later expectArgs does not count them. Only the
// first occurrence is taken, and a repeat is left for the next call, so calling in a loop yields
// every value in order. Example: args {"A","--year","5"} gives "5" and leaves {"A"}.
std::optional<std::string> Invocation::takeOption(const std::string& name) {
  const std::size_t end = optionsEnd(args);
  for (std::size_t i = 0; i < end; ++i) {
    if (args[i] == name) {
      // The "--" that ends the options is never taken as a value.
      if (i + 1 >= end) throw CommandError{name + " の値がありません", 2};
      std::string v = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i + 2));
      return v;
    }
  }
  return std::nullopt;
}

bool Invocation::takeFlag(const std::string& name) {
  for (std::size_t i = 0, end = optionsEnd(args); i < end; ++i)
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

void Invocation::expectNoOptions() {
  const std::size_t end = optionsEnd(args);
  // A word longer than two characters that starts with "--", standing before the end marker, is an
  // option no call took; a lone "-" and anything after "--" are positional.
  for (std::size_t i = 0; i < end; ++i)
    if (args[i].size() > 2 && args[i].rfind("--", 0) == 0)
      throw CommandError{"不明なオプション: " + args[i], 2};
  // Only the marker itself is erased, so positional words that follow it stay in place.
  if (end < args.size()) args.erase(args.begin() + static_cast<std::ptrdiff_t>(end));
}

void Invocation::expectArgs(std::size_t n, const char* usage) {
  // The command must take all of its options and flags before this call, or they are refused here
  // as unknown.
  expectNoOptions();
  if (args.size() != n) throw CommandError{std::string("使い方: qnorde ") + usage, 2};
}

store::LockWait Invocation::lockWait() const {
  std::ostream* e = &err;
  // The callback holds a pointer to the error stream, so that stream must outlive the LockWait.
  // waitSeconds is turned into milliseconds.
  return store::LockWait{waitSeconds * 1000, [e] {
                           *e << "qnorde: 他の処理が書き込み中のため、終わるのを待っています…\n";
                           e->flush();
                         }};
}

void Invocation::lockDataFile(const std::filesystem::path& file) {
  // A second call keeps the first lock, whichever file it names.
  if (lock_) return;
  auto acquired = store::FileLock::acquire(file, password(), lockWait());
  if (!acquired) {
    const Failure& f = acquired.failure();
    throw CommandError{file.filename().string() + ": " +
                       (f.reason == Reason::Busy ? f.message : store::openErrorText(f))};
  }
  lock_ = std::move(*acquired);
}

std::string Invocation::password() const {
  std::string pw = dataPassword(ctx);
  if (pw.empty())
    throw CommandError{ctx.iniFile().string() + " にデータベースのパスワードがありません (" +
                       "qnorde init でプログラムフォルダを作成して下さい)"};
  return pw;
}

session::Session& Invocation::session() {
  // Created on the first call only, so one session with the command's lock wait serves the whole
  // command.
  if (!session_) {
    session_ = std::make_shared<session::Session>(ctx, password());
    session_->setLockWait(lockWait());
  }
  return *session_;
}

std::vector<Command> allCommands() {
  // This order is the order printUsage lists the commands in.
  std::vector<Command> all;
  addInitCommands(all);
  addDbCommands(all);
  addDatasetCommands(all);
  addLifecycleCommands(all);
  addFinanceCommands(all);
  addKeishinCommands(all);
  addJsonCommands(all);
  addTaxCommands(all);
  addTablesCommands(all);
  addMitigationCommands(all);
  addJvCommands(all);
  addCsvCommands(all);
  addReportCommands(all);
  addRenderCommands(all);
  addSlipCommands(all);
  addBreakEvenCommands(all);
  addNavigateCommands(all);
  addSampleCommands(all);
  addEquipmentCommands(all);
  return all;
}

namespace {

void printUsage(std::ostream& out) {
  out << "使い方: qnorde [--home DIR] [--wait SECONDS] COMMAND ...\n";
  for (const auto& c : allCommands()) out << "  qnorde " << c.usage << "\n";
  out << "  qnorde --version\n";
}

}  // namespace

int runCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // argv[0], the program name, is skipped.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> home;
  int wait = 30;
  std::vector<std::string> rest;
  // Global options are picked out wherever they stand before "--", even after the command words.
  // All other words keep their order in rest.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == kEndOfOptions) {
      // The rest goes to the command as it stands, "--" included.
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (args[i] == "--home") {
      if (i + 1 >= args.size()) {
        err << "qnorde: --home の値がありません\n";
        return 2;
      }
      home = args[++i];
    } else if (args[i] == "--wait") {
      // Seconds a command waits for another that is writing the same file.
      long v = -1;
      const std::string t = i + 1 < args.size() ? args[i + 1] : "";
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      // The value is refused when it is missing, not a number, has trailing text (such as "5s"),
      // is negative or is over 3600.
      if (t.empty() || ec != std::errc() || p != t.data() + t.size() || v < 0 || v > 3600) {
        err << "qnorde: --wait の値が範囲外です (0 から 3600 までの秒数): " << t << "\n";
        return 2;
      }
      wait = static_cast<int>(v);
      ++i;
    } else if (args[i] == "--version") {
      out << "qnorde (Q_Norde2) " << QN_VERSION << "\n";
      return 0;
    } else if (args[i] == "--help" || args[i] == "-h") {
      printUsage(out);
      return 0;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.empty()) {
    printUsage(err);
    return 2;
  }

  // The longest run of command words that names a command.
  const auto commands = allCommands();
  const Command* found = nullptr;
  std::size_t used = 0;
  for (const auto& c : commands) {
    // A command longer than the words given, or no longer than the best match so far, is skipped.
    // So a longer command beats a shorter one that is its prefix, and among equal lengths the
    // first in allCommands wins.
    if (c.words.size() > rest.size() || c.words.size() <= used) continue;
    bool match = true;
    for (std::size_t i = 0; i < c.words.size(); ++i) match = match && c.words[i] == rest[i];
    if (match) {
      found = &c;
      used = c.words.size();
    }
  }
  if (!found) {
    err << "qnorde: 不明なコマンド: " << rest.front() << "\n";
    return 2;
  }

  // The command sees only the words after its name; it starts with no session and no lock.
  Invocation inv{AppContext{}, std::vector<std::string>(rest.begin() + used, rest.end()), out, err,
                 nullptr, wait, nullptr};
  setFolders(inv.ctx, resolveProgramFolder(home, std::getenv("QNORDE_HOME"), executableFolder()));
  readIniSettings(inv.ctx);
  try {
    // Commands signal failure by throwing CommandError, caught below with its own exit code.
    const int rc = found->run(inv);
    // A command that held its data file keeps what it did only when it
    // succeeded; otherwise the lock's end rolls everything back.
    if (rc == 0 && inv.lock_)
      if (auto committed = inv.lock_->commit(); !committed)
        throw CommandError{inv.lock_->file().filename().string() + ": 書き込めませんでした (" +
                           committed.failure().message + ")"};
    // A nonzero code is returned without a commit, so the lock's end rolls the command's writes
    // back.
    return rc;
  } catch (const CommandError& e) {
    // A CommandError without a message prints nothing, because the dialog port has already said
    // why.
    if (!e.message.empty()) err << "qnorde: " << e.message << "\n";
    return e.exitCode;
  } catch (const std::exception& e) {
    // Any other exception ends the run with exit code 1.
    err << "qnorde: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qn::cli
