/*
 * Copies the user and sort settings into the list statement options.
 */
#include "app/Session.h"

ListBuilder::Options Session::listOptions() const {
    ListBuilder::Options o;
    o.user = settings.currentUser;
    o.field = settings.field;
    o.order = settings.order;
    o.recentCount = settings.latest;
    return o;
}
