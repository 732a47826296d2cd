#pragma once
#include "host/PlainRecord.h"

// Reads a reply's payload: args["data"] when it is an object; anything else reads as the record's defaults.
class BJReply {
public:
    static const OrderedJson &Data(const OrderedJson &args);

    template <class T> static T Read(const OrderedJson &args) {
        T t;
        PlainRecord::read(Data(args), t);
        return t;
    }
};
