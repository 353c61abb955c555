#pragma once
// The two rule sets a universe can follow: the classic game's, and the current
// game's with its three new ship kinds, bonuses and expedition slot.

enum class TRules { Classic, Current };
