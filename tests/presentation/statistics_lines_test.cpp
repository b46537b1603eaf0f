// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// F10's statistics, line for line as the player has always read them: every
// count under its own text, two players' record by colour, in both languages.
#include "presentation/statistics_lines.h"

#include <gtest/gtest.h>

#include "util/cp1251.h"
#include "util/translate.h"

namespace kv {
namespace {

// Compares whole lists from StatisticsLines with the expected ones, so a missing, extra or
// misplaced line fails as surely as a wrong number. One record is filled once and shown four ways,
// against the computer and for two players, each in English and in Russian; a second test shows an
// opponent that has no record. The catalogue directory is set before a language is chosen, and the
// chosen language outlives the test, so the first test puts English back at its end.
TEST(StatisticsLines, EveryCountUnderItsOwnText) {
  Statistics statistics;
  statistics.firstPlayed = "2026-01-02";
  statistics.lastPlayed = "2026-03-04";
  // Each count its own number: a text over the wrong count shows.
  statistics.opponents["played"] = {.matchesWon = 1,
                                    .matchesLost = 2,
                                    .roundsWon = 3,
                                    .roundsLost = 4,
                                    .roundsDrawn = 5,
                                    .bestScore = 6,
                                    .menKnockedOff = 7,
                                    .menLost = 8,
                                    .longestOwnSeries = 9,
                                    .longestOpponentSeries = 10};
  struct Case {
    const char* what;
    Language language;
    // The first field is the key into statistics.opponents and the second the heading printed
    // under the title. The flag chooses the two players' wording; left out, it gives the
    // computer's.
    ShownRecord shown;
    std::vector<std::string> lines;  // UTF-8
  };
  // For two players won and lost become red and white: matchesWon 1 is red's, matchesLost 2 is
  // white's. That wording has no lines for the best score, the men knocked off or the men lost, so
  // 6, 7 and 8 are absent there.
  const Case cases[] = {
      {"the computer",
       Language::English,
       {"played", "Computer: hard"},
       {"Statistics", "Computer: hard", "Matches won: 1", "Matches lost: 2", "Rounds won: 3",
        "Rounds lost: 4", "Rounds drawn: 5", "Best score: 6", "Men knocked off: 7", "Men lost: 8",
        "Your best series: 9", "Computer's best series: 10", "First played: 2026-01-02",
        "Last played: 2026-03-04"}},
      {"two players",
       Language::English,
       {"played", "Two players", true},
       {"Statistics", "Two players", "Matches won by red: 1", "Matches won by white: 2",
        "Rounds won by red: 3", "Rounds won by white: 4", "Rounds drawn: 5", "Red's best series: 9",
        "White's best series: 10", "First played: 2026-01-02", "Last played: 2026-03-04"}},
      {"the computer in Russian",
       Language::Russian,
       {"played", Utf8ToCp1251("Компьютер: средний")},
       {"Статистика", "Компьютер: средний", "Матчей выиграно: 1", "Матчей проиграно: 2",
        "Игр выиграно: 3", "Игр проиграно: 4", "Ничьих: 5", "Лучший счёт: 6", "Сбито шашек: 7",
        "Потеряно шашек: 8", "Ваша лучшая серия: 9", "Лучшая серия компьютера: 10",
        "Первая игра: 2026-01-02", "Последняя игра: 2026-03-04"}},
      {"two players in Russian",
       Language::Russian,
       {"played", Utf8ToCp1251("Два игрока"), true},
       {"Статистика", "Два игрока", "Матчей выиграли красные: 1", "Матчей выиграли белые: 2",
        "Игр выиграли красные: 3", "Игр выиграли белые: 4", "Ничьих: 5", "Лучшая серия красных: 9",
        "Лучшая серия белых: 10", "Первая игра: 2026-01-02", "Последняя игра: 2026-03-04"}},
  };
  SetCatalogueDirectory(KV_TEST_LOCALE_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SetLanguage(c.language));
    std::vector<std::string> expected;
    // StatisticsLines returns CP1251, so the UTF-8 texts are converted before comparing; the
    // Russian headings are already passed in that encoding.
    for (const std::string& line : c.lines) expected.push_back(Utf8ToCp1251(line));
    EXPECT_EQ(StatisticsLines(statistics, c.shown), expected);
  }
  SetLanguage(Language::English);
}

// Before the first round against an opponent: noughts, and no days.
TEST(StatisticsLines, AnOpponentNotYetPlayedHasNoughtsAndNoDays) {
  SetLanguage(Language::English);
  // An empty Statistics has no entry under "two_players": that must give zero counts rather than
  // fail, and a day not set prints as a dash.
  EXPECT_EQ(
      StatisticsLines(Statistics{}, {"two_players", "Two players", true}),
      (std::vector<std::string>{"Statistics", "Two players", "Matches won by red: 0",
                                "Matches won by white: 0", "Rounds won by red: 0",
                                "Rounds won by white: 0", "Rounds drawn: 0", "Red's best series: 0",
                                "White's best series: 0", "First played: -", "Last played: -"}));
}

}  // namespace
}  // namespace kv
