// The joint-venture member list (`ClassJV経審`): every member in memory, the
// whole list rewritten to its file after every change. One instance lives
// as long as the program and is handed to whoever needs it.
//
// The list is numbered from 0. Reads and writes of single fields go through
// the current record, a working copy: open a member into it, change it,
// close it back into the list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "keishin/jv_member.h"

namespace qn::keishin {

inline constexpr int kJvNotFound = -1;

class ClassJV経審 {
 public:
  // The list file is programFolder / "JvGrp.dat". Nothing is read yet.
  explicit ClassJV経審(const std::filesystem::path& programFolder);
  static std::filesystem::path fileIn(const std::filesystem::path& programFolder);
  const std::filesystem::path& file() const { return file_; }

  // Reads the file into the list: the last index, or −1 when the file is
  // missing or unreadable (the list is then empty and the file left alone).
  int jv経審Initalize();
  // The last index, −1 when empty.
  int GetBufCount() const;
  // Copies member `index` into the current record; false outside the list.
  bool GetHandOpen(int index);
  // Stores the current record: it replaces the member with the same 企業名,
  // else it is appended. Writes the file (a failed write leaves the list as
  // it now is in memory; lastWriteOk() tells). Returns the last index.
  // The file is read again under its lock first, so members another process
  // stored meanwhile are kept.
  int PutHandClose();
  // The index of the member with exactly this 企業名, or kJvNotFound.
  int RcDoubleCheck(std::string_view name) const;
  // Writes the file without member `index` and reads the list back from it,
  // so the list is what the file holds. Returns the last index. Like
  // PutHandClose it works on the file as it is under the lock.
  int jv経審BufDelete(int index);
  // Writes the file from the list; false when the write failed.
  bool jv経審BufClose();
  // Whether the last write of the file succeeded.
  bool lastWriteOk() const { return lastWriteOk_; }

  // Selects the row of the current record that the row accessors use: by
  // any of its names, or by index 0 … 32. False (and no row selected, so
  // the row setters do nothing) for an unknown name or index.
  bool SetPut工種Open(std::string_view name);
  bool Get工種Open(int index);
  // The row of a name (see jvRowOfName), −1 when unknown.
  static int Search工種num(std::string_view name);
  // The label of the row numbered from 1 (1 = 土木一式, 33 = 合計).
  static std::string ChangeNumTo工種(int number);

  // Fields of the current record.
  void Set企業名(std::string v) { current_.企業名 = std::move(v); }
  const std::string& Get企業名() const { return current_.企業名; }
  void Set年度(std::int16_t v) { current_.年度 = v; }
  std::int16_t Get年度() const { return current_.年度; }
  void SetDataSource(std::int16_t v) { current_.データソース = v; }
  std::int16_t GetDataSource() const { return current_.データソース; }
  void Set評点Y(std::int16_t v) { current_.評点Y = v; }
  std::int16_t Get評点Y() const { return current_.評点Y; }
  void Set自己資本額(double v) { current_.自己資本額 = v; }
  double Get自己資本額() const { return current_.自己資本額; }
  void Set建設業従事職員数(double v) { current_.建設業従事職員数 = v; }
  double Get建設業従事職員数() const { return current_.建設業従事職員数; }
  void Set完工高(double v) { current_.完工高 = v; }
  double Get完工高() const { return current_.完工高; }
  void Set労働福祉の状況(std::int16_t v) { current_.労働福祉の状況 = v; }
  std::int16_t Get労働福祉の状況() const { return current_.労働福祉の状況; }
  void Set工事安全成績(std::int16_t v) { current_.工事安全成績 = v; }
  std::int16_t Get工事安全成績() const { return current_.工事安全成績; }
  void Set営業年数点数(std::int16_t v) { current_.営業年数点数 = v; }
  std::int16_t Get営業年数点数() const { return current_.営業年数点数; }
  void Set経理事務士点数(std::int16_t v) { current_.経理事務士点数 = v; }
  std::int16_t Get経理事務士点数() const { return current_.経理事務士点数; }
  void Set評点W(std::int16_t v) { current_.評点W = v; }
  std::int16_t Get評点W() const { return current_.評点W; }

  // Fields of the selected row; a getter without a selected row gives the
  // empty value.
  void Set申請区分(std::string v) {
    if (auto* r = row()) r->申請区分 = std::move(v);
  }
  std::string Get申請区分() const { return rowValue(&JvRow::申請区分); }
  void Set許可区分(std::string v) {
    if (auto* r = row()) r->許可区分 = std::move(v);
  }
  std::string Get許可区分() const { return rowValue(&JvRow::許可区分); }
  void Set工事の種類(std::string v) {
    if (auto* r = row()) r->工事の種類 = std::move(v);
  }
  std::string Get工事の種類() const { return rowValue(&JvRow::工事の種類); }
  void Set総合評点P(std::int16_t v) {
    if (auto* r = row()) r->総合評点P = v;
  }
  std::int16_t Get総合評点P() const { return rowValue(&JvRow::総合評点P); }
  void Set基準決算以前(double v) {
    if (auto* r = row()) r->基準決算以前 = v;
  }
  double Get基準決算以前() const { return rowValue(&JvRow::基準決算以前); }
  void Set基準決算(double v) {
    if (auto* r = row()) r->基準決算 = v;
  }
  double Get基準決算() const { return rowValue(&JvRow::基準決算); }
  void Set2年平均(double v) {
    if (auto* r = row()) r->二年平均 = v;
  }
  double Get2年平均() const { return rowValue(&JvRow::二年平均); }
  void Set評点X1(std::int16_t v) {
    if (auto* r = row()) r->評点X1 = v;
  }
  std::int16_t Get評点X1() const { return rowValue(&JvRow::評点X1); }
  void Set1級(std::int16_t v) {
    if (auto* r = row()) r->一級 = v;
  }
  std::int16_t Get1級() const { return rowValue(&JvRow::一級); }
  void Set2級(std::int16_t v) {
    if (auto* r = row()) r->二級 = v;
  }
  std::int16_t Get2級() const { return rowValue(&JvRow::二級); }
  void Setその他(std::int16_t v) {
    if (auto* r = row()) r->その他 = v;
  }
  std::int16_t Getその他() const { return rowValue(&JvRow::その他); }
  void Set評点Z(std::int16_t v) {
    if (auto* r = row()) r->評点Z = v;
  }
  std::int16_t Get評点Z() const { return rowValue(&JvRow::評点Z); }

  // The whole current record and the list, for code that works on records.
  JvMember& current() { return current_; }
  const JvMember& current() const { return current_; }
  const std::vector<JvMember>& members() const { return members_; }

 private:
  JvRow* row() { return row_ >= 0 ? &current_.rows[static_cast<std::size_t>(row_)] : nullptr; }
  template <class T>
  T rowValue(T JvRow::*field) const {
    return row_ >= 0 ? current_.rows[static_cast<std::size_t>(row_)].*field : T{};
  }
  int lastIndex() const { return static_cast<int>(members_.size()) - 1; }

  std::filesystem::path file_;
  std::vector<JvMember> members_;
  JvMember current_;
  int row_ = -1;
  bool lastWriteOk_ = true;
};

}  // namespace qn::keishin
