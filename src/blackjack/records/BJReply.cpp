/*
 * Finds a reply's data object without copying it, falling back to one shared empty object.
 */
#include "blackjack/records/BJReply.h"

const OrderedJson &BJReply::Data(const OrderedJson &args) {
    static const OrderedJson empty = OrderedJson::object();
    if (!args.is_object()) return empty;
    auto it = args.find("data");
    if (it == args.end() || !it->is_object()) return empty;
    return *it;
}
