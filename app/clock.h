// Port: today's date and the system's short date format.
#pragma once

#include <string>

namespace qn {

struct Date {
  int year = 0, month = 0, day = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
  // Today in the system's short date format, e.g. "2003/04/01" or "03/04/01".
  virtual std::string shortDateText() const = 0;
};

// The real clock: local date; the short format is taken from the C locale
// rules of the environment (yyyy/MM/dd unless the environment variable
// QNORDE_SHORT_DATE_FORMAT gives a strftime pattern).
class SystemClock final : public Clock {
 public:
  Date today() const override;
  std::string shortDateText() const override;
};

// A fixed clock for tests and reproducible runs.
class FixedClock final : public Clock {
 public:
  FixedClock(Date d, std::string shortText) : date_(d), text_(std::move(shortText)) {}
  Date today() const override { return date_; }
  std::string shortDateText() const override { return text_; }

 private:
  Date date_;
  std::string text_;
};

}  // namespace qn
