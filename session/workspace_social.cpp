/*
 * Binds the social tab's fourteen fields to the social record through the kSlots table, where each
 * slot names one record member, text or number, and whether it takes an answer list. The
 * constructor builds the field descriptions, then refresh fills texts_ from the record. setValue
 * and spin normalise the typed text and hand it to store, which writes texts_ and the record
 * together and then calls the edit callback. A slot's index in kSlots is also its index in fields_
 * and texts_, which is what indexOf relies on.
 */
#include "session/workspace_social.h"

#include <algorithm>
#include <array>

#include "app/values.h"
#include "session/form_values.h"

namespace qn::session {
namespace {

using R = store::SocialRecord;
using Kind = FormField::Kind;

// Which answer list a slot takes; None marks a count.
enum class List { None, Insurance, Scheme };

// One field: an answer or a count kept as text in the record, or a count
// kept as a number (the accounting clerks).
struct Slot {
  const char* id;
  const char* label;
  const char* frame;
  List list;
  std::string R::*text;
  // In each slot exactly one of text and number is set; the code tests number first and otherwise
  // uses text.
  double R::*number;
};

constexpr const char* kWelfare = "労働福祉の状況";
constexpr const char* kSafety = "工事の安全成績";
constexpr const char* kClerks = "建設業経理事務士等数";

// clang-format off
const std::array<Slot, 14> kSlots = {{
    {"ComboKoyo", "雇用保険", kWelfare, List::Insurance, &R::雇用保険加入の有無, nullptr},
    {"ComboKenpo", "健康保険及び厚生年金", kWelfare, List::Insurance, &R::健康保険及び厚生年金加入の有無, nullptr},
    {"TextChingin", "賃金不払の件数", kWelfare, List::None, &R::賃金不払の件数, nullptr},
    {"ComboTaisyokukin", "建設業退職金共済制度", kWelfare, List::Scheme, &R::建設業退職金共済制度加入の有無, nullptr},
    {"ComboTaisyokuitiji", "退職一時金制度", kWelfare, List::Scheme, &R::退職一時金制度導入の有無, nullptr},
    {"ComboNenkin", "企業年金制度", kWelfare, List::Scheme, &R::企業年金制度導入の有無, nullptr},
    {"ComboRosai", "法定外労働災害補償制度", kWelfare, List::Scheme, &R::法定労働災害補償制度加入の有無, nullptr},
    {"TextShibosyaA", "前年業務災害による死亡者の数", kSafety, List::None, &R::前年業務災害による死亡者の数, nullptr},
    {"TextFusyosyaA", "前年業務災害による負傷者の数", kSafety, List::None, &R::前年業務災害による負傷者の数, nullptr},
    {"TextShibosyaB", "前々年業務災害による死亡者の数", kSafety, List::None, &R::前々年業務災害による死亡者の数, nullptr},
    {"TextFusyosyaB", "前々年業務災害による負傷者の数", kSafety, List::None, &R::前々年業務災害による負傷者の数, nullptr},
    {"TextJimushi1", "一級", kClerks, List::None, nullptr, &R::一級建設業経理事務士の数},
    {"TextJimushi2", "二級", kClerks, List::None, nullptr, &R::二級建設業経理事務士の数},
    {"TextJimushi3", "三級", kClerks, List::None, nullptr, &R::三級建設業経理事務士の数},
}};
// clang-format on

const std::vector<std::string>* listOf(List l) {
  // Maps a slot's list to its static list; None yields null, which every caller takes to mean the
  // field is a count.
  switch (l) {
    case List::Insurance:
      return &SocialForm::insuranceChoices();
    case List::Scheme:
      return &SocialForm::schemeChoices();
    case List::None:
      break;
  }
  return nullptr;
}

// A count as the field keeps it: never below 0.
std::string countText(std::string_view typed) {
  // Typing -3 gives a non-empty text with a negative value, so the field keeps the mask's form of
  // 0; any other input keeps readNumberField's own text, so what it leaves empty stays empty.
  const FieldNumber n = readNumberField(typed);
  if (!n.text.empty() && n.value < 0) return formatNumber(0, kAmountMask);
  return n.text;
}

}  // namespace

const std::vector<std::string>& SocialForm::insuranceChoices() {
  // A function-local static, built once, so the pointer listOf returns stays valid for the
  // program's life.
  static const std::vector<std::string> list{"", "   無", "   有", "適用除外"};
  return list;
}

const std::vector<std::string>& SocialForm::schemeChoices() {
  static const std::vector<std::string> list{"", "   無", "   有"};
  return list;
}

SocialForm::SocialForm(WorkspaceContext& ctx, std::function<void()> edited)
    : ctx_(ctx), edited_(std::move(edited)) {
  // One field per slot in table order: a slot with a list becomes a choice over a copy of that
  // list, any other a number field.
  for (const Slot& s : kSlots) {
    const auto* list = listOf(s.list);
    fields_.push_back({s.id, s.label, s.frame, list ? Kind::Choice : Kind::Number,
                       list ? *list : std::vector<std::string>{}, true, false, !list});
  }
  // refresh must run here so texts_ holds an entry for every slot before value, store or spin
  // index into it.
  refresh();
}

void SocialForm::refresh() {
  const R& r = ctx_.ds.social;
  // Rebuilt from scratch so texts_ stays in kSlots order; counts kept as numbers are formatted,
  // the rest shown as stored.
  texts_.clear();
  for (const Slot& s : kSlots) {
    if (s.number) {
      texts_.push_back(formatNumber(r.*s.number, kAmountMask));
    } else if (const auto* list = listOf(s.list)) {
      // An answer stored without the list's blanks ("有") shows as its entry.
      texts_.push_back(matchChoice(*list, r.*s.text).value_or(r.*s.text));
    } else {
      texts_.push_back(r.*s.text);
    }
  }
}

// Linear search over the ids; -1 for an unknown id, which value turns into an empty text and
// setValue and spin into false.
int SocialForm::indexOf(const std::string& id) const {
  for (std::size_t i = 0; i < kSlots.size(); ++i)
    if (id == kSlots[i].id) return static_cast<int>(i);
  return -1;
}

std::string SocialForm::value(const std::string& id) const {
  const int i = indexOf(id);
  return i < 0 ? std::string() : texts_[static_cast<std::size_t>(i)];
}

void SocialForm::store(std::size_t i, const std::string& text) {
  // texts_ and the record are written together, so value reflects the edit without a refresh; the
  // callback runs only after both.
  texts_[i] = text;
  const Slot& s = kSlots[i];
  // Answers and the counts kept as text are stored as shown.
  if (s.number)
    ctx_.ds.social.*s.number = parseAmount(text);
  else
    ctx_.ds.social.*s.text = text;
  if (edited_) edited_();
}

bool SocialForm::setValue(const std::string& id, const std::string& text, UserDialogs&) {
  const int i = indexOf(id);
  if (i < 0) return false;
  const auto k = static_cast<std::size_t>(i);
  // An answer must match an entry of its list or the edit is refused with nothing changed; a count
  // is never refused, only normalised by countText.
  if (const auto* list = listOf(kSlots[k].list)) {
    auto entry = matchChoice(*list, text);
    if (!entry) return false;
    store(k, *entry);
  } else {
    store(k, countText(text));
  }
  return true;
}

bool SocialForm::spin(const std::string& id, int delta) {
  const int i = indexOf(id);
  if (i < 0 || listOf(kSlots[static_cast<std::size_t>(i)].list)) return false;
  const auto k = static_cast<std::size_t>(i);
  // Adds delta to the shown count and clamps to 0 … kInputLimit: a shown 0 spun by -1 stays 0.
  const double next = std::clamp(parseAmount(texts_[k]) + delta, 0.0, kInputLimit);
  store(k, formatNumber(next, kAmountMask));
  return true;
}

std::vector<std::string> SocialForm::requiredEmpty() const {
  std::vector<std::string> out;
  // A field counts as empty when its shown text is blank after trimming; ids come out in kSlots
  // order.
  for (std::size_t i = 0; i < kSlots.size(); ++i)
    if (trimBlanks(texts_[i]).empty()) out.push_back(kSlots[i].id);
  return out;
}

}  // namespace qn::session
