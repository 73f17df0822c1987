/*
 * Stores the joint-venture member list as a JSON document with a format name and version, one
 * object per member holding its fixed number of rows. Decoding is all or nothing. readJvFile reads
 * only regular files and tells a missing file from an unreadable one. writeJvFile writes a
 * temporary and renames it over the list. JvFileLock serialises work on the list through a
 * companion ".lock" file, and sweepJvTempFiles clears leftover temporaries while holding it.
 */
#include "keishin/jv_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "store/data_file_io.h"

namespace qn::keishin {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by the readers below for a field the document lacks or mistypes;
// caught in decodeJvMembers with the library's own errors.
struct BadField {};

// Only integers are taken: 3.5 or 3.0 is refused rather than truncated, and 40000 fails the range
// check below.
std::int16_t int16Of(const Json& o, const char* key) {
  const Json& v = o.at(key);
  if (!v.is_number_integer()) throw BadField{};
  const auto n = v.get<std::int64_t>();
  if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
    throw BadField{};
  return static_cast<std::int16_t>(n);
}

double doubleOf(const Json& o, const char* key) {
  const Json& v = o.at(key);
  if (!v.is_number()) throw BadField{};
  return v.get<double>();
}

std::string textOf(const Json& o, const char* key) {
  const Json& v = o.at(key);
  if (!v.is_string()) throw BadField{};
  return v.get<std::string>();
}

Json rowJson(const JvRow& r) {
  Json o = Json::object();
  o["申請区分"] = r.申請区分;
  o["許可区分"] = r.許可区分;
  o["工事の種類"] = r.工事の種類;
  o["総合評点P"] = r.総合評点P;
  o["基準決算以前"] = r.基準決算以前;
  o["基準決算"] = r.基準決算;
  o["2年平均"] = r.二年平均;
  o["評点X1"] = r.評点X1;
  o["1級"] = r.一級;
  o["2級"] = r.二級;
  o["その他"] = r.その他;
  o["評点Z"] = r.評点Z;
  return o;
}

JvRow rowOf(const Json& o) {
  if (!o.is_object()) throw BadField{};
  JvRow r;
  r.申請区分 = textOf(o, "申請区分");
  r.許可区分 = textOf(o, "許可区分");
  r.工事の種類 = textOf(o, "工事の種類");
  r.総合評点P = int16Of(o, "総合評点P");
  r.基準決算以前 = doubleOf(o, "基準決算以前");
  r.基準決算 = doubleOf(o, "基準決算");
  r.二年平均 = doubleOf(o, "2年平均");
  r.評点X1 = int16Of(o, "評点X1");
  r.一級 = int16Of(o, "1級");
  r.二級 = int16Of(o, "2級");
  r.その他 = int16Of(o, "その他");
  r.評点Z = int16Of(o, "評点Z");
  return r;
}

Json memberJson(const JvMember& m) {
  Json o = Json::object();
  o["reserved"] = m.reserved;
  o["企業名"] = m.企業名;
  o["年度"] = m.年度;
  o["データソース"] = m.データソース;
  Json rows = Json::array();
  for (const auto& r : m.rows) rows.push_back(rowJson(r));
  o["rows"] = std::move(rows);
  o["評点Y"] = m.評点Y;
  o["自己資本額"] = m.自己資本額;
  o["建設業従事職員数"] = m.建設業従事職員数;
  o["完工高"] = m.完工高;
  o["労働福祉の状況"] = m.労働福祉の状況;
  o["工事安全成績"] = m.工事安全成績;
  o["営業年数点数"] = m.営業年数点数;
  o["経理事務士点数"] = m.経理事務士点数;
  o["評点W"] = m.評点W;
  return o;
}

JvMember memberOf(const Json& o) {
  if (!o.is_object()) throw BadField{};
  JvMember m;
  m.reserved = int16Of(o, "reserved");
  m.企業名 = textOf(o, "企業名");
  m.年度 = int16Of(o, "年度");
  m.データソース = int16Of(o, "データソース");
  const Json& rows = o.at("rows");
  // The document must hold exactly as many rows as the member's fixed row array; fewer or more
  // rejects the file.
  if (!rows.is_array() || rows.size() != m.rows.size()) throw BadField{};
  for (std::size_t i = 0; i < m.rows.size(); ++i) m.rows[i] = rowOf(rows[i]);
  m.評点Y = int16Of(o, "評点Y");
  m.自己資本額 = doubleOf(o, "自己資本額");
  m.建設業従事職員数 = doubleOf(o, "建設業従事職員数");
  m.完工高 = doubleOf(o, "完工高");
  m.労働福祉の状況 = int16Of(o, "労働福祉の状況");
  m.工事安全成績 = int16Of(o, "工事安全成績");
  m.営業年数点数 = int16Of(o, "営業年数点数");
  m.経理事務士点数 = int16Of(o, "経理事務士点数");
  m.評点W = int16Of(o, "評点W");
  return m;
}

}  // namespace

