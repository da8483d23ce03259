#include "store/RowPipe.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace RowPipe {

namespace {
// Rows go over in batches (one lock a batch); a few batches wait at most, so a slow store keeps the
// memory of the rows made ahead small.
constexpr size_t kBatch = 256;
constexpr size_t kBatchesAhead = 16;

struct Channel {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<RowInserter::Encoded>> batches;
    // Batches stored, handed back: their rows are let go where they were made (memory given back in
    // another thread waits for the lock of the thread that took it, which is busy making rows).
    std::vector<std::vector<RowInserter::Encoded>> spent;
    bool made = false;  // the making side has ended
    bool given = false; // the storing side has given up
    std::exception_ptr failure;
};
} // namespace

void runBatches(const std::function<void(const Push& push)>& make,
                const std::function<void(const std::vector<RowInserter::Encoded>& rows)>& store) {
    Channel c;
    std::thread maker([&c, &make] {
        std::vector<RowInserter::Encoded> batch;
        batch.reserve(kBatch);
        auto send = [&c, &batch] {
            std::vector<std::vector<RowInserter::Encoded>> spent;
            {
                std::unique_lock<std::mutex> hold(c.lock);
                c.changed.wait(hold, [&c] { return c.given || c.batches.size() < kBatchesAhead; });
                if (c.given) return false;
                c.batches.push_back(std::move(batch));
                spent.swap(c.spent);
                c.changed.notify_all();
            }
            // One spent batch is used again; the others go.
            batch = spent.empty() ? std::vector<RowInserter::Encoded>() : std::move(spent.back());
            batch.clear();
            batch.reserve(kBatch);
            return true;
        };
        try {
            make([&batch, &send](RowInserter::Encoded&& row) {
                batch.push_back(std::move(row));
                return batch.size() < kBatch || send();
            });
            if (!batch.empty()) send();
        } catch (...) {
            // The rows made before the failure are stored all the same.
            const std::exception_ptr failure = std::current_exception();
            if (!batch.empty()) send();
            std::lock_guard<std::mutex> hold(c.lock);
            c.failure = failure;
        }
        std::lock_guard<std::mutex> hold(c.lock);
        c.made = true;
        c.changed.notify_all();
    });
    std::exception_ptr storing;
    try {
        for (;;) {
            std::vector<RowInserter::Encoded> batch;
            {
                std::unique_lock<std::mutex> hold(c.lock);
                c.changed.wait(hold, [&c] { return !c.batches.empty() || c.made; });
                if (c.batches.empty()) break;
                batch = std::move(c.batches.front());
                c.batches.pop_front();
                c.changed.notify_all();
            }
            store(batch);
            std::lock_guard<std::mutex> hold(c.lock);
            c.spent.push_back(std::move(batch));
        }
    } catch (...) {
        storing = std::current_exception();
        std::lock_guard<std::mutex> hold(c.lock);
        c.given = true;
        c.changed.notify_all();
    }
    maker.join();
    if (storing) std::rethrow_exception(storing);
    if (c.failure) std::rethrow_exception(c.failure);
}

} // namespace RowPipe
