// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/rules_text.h"

#include "util/translate.h"

namespace kv {

namespace {

// The desk's rows are drawn alike in every language and of one length, so
// they line up however the lines are aligned.
constexpr const char* kRivalRow = "o o o o o o o o";
// Eight dots with seven spaces between them make 15 characters, the same as the two rows of men. A
// row of another length would shift sideways against its neighbours wherever lines are centred one
// by one.
constexpr const char* kEmptyRow = ". . . . . . . .";
constexpr const char* kOwnRow = "x x x x x x x x";

}  // namespace

// Hands out a reference to one shared table, so a call after the first copies and builds nothing.
// The vector's order is the order of the pages.
const std::vector<RulesPage>& RulesPages() {
  static const std::vector<RulesPage> pages = {
      // TRANSLATORS: the rules, a page at a time: a page's lines read on from
      // one to the next, and a translation may move words between them; each
      // line (and title) at most 34 characters, the glyph sheet's only.
      {MarkText("The aim of the game"),
       {
           MarkText("You and your rival take turns"),
           MarkText("flicking one of your own men."),
           MarkText("Knock the other side's men off"),
           MarkText("the desk and keep yours on it."),
           MarkText("Your men are red or white: the"),
           MarkText("status line tells you which."),
           "",
           MarkText("A hit that takes men without"),
           MarkText("losing one of yours earns you"),
           MarkText("another hit. Any other hit"),
           MarkText("passes the turn."),
       }},
      {MarkText("Choosing and aiming"),
       {
           MarkText("Choose a man: right-click one"),
           MarkText("of yours, or press PageUp or"),
           MarkText("PageDown (on a pad: a shoulder"),
           MarkText("button). The cue appears"),
           MarkText("behind him."),
           "",
           MarkText("Aim: drag with a mouse button"),
           MarkText("held to turn the view, or hold"),
           MarkText("Left or Right (on a pad: the"),
           MarkText("left stick). The hit goes away"),
           MarkText("from you, through the man."),
       }},
      {MarkText("Drawing and striking"),
       {
           MarkText("Hold the left button on the"),
           MarkText("chosen man, or hold Space (on a"),
           MarkText("pad: A), to draw the cue back."),
           MarkText("The strength meter fills: the"),
           MarkText("longer you hold, the harder the"),
           MarkText("hit, up to full strength at the"),
           MarkText("white mark (3 seconds)."),
           MarkText("Let go to strike."),
           MarkText("Held past 4 seconds (the red"),
           MarkText("mark), the draw is dropped:"),
           MarkText("press again. Esc gives it up."),
       }},
      {MarkText("Rounds and lines"),
       {
           MarkText("A round ends when a side has no"),
           MarkText("men left on the desk: that side"),
           MarkText("loses it. When both sides lose"),
           MarkText("their last men in one hit, the"),
           MarkText("round is drawn and played again."),
           "",
           MarkText("Each side sets its men up on its"),
           MarkText("line: line 1 is its back row."),
           MarkText("The winner of a round starts the"),
           MarkText("next one a row forward, nearer"),
           MarkText("the match; once the rows touch,"),
           MarkText("the loser also goes a row back."),
       }},
      {MarkText("The desk from your end"),
       {
           MarkText("The rival's men, on line 1:"),
           kRivalRow,
           kEmptyRow,
           kEmptyRow,
           kEmptyRow,
           kEmptyRow,
           kOwnRow,
           kEmptyRow,
           kEmptyRow,
           MarkText("Your men, on line 3: you have"),
           MarkText("won two rounds, the rival none."),
       }},
      {MarkText("The match and the status line"),
       {
           MarkText("Win a round on line 7 and you"),
           MarkText("win the match. While a side is"),
           MarkText("on line 7, the other one has the"),
           MarkText("first hit of each round."),
           MarkText("Enter or the red button beside"),
           MarkText("the desk starts a new match."),
           "",
           MarkText("The status line (F9) tells whose"),
           MarkText("turn it is and in which colour,"),
           MarkText("\"on the desk\": each side's men"),
           MarkText("still on the desk, and \"lines\":"),
           MarkText("each side's line, 1 to 7."),
       }},
  };
  // The table has static storage and is const, so the reference stays good after the return, until
  // the program's own statics are destroyed at exit.
  return pages;
}

}  // namespace kv
