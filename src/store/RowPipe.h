#pragma once

#include "store/BookmarkList.h"

#include <functional>

// Rows made in a thread of their own (reading and converting a file) and stored by the calling
// thread as they come, so that the two overlap. make() is given push(), which hands one row over and
// returns false once the storing side has given up (make() then returns); store() runs in the
// calling thread for each batch of rows (a few hundred), in the order made. What make() or store()
// throws is thrown by runBatches() after both sides have stopped; the rows stored until then stay
// stored (the caller's transaction decides what is kept).
namespace RowPipe {
using Push = std::function<bool(RowInserter::Encoded&&)>;
void runBatches(const std::function<void(const Push& push)>& make,
                const std::function<void(const std::vector<RowInserter::Encoded>& rows)>& store);
} // namespace RowPipe
