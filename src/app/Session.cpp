#include "app/Session.h"

ListBuilder::Options Session::listOptions() const {
    ListBuilder::Options o;
    static_cast<ListBuilder::SearchInputs&>(o) = search;
    o.user = settings.currentUser;
    o.field = settings.field;
    o.order = settings.order;
    o.searchMode = searchMode;
    o.recentCount = settings.latest;
    return o;
}
