#include "cli/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "store/data_file_io.h"

namespace qn::cli {

namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Closes now; false (errno set) when the close reports a failed write.
  bool close() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

std::string reason(int errorNumber) {
  return " (" + store::fileErrorMessage(errorNumber) + ")";
}

void refuseUnlessPlainFile(const fs::path& file, mode_t mode) {
  if (S_ISDIR(mode)) throw CommandError{file.string() + ": フォルダです。ファイルを指定して下さい"};
  if (!S_ISREG(mode)) throw CommandError{file.string() + ": 通常のファイルではありません"};
}

// The place a path names, links and "." or ".." resolved as far as it exists.
fs::path placeOf(const fs::path& p) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(p, ec);
  if (ec) return p.lexically_normal();
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

bool samePlace(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) || placeOf(a) == placeOf(b);
}

// Whether a file written at `file` would take the place of the source
// database or of a data file of userDb (or of the journal SQLite keeps
// beside one), existing or not.
bool isProgramDataFile(const AppContext& ctx, const fs::path& file) {
  if (samePlace(file, ctx.sourceDatabase())) return true;
  std::string name = file.filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (!name.ends_with(".jmb") && !name.ends_with(".jmb" + std::string(store::kJournalSuffix)))
    return false;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return samePlace(folder, ctx.userDbFolder);
}

}  // namespace

std::filesystem::path existingDataFile(const Invocation& inv, const std::string& name) {
  auto file = session::dataFileNamed(inv.ctx, name);
  if (!file) throw CommandError{file.failure().message};
  return *file;
}

long rangedNumber(const std::string& what, const std::string& text, long lo, long hi) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  auto outside = [&] {
    return CommandError{what + " の値が範囲外です (" + std::to_string(lo) + " から " +
                            std::to_string(hi) + " までの整数): " + text,
                        2};
  };
  long v = 0;
  const auto [p, ec] = std::from_chars(first, last, v);
  if (p == last && ec == std::errc::result_out_of_range) throw outside();
  if (p == last && ec == std::errc()) {
    if (v < lo || v > hi) throw outside();
    return v;
  }
  // Not an integer literal: a number written otherwise (1e300, -inf) that
  // lies outside is still named as such.
  double d = 0;
  const auto [dp, dec] = std::from_chars(first, last, d);
  if (dp == last && (dec == std::errc::result_out_of_range ||
                     (dec == std::errc() && !std::isnan(d) && (d < double(lo) || d > double(hi)))))
    throw outside();
  throw CommandError{what + " の値が整数ではありません: " + text, 2};
}

long rangedOption(Invocation& inv, const std::string& name, long lo, long hi,
                  std::optional<long> def) {
  auto text = inv.takeOption(name);
  if (!text) {
    if (!def) throw CommandError{name + " を指定して下さい", 2};
    return *def;
  }
  return rangedNumber(name, *text, lo, hi);
}

long selectionOption(Invocation& inv, const std::string& name, std::optional<long> def) {
  // Business years and simulation numbers are 16-bit fields of the file and
  // of the selection: nothing outside 0 … 32767 can name one.
  return rangedOption(inv, name, 0, INT16_MAX, def);
}

std::string readUserFile(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) throw CommandError{file.string() + ": ファイルがありません"};
    throw CommandError{file.string() + ": 読めません" + reason(errno)};
  }
  refuseUnlessPlainFile(file, st.st_mode);
  // O_NONBLOCK: a FIFO put in the file's place since the look still opens at
  // once, and is refused below.
  Fd in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (in.fd < 0) throw CommandError{file.string() + ": 読めません" + reason(errno)};
  if (::fstat(in.fd, &st) != 0) throw CommandError{file.string() + ": 読めません" + reason(errno)};
  refuseUnlessPlainFile(file, st.st_mode);
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n > 0) {
      bytes.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return bytes;
    } else if (errno != EINTR) {
      throw CommandError{file.string() + ": 読めません" + reason(errno)};
    }
  }
}

void writeUserFile(const Invocation& inv, const fs::path& file, std::string_view bytes) {
  // Through a link, the file it names is replaced, not the link.
  std::error_code ec;
  fs::path target = file;
  if (fs::is_symlink(file, ec))
    if (fs::path resolved = fs::canonical(file, ec); !ec) target = resolved;
  if (isProgramDataFile(inv.ctx, target))
    throw CommandError{file.string() +
                       ": プログラムのデータファイルです。書き出し先には使えません"};
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) refuseUnlessPlainFile(file, st.st_mode);

  const fs::path temp = store::uniqueTempPath(target);
  Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (out.fd < 0) throw CommandError{file.string() + ": 書き込めませんでした" + reason(errno)};
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0)
      done += static_cast<std::size_t>(n);
    else
      ok = errno == EINTR;
  }
  ok = ok && ::fsync(out.fd) == 0;
  ok = out.close() && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw CommandError{file.string() + ": 書き込めませんでした" + reason(error)};
  }
}

session::Session& openDataSet(Invocation& inv, const std::string& name, long year, long sim) {
  session::Session& s = inv.session();
  auto file = s.dataFile(name);
  if (!file) throw CommandError{file.failure().message};
  if (auto opened = s.open(*file, static_cast<int>(year), static_cast<int>(sim)); !opened)
    throw CommandError{opened.failure().message};
  return s;
}

session::Session& openDataSetForWriting(Invocation& inv, const std::string& name, long year,
                                        long sim) {
  auto file = inv.session().dataFile(name);
  if (!file) throw CommandError{file.failure().message};
  inv.lockDataFile(*file);
  return openDataSet(inv, name, year, sim);
}

}  // namespace qn::cli
