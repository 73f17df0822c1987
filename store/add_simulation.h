// Adding a simulation to a fiscal year: a copy of the real data or of
// another simulation under a new number and the user's title.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "app/result.h"

namespace qn::store {

// The labels of the year's simulations, by number (index 0 = number 1;
// empty texts where a number is free).
std::vector<std::string> simulationLabels(const std::filesystem::path& file,
                                          const std::string& password, std::int32_t seqNo);

// The title check of the simulation-title dialog: a refused title fails
// (Reason::Refused) with the message to show under "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの設定".
Result<void> checkSimulationTitle(const std::string& title,
                                  const std::vector<std::string>& labels);

// The caption under which a refused title is shown.
inline constexpr std::string_view kSimulationTitleCaption = "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの設定";

struct AddedSimulation {
  int number = 0;              // the new simulation's number
  CurrentSelection selection;  // the new simulation
};

// Adds simulation (label `title`) to the year (NenDo, SeqNo) of the file,
// copied from the real data (source 0) or simulation `source`, with its
// journal slips. One transaction: everything is added or nothing. A title
// checkSimulationTitle refuses fails with its message (Reason::Refused),
// shown under kSimulationTitleCaption; nothing is shown here.
Result<AddedSimulation> addSimulation(const std::filesystem::path& file,
                                      const std::string& password, std::int16_t nenDo,
                                      std::int32_t seqNo, const std::string& title, int source);

// The same for the fiscal year with that 事業年度, found with the same open
// of the file: a command that names the year opens the file once.
Result<AddedSimulation> addSimulationToYear(const std::filesystem::path& file,
                                            const std::string& password, std::int16_t nenDo,
                                            const std::string& title, int source);

}  // namespace qn::store
