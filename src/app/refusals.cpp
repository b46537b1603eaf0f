// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/refusals.h"

#include "util/translate.h"

namespace kv::refusal {

// TRANSLATORS: each refusal is one line of at most 28 characters.
const char* const kPaused = MarkText("Paused: press Pause");
const char* const kWait = MarkText("Wait for your turn");
const char* const kMoving = MarkText("The men are still moving");
const char* const kNotChosen = MarkText("Choose a man: right button");
const char* const kChooseByKey = MarkText("Choose a man: PgUp/PgDn");
const char* const kPressChosen = MarkText("Press on the chosen man");
const char* const kNoMan = MarkText("No man of yours in play");
const char* const kOutOfPlay = MarkText("That man is out of play");
const char* const kComputersMan = MarkText("That man is the computer's");
const char* const kFriendsMan = MarkText("That man is your friend's");
const char* const kDrawInHand = MarkText("Strike or press Esc first");

}  // namespace kv::refusal
