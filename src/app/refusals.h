// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Why a press, key or button of the person's does nothing now (English, for
// ShownText): the mouse, the keys and a controller refuse alike.

namespace kv::refusal {

extern const char* const kPaused;
extern const char* const kWait;         // another side's turn
extern const char* const kMoving;       // the men have not come to rest
extern const char* const kNotChosen;    // no man chosen, by the mouse
extern const char* const kChooseByKey;  // no man chosen, by the keys
extern const char* const kPressChosen;  // a man is chosen; the press missed him
extern const char* const kNoMan;        // no man of the side to play left in play
extern const char* const kOutOfPlay;    // the chosen man is off the desk
extern const char* const kComputersMan;
extern const char* const kFriendsMan;
extern const char* const kDrawInHand;  // the draw in hand keeps its man and view

// Seconds a refusal stays up: long enough to be read after the press.
inline constexpr float kHold = 3.0f;

}  // namespace kv::refusal
