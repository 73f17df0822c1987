// Adding a simulation to a fiscal year: a copy of the real data or of
// another simulation under a new number and the user's title.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/dialogs.h"

namespace qn::store {

// The labels of the year's simulations, by number (index 0 = number 1;
// empty texts where a number is free).
std::vector<std::string> simulationLabels(const std::filesystem::path& file,
                                          const std::string& password, std::int32_t seqNo);

// The title check of the simulation-title dialog: the message to show (title
// "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの設定"), or empty when the title is accepted.
std::string simulationTitleProblem(const std::string& title,
                                   const std::vector<std::string>& labels);

struct AddSimulationResult {
  bool ok = false;
  std::string error;
  int number = 0;              // the new simulation's number
  CurrentSelection selection;  // the new simulation
};

// Adds simulation (label `title`) to the year (NenDo, SeqNo) of the file,
// copied from the real data (source 0) or simulation `source`, with its
// journal slips. A refused title is shown through the dialogs. One
// transaction: everything is added or nothing.
AddSimulationResult addSimulation(const std::filesystem::path& file, const std::string& password,
                                  std::int16_t nenDo, std::int32_t seqNo, const std::string& title,
                                  int source, UserDialogs& dialogs);

// The same for the fiscal year with that 事業年度, found with the same open
// of the file: a command that names the year opens the file once.
AddSimulationResult addSimulationToYear(const std::filesystem::path& file,
                                        const std::string& password, std::int16_t nenDo,
                                        const std::string& title, int source, UserDialogs& dialogs);

}  // namespace qn::store
