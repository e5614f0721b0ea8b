/*
 * Looks chips up in epromTypes, whose order from small to large makes the first chip big enough
 * also the smallest: 20000 bytes give the 27C256.
 */
#include "eprom/eprom_types.h"

namespace qv {

const EpromType* epromTypeOfSize(size_t bytes) {
    for (const EpromType& type : epromTypes)
        if (type.bytes() == bytes) return &type;
    return nullptr;
}

const EpromType* smallestEpromHolding(size_t bytes) {
    for (const EpromType& type : epromTypes)
        if (type.bytes() >= bytes) return &type;
    return nullptr;
}

const EpromType* epromTypeWithSections(int sections) {
    for (const EpromType& type : epromTypes)
        if (type.sections == sections) return &type;
    return nullptr;
}

}  // namespace qv
