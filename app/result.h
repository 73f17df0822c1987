// The one result type of everything that can fail, from the store up: the
// value, or the typed reason with the message the user is shown. A function
// that returns a failure shows nothing; its caller shows the message or
// passes the failure on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace qn {

enum class Reason {
  Missing,      // no such data file, fiscal year or simulation
  CannotOpen,   // not a data file, or the wrong password
  Invalid,      // the data set does not pass the validation of a load
  Refused,      // refused with a message (a rule, a name in use)
  Cancelled,    // the user said no; nothing changed
  ChooseAgain,  // the chosen path was refused; the window asks for another
  WriteFailed,  // a write failed; nothing changed
  Busy,         // another process is writing the file
  ReadOnly,     // the file or its folder may not be written
  Changed,      // another process wrote the file since it was loaded; nothing was written
  OpenFailed,   // the file did not open for another reason (permissions, the engine)
};

struct Failure {
  Reason reason = Reason::WriteFailed;
  std::string message;
  // The title of the box the caller shows the message in, when the command
  // that failed has one of its own (empty: the caller's).
  std::string caption = {};
  // The errno of a failed file operation, for the messages that name it
  // by number; 0 otherwise.
  int errorNumber = 0;
  // The data row at fault (from 1) of a table or file being read, for the
  // caller to place (a CSV file's line); 0 for the whole table or file.
  std::size_t row = 0;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Failure f) : v_(std::move(f)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Failure& failure() const { return std::get<1>(v_); }
  // Nothing on success.
  std::optional<Reason> reason() const {
    return ok() ? std::nullopt : std::optional<Reason>(failure().reason);
  }

 private:
  std::variant<T, Failure> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure f) : failed_(true), f_(std::move(f)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Failure& failure() const { return f_; }
  // Nothing on success.
  std::optional<Reason> reason() const {
    return ok() ? std::nullopt : std::optional<Reason>(f_.reason);
  }

 private:
  bool failed_ = false;
  Failure f_;
};

}  // namespace qn
