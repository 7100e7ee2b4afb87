/*
 * Holds one replaceable lookup function in a function-local static, built on first use, so
 * registering it does not depend on static initialisation order.
 */
#include "framework/core/TextLookup.h"

namespace {
TextLookup::Function& Slot() {
    static TextLookup::Function lookup;
    return lookup;
}
}  // namespace

void TextLookup::Set(Function lookup) {
    Slot() = std::move(lookup);
}

bool TextLookup::IsSet() {
    return bool(Slot());
}

std::string TextLookup::Get(std::string_view key) {
    const Function& lookup = Slot();
    return lookup ? lookup(key) : std::string(key);
}
