#include "session/workspace.h"

#include <chrono>

#include "app/values.h"
#include "session/new_data_file.h"
#include "session/period_statements.h"
#include "store/new_dataset.h"

namespace qn::session {

Workspace::Workspace(Session& session) : Workspace(session, std::nullopt) {}

Workspace::Workspace(Session& session, const NewDataFileStart& start)
    : Workspace(session, std::optional<NewDataFileStart>(start)) {}

Workspace::Workspace(Session& session, std::optional<NewDataFileStart> start)
    : session_(session),
      newFile_(std::move(start)),
      ctx_{ds_, session.context()},
      tabs_(ctx_),
      linkReal_(session.context().startup.worksLinkReal != 0),
      linkSimulation_(session.context().startup.worksLinkSimulation != 0) {
  takeDataSet();
  auto edited = [this] { this->edited(); };
  company_ = std::make_unique<CompanyForm>(ctx_, edited);
  social_ = std::make_unique<SocialForm>(ctx_, edited);
  works_ = std::make_unique<CompletedWorksGrid>(ctx_, edited);
  staff_ = std::make_unique<StaffGrid>(ctx_, edited);
  pl_ = std::make_unique<PlGrids>(ctx_);
  bs_ = std::make_unique<BsGrids>(ctx_);
  pl_->onEdited(edited);
  bs_->onEdited(edited);
  // Completed works copied into the P/L's 完成工事高 move every total after it.
  works_->onPLLinked([this] { pl_->recompute(); });
  taxLinkage_ = session.taxLinkage();
  taxManual_ = session.taxManual();
  prepareTax();
}

void Workspace::prepareTax() {
  if (!session_.hasDataSet() || ds_.pl.empty() || ds_.bs.empty()) return;
  if (!tax_)
    tax_ = std::make_unique<TaxTab>(ctx_, real_, taxLinkage_, taxManual_);
  else
    tax_->setMode(taxLinkage_, taxManual_);
  pl_->setTaxLinked(tax_->linksStatements());
}

void Workspace::recompute() {
  pl_->recompute();
  if (tax_) tax_->compute();
}

void Workspace::edited() {
  changed_ = true;
  recompute();
}

void Workspace::setTaxMode(bool linkage, bool manual) {
  taxLinkage_ = linkage;
  taxManual_ = manual;
  session_.setTaxLinkage(linkage);
  session_.setTaxManual(manual);
  prepareTax();
}

std::vector<GridSheet*> Workspace::csvGrids(int table) {
  switch (table) {
    case 0:
      return {works_.get()};
    case 1:
      return {staff_.get()};
    case 2:
      return {&pl_->SpreadPL(), &pl_->SpreadPL2()};
    case 3:
      return {&bs_->SpreadBs(), &bs_->SpreadBs2()};
    default:
      return {};
  }
}

void Workspace::takeDataSet() {
  if (newFile_) {
    ds_ = store::emptyDataSet(newFile_->window, newFile_->months);
    real_ = store::DataSet{};
    ctx_.simulation = false;
    ctx_.worksLinkage = linkReal_;
    return;
  }
  const bool open = session_.hasDataSet();
  // The same object stays the working copy: every tab holds it by reference.
  ds_ = open ? session_.dataSet() : store::DataSet{};
  real_ = open ? session_.realData() : store::DataSet{};
  ctx_.simulation = open && ds_.isSimulation();
  ctx_.worksLinkage = ctx_.simulation ? linkSimulation_ : linkReal_;
  takeSlipLocks();
}

void Workspace::takeSlipLocks() {
  // The real data keeps no slips.
  ctx_.slipLocks = ctx_.simulation && slipLockSource_ ? slipLockSource_() : SlipLocks{};
}

void Workspace::setSlipLockSource(std::function<SlipLocks()> source) {
  slipLockSource_ = std::move(source);
  takeSlipLocks();
}

void Workspace::setWorksLinkage(bool realData, bool simulations) {
  linkReal_ = realData;
  linkSimulation_ = simulations;
  ctx_.worksLinkage = ctx_.simulation ? linkSimulation_ : linkReal_;
}

void Workspace::onYearRequested(std::function<void(int)> handler) {
  // The period number of a new data file is the year its first save
  // registers, not another year to switch to.
  company_->onYearRequested([this, handler = std::move(handler)](int year) {
    if (!newFile_ && handler) handler(year);
  });
}

TabSwitch Workspace::selectTab(int tab, UserDialogs& dialogs) {
  if (tab < 0 || tab >= kTabCount) return {current_, {}};
  TabSwitch s = tabs_.change(current_, tab, dialogs);
  if (s.shown != current_) {
    previous_ = current_;
    current_ = s.shown;
  }
  return s;
}

void Workspace::followLabel() {
  if (newFile_ || !session_.hasDataSet()) return;
  const std::string& now = session_.dataSet().key.データラベル;
  if (ds_.key.データラベル != now) store::relabelDataSet(ds_, ds_.key.データラベル, now);
}

void Workspace::commit() {
  if (!session_.hasDataSet()) return;
  // A rename of the open simulation changed the session's label: the
  // working copy must not write the old one back.
  followLabel();
  // The company record keeps the real data's linkage option.
  ds_.company.完工高損益計算書連動 = linkReal_ ? 1 : 0;
  session_.replaceDataSet(ds_);
}

bool Workspace::showStatements() {
  // The statements are of the figures as typed so far.
  commit();
  if (!session_.hasDataSet()) return false;
  analysis_.update(analysisStatementOf(session_));
  cashFlow_.update(cashFlowStatementOf(session_));
  return true;
}

Result<void> Workspace::save(UserDialogs& dialogs) {
  if (saving_) return Failure{Reason::Busy, "ﾃﾞｰﾀの保存中です。"};
  if (!newFile_ && !session_.hasDataSet())
    return Failure{Reason::Missing, "保存するデータがありません。"};
  // The balance notices come first and never stop the save. The linkage is
  // rerun with every edit, so its retries have nothing to wait for.
  bs_->checkBeforeSaving(
      dialogs, [this] { recompute(); }, [](std::chrono::milliseconds) {});
  if (newFile_) return saveFirst(dialogs);
  saving_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{saving_};

  dialogs.setStatus(1, "ﾃﾞｰﾀの保存");
  commit();
  // A data set without a company name is never written.
  if (trimBlanks(ds_.company.会社名).empty()) {
    dialogs.setStatus(1, "企業名の入力がありません。");
    return Failure{Reason::Refused, "企業名の入力がありません。"};
  }
  Result<void> r = session_.save();
  if (!r && r.reason() == Reason::Changed) return offerReload(r.failure(), dialogs);
  if (!r) {
    dialogs.setStatus(1, r.failure().message);
    Failure f = r.failure();
    f.caption = "ﾃﾞｰﾀの保存";
    return f;
  }
  changed_ = false;
  dialogs.setStatus(1, "ﾃﾞｰﾀ保存終了。");
  return {};
}

Result<void> Workspace::offerReload(const Failure& refused, UserDialogs& dialogs) {
  dialogs.setStatus(1, refused.message);
  // Nothing was written. The user keeps the edits on the screen, or takes
  // the file as the other process left it.
  const bool readAgain = dialogs.askYesNo(
      messageCaption("ﾃﾞｰﾀの保存"),
      refused.message + "\n\nファイルを読み直しますか？\n"
                        "「はい」: 他の処理の変更を読み込みます（この画面で入力した変更は失われます）。\n"
                        "「いいえ」: 画面をそのままにします（保存はされていません）。",
      Icon::Warning);
  // Either way the user has decided: there is nothing more to tell.
  const Failure decided{Reason::Cancelled, refused.message, "ﾃﾞｰﾀの保存"};
  if (!readAgain) return decided;
  const std::filesystem::path file = session_.file();
  const CurrentSelection at = session_.selection();
  (void)session_.loadCatalogue(dialogs);
  if (Result<void> opened = session_.open(file, at.NenDo, at.SymNo); !opened) {
    session_.close();
    Failure f = opened.failure();
    f.caption = "ﾃﾞｰﾀの保存";
    return f;
  }
  reload();
  dialogs.setStatus(1, "ファイルを読み直しました。");
  return decided;
}

Result<void> Workspace::saveFirst(UserDialogs& dialogs) {
  saving_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{saving_};

  dialogs.setStatus(1, "ﾃﾞｰﾀの保存");
  // The period number is not a column the form writes: it is the key the
  // first save gives every record.
  const double typed = parseAmount(company_->value("TextJnendo"));
  const auto year = static_cast<std::int16_t>(typed > 0 && typed <= 1000 ? typed : 0);
  ds_.company.完工高損益計算書連動 = linkReal_ ? 1 : 0;
  // The rows are written from a copy: a refusal leaves the working copy
  // unkeyed and the work file empty.
  store::DataSet keyed = ds_;
  auto named = saveNewDataFile(session_.context(), session_.password(), keyed, year, dialogs);
  if (!named) {
    // The status line already names what is missing.
    Failure f = named.failure();
    if (f.caption.empty()) f.caption = "新規データの保存";
    return f;
  }

  // The file has its name and its first year from here on, whatever the
  // catalogue read or the open below say.
  newFile_.reset();
  if (Result<void> r = session_.loadCatalogue(dialogs); !r) return r;
  if (Result<void> r = session_.open(*named, year, 0); !r) {
    Failure f = r.failure();
    if (f.caption.empty()) f.caption = "新規データの保存";
    return f;
  }
  takeDataSet();
  company_->refresh();
  prepareTax();
  changed_ = false;
  dialogs.setStatus(1, "ﾃﾞｰﾀ保存終了。");
  return {};
}

std::string Workspace::caption() const {
  const std::string kind =
      ctx_.simulation ? "シミュレーション(" + ds_.key.データラベル + ")" : "実データ";
  return " " + ds_.company.会社名 + " [第" + std::to_string(ds_.key.事業年度) + "期]  " + kind;
}

void Workspace::reload() {
  takeDataSet();
  company_->refresh();
  social_->refresh();
  works_->enterRow(-1);
  staff_->enterRow(-1);
  pl_->recompute();
  prepareTax();
  if (current_ != static_cast<int>(Tab::Company)) previous_ = current_;
  current_ = static_cast<int>(Tab::Company);
  changed_ = false;
  for (auto& l : reloadListeners_) l();
}

}  // namespace qn::session