std::string encodeJvMembers(const std::vector<JvMember>& members) {
  Json doc = Json::object();
  doc["format"] = std::string(kJvFileFormat);
  doc["version"] = kJvFileVersion;
  Json list = Json::array();
  for (const auto& m : members) list.push_back(memberJson(m));
  doc["members"] = std::move(list);
  // dump(1) indents each level by one space, and the trailing newline ends the file with a line
  // break.
  return doc.dump(1) + "\n";
}

std::optional<std::vector<JvMember>> decodeJvMembers(std::string_view text) {
  try {
    const Json doc = Json::parse(text);
    // Format and version are checked before any member is read, so a document of another format or
    // version is refused as a whole.
    if (!doc.is_object() || textOf(doc, "format") != kJvFileFormat ||
        !doc.at("version").is_number_integer() || doc.at("version").get<int>() != kJvFileVersion)
      return std::nullopt;
    const Json& list = doc.at("members");
    if (!list.is_array()) return std::nullopt;
    std::vector<JvMember> out;
    // A member that fails to read throws, so one bad member discards the whole list.
    for (const auto& m : list) out.push_back(memberOf(m));
    return out;
  } catch (const BadField&) {
    return std::nullopt;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

JvFileContent readJvFile(const std::filesystem::path& file) {
  JvFileContent content;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // Only an absent file counts as Missing; any other stat failure, such as denied permission, is
    // Unreadable.
    content.state = errno == ENOENT ? JvFileState::Missing : JvFileState::Unreadable;
    return content;
  }
  // Unreadable is the default from here on; only a successful decode below changes it to Read.
  content.state = JvFileState::Unreadable;
  if (!S_ISREG(st.st_mode)) return content;
  // O_NONBLOCK: should a FIFO take the file's place between the look and
  // the open, the open still returns, and the fstat below refuses it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return content;
  std::string text;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) return content;
  if (auto members = decodeJvMembers(text)) {
    content.state = JvFileState::Read;
    content.members = std::move(*members);
  }
  return content;
}

std::string jvFileUnreadableMessage(const std::filesystem::path& file) {
  return file.string() +
         ": JVリストのファイルが壊れているか読めません。このファイルを別の場所へ移してから、"
         "もう一度実行して下さい";
}

bool writeJvFile(const std::filesystem::path& file, const std::vector<JvMember>& members) {
  std::error_code ec;
  // An empty list is stored as no file at all. Removing a file that is already absent raises no
  // error, so that case still succeeds.
  if (members.empty()) {
    std::filesystem::remove(file, ec);
    return !ec;
  }
  // A name of its own: two writers never share (or remove) one another's.
  const std::filesystem::path temp = store::uniqueTempPath(file);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << encodeJvMembers(members);
    out.flush();
    out.close();
    // After close, the stream's state reflects any failed write, flush or close, and the partial
    // temporary is removed.
    if (!out) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // rename() replaces the target in one step: a reader sees the old list or
  // the new one, never a mixture.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

std::size_t sweepJvTempFiles(const std::filesystem::path& file) {
  // A writer writes its temporary under the lock without holding any lock
  // on the temporary itself: only the list's lock tells it is at work.
  JvFileLock lock(file);
  // Without the lock nothing is swept, since a temporary might belong to a writer at work.
  if (!lock.locked()) return 0;
  const std::string name = file.filename().string();
  // Only temporaries whose target is the list's own file name are swept; the count returned is the
  // one sweepTempFiles reports.
  return store::sweepTempFiles(file.parent_path(),
                               [&](std::string_view target) { return target == name; });
}

JvFileLock::JvFileLock(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  // The lock is held on a separate file because the list itself is replaced by rename, and a lock
  // on the old file would not cover the new one.
  fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  // flock blocks until the exclusive lock is free and retries after a signal. Any other failure
  // closes the file and leaves fd_ at -1, meaning no lock is held.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

JvFileLock::~JvFileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace qn::keishin
