#pragma once
// What tests of the universe's rules share: the universe of the current
// rules, and the message a call throws.

#include "flight/Universe.h"

#include <QString>

inline TUniverse Current() {
    TUniverse u;
    u.rules = TRules::Current;
    return u;
}

// The what() of the E that f throws; empty when it throws nothing.
template <typename E, typename F> QString MessageOf(F f) {
    try {
        f();
    } catch (const E& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
