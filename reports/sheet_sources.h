// What the sheets are drawn from: the session with its open data set and
// what the program holds beside it. Each sheet builds its own inputs from
// these (its `…InputsOf`) and draws from its inputs alone, so a test can
// draw a sheet from a small fixture.
#pragma once

#include <optional>
#include <string>

#include "app/clock.h"
#include "keishin/jv_evaluation.h"
#include "keishin/keishin.h"
#include "keishin/score_tables.h"
#include "session/session.h"

namespace qn::finance {
struct BreakEvenSettings;
}

namespace qn::reports {

struct SheetSources {
  session::Session& session;  // with a data set open
  // The program's score tables (the keishin sheets and graphs).
  const keishin::Class経審Tables_Serach& tables;
  const Clock& clock;  // the notice's date
  // The extended item set (the notes' three further rows).
  bool extendedItems = false;
  // The joint venture of sheet 21, evaluated, and the X1 scale it was
  // evaluated on.
  const keishin::JvEvaluation* jointVenture = nullptr;
  bool jointVentureNewStandard = true;
  // The averaging choices of the program's options; the ones stored with
  // the data set when none are given.
  std::optional<keishin::KeishinChoices> choices = std::nullopt;
  // The tax column chosen in the options ("手入力" rather than "自動計算"):
  // with the linkage on, a simulation's tax table shows its manual variant.
  bool taxManual = false;
  // The break-even form's current lists for sheet 19; the defaults when null.
  const finance::BreakEvenSettings* breakEven = nullptr;
};

}  // namespace qn::reports
