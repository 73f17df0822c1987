// qnorde samples list: the journal samples of the source database, which
// `slip post --sample CATEGORY/TITLE` takes into a slip.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/cli.h"
#include "journal/samples.h"

namespace qn::cli {

namespace {

constexpr const char* kListUsage = "samples list";

// The stored category is looked up in kSampleCategories. An unknown category is shown as stored,
// so the caption falls back to the raw category.
std::string captionOf(const std::string& category) {
  for (const journal::SampleCategory& c : journal::kSampleCategories)
    if (c.stored == category) return std::string(c.caption);
  return category;
}

int listCommand(Invocation& inv) {
  inv.expectArgs(0, kListUsage);
  // A failed load ends the command with the library's own message.
  auto library = journal::SampleLibrary::load(inv.ctx.sourceDatabase(), inv.password());
  if (!library) throw CommandError{library.failure().message};
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  // One object per sample, in the order samples() gives. The category is the stored form that
  // `--sample CATEGORY/TITLE` expects.
  for (const journal::Sample& s : library->samples())
    out.push_back({{"category", s.category},
                   {"caption", captionOf(s.category)},
                   {"title", s.title},
                   {"comment", s.comment},
                   {"debit", s.debit},
                   {"credit", s.credit}});
  inv.out << out.dump(2) << "\n";
  return 0;
}

}  // namespace

void addSampleCommands(std::vector<Command>& out) {
  out.push_back(Command{{"samples", "list"}, kListUsage, listCommand});
}

}  // namespace qn::cli
