// The lists the program reads once from the source database at start-up.
#pragma once

#include "app/context.h"

namespace qn::store {

class Database;

// Fills the lookup lists from the open source database: the tax tips
// ("税務の勘どころ"), the journal samples ("仕訳ｻﾝﾌﾟﾙ"), the permit
// authorities ("大臣・知事コード", the first row named "国土交通大臣") and the
// Hokkaido offices ("北海道知事コード"); and the label lists of the tax tab's
// add-back and deduction rows. A missing table gives an empty list.
void loadLookupLists(Database& source, LookupLists& out);

// Journal samples from the rows of "仕訳ｻﾝﾌﾟﾙ": a row with a category starts
// a sample, rows without one add account pairs to it.
std::vector<LookupLists::JournalSample> loadJournalSamples(Database& source);

}  // namespace qn::store
