// A working copy of one joint-venture member and the row its row accessors
// use. Whoever edits a member holds its own copy (the list keeps none): open
// it from the list with ClassJV経審::GetHandOpen, change it, store it with
// ClassJV経審::PutHandClose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "keishin/jv_member.h"

namespace qn::keishin {

class JvRecord {
 public:
  JvRecord() = default;
  explicit JvRecord(JvMember m) : member_(std::move(m)) {}

  JvMember& member() { return member_; }
  const JvMember& member() const { return member_; }

  // Selects the row the row accessors use: by any of its names, or by index
  // 0 … 32. False (and no row selected, so the row setters do nothing) for
  // an unknown name or index.
  bool SetPut工種Open(std::string_view name);
  bool Get工種Open(int index);

  // Fields of the member.
  void Set企業名(std::string v) { member_.企業名 = std::move(v); }
  const std::string& Get企業名() const { return member_.企業名; }
  void Set年度(std::int16_t v) { member_.年度 = v; }
  std::int16_t Get年度() const { return member_.年度; }
  void SetDataSource(std::int16_t v) { member_.データソース = v; }
  std::int16_t GetDataSource() const { return member_.データソース; }
  void Set評点Y(std::int16_t v) { member_.評点Y = v; }
  std::int16_t Get評点Y() const { return member_.評点Y; }
  void Set自己資本額(double v) { member_.自己資本額 = v; }
  double Get自己資本額() const { return member_.自己資本額; }
  void Set建設業従事職員数(double v) { member_.建設業従事職員数 = v; }
  double Get建設業従事職員数() const { return member_.建設業従事職員数; }
  void Set完工高(double v) { member_.完工高 = v; }
  double Get完工高() const { return member_.完工高; }
  void Set労働福祉の状況(std::int16_t v) { member_.労働福祉の状況 = v; }
  std::int16_t Get労働福祉の状況() const { return member_.労働福祉の状況; }
  void Set工事安全成績(std::int16_t v) { member_.工事安全成績 = v; }
  std::int16_t Get工事安全成績() const { return member_.工事安全成績; }
  void Set営業年数点数(std::int16_t v) { member_.営業年数点数 = v; }
  std::int16_t Get営業年数点数() const { return member_.営業年数点数; }
  void Set経理事務士点数(std::int16_t v) { member_.経理事務士点数 = v; }
  std::int16_t Get経理事務士点数() const { return member_.経理事務士点数; }
  void Set評点W(std::int16_t v) { member_.評点W = v; }
  std::int16_t Get評点W() const { return member_.評点W; }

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

 private:
  JvRow* row() { return row_ >= 0 ? &member_.rows[static_cast<std::size_t>(row_)] : nullptr; }
  template <class T>
  T rowValue(T JvRow::*field) const {
    return row_ >= 0 ? member_.rows[static_cast<std::size_t>(row_)].*field : T{};
  }

  JvMember member_;
  int row_ = -1;
};

}  // namespace qn::keishin
