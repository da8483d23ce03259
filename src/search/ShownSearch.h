#pragma once

#include "store/ListBuilder.h"

// The search that the "Search Result" list shows: made by the search dialog, the find bar, a call
// from outside or the start (recently visited), and run again when its tab is chosen again or the
// sort order changes. The same search gives the same rows, whoever asks.
struct ShownSearch {
    ListBuilder::SearchMode mode = ListBuilder::SearchMode::Keywords;
    // the search dialog's inputs as last left (also with "Cl&ose"): the tab runs with them
    ListBuilder::SearchInputs inputs;

    // The list statement of this search for a user, sort order and count of recent visits (the
    // settings' "latest", in base).
    Statement statement(ListBuilder::Options base) const {
        const int recent = base.recentCount;
        static_cast<ListBuilder::SearchInputs&>(base) = inputs;
        base.recentCount = recent;
        base.searchMode = mode;
        return ListBuilder::build(ListBuilder::viewForSearchMode(mode), base);
    }
};
