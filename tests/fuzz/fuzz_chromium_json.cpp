// The reader of the Chromium family's "Bookmarks" file on any bytes: it reads or says why not, every
// link it gives has a title, an address and a place, and storing them in a store in memory (twice,
// the second time skipping what is stored) adds nothing the second time.
#include "FuzzSupport.h"
#include "transfer/BrowserProfiles.h"
#include "transfer/Imports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::limited(fuzz::bytes(data, size), 256 * 1024);
    const BrowserProfiles::Links read = BrowserProfiles::readChromium(input);
    if (!read.failure.isEmpty()) {
        fuzz::check(read.links.isEmpty(), "a failed read with links");
        return 0;
    }
    for (const BrowserProfiles::Link& l : read.links)
        fuzz::check(!l.category.isEmpty() && !l.subcategory.isEmpty() && !l.url.isEmpty(),
                    "a link without its place or address");
    Database db;
    db.openInMemory();
    const Imports::Result first = BrowserProfiles::store(db, QStringLiteral("user0"), read.links, true);
    if (first.failed()) return 0;
    fuzz::check(first.stored + first.skipped + first.tooLong == read.links.size() &&
                    fuzz::rowsOf(db, QStringLiteral("user0")) == first.stored,
                "a link neither stored, skipped nor counted as too long");
    const Imports::Result second = BrowserProfiles::store(db, QStringLiteral("user0"), read.links, true);
    fuzz::check(!second.failed() && second.stored == 0, "a second import added links again");
    fuzz::check(!BrowserProfiles::closingMessage(second).isEmpty(), "no closing message");
    return 0;
}
