// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/statistics.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <ostream>
#include <regex>
#include <span>

namespace kv {

namespace {

// Bounds both what ReadCounts accepts and what Add can reach, so a count written by one run can be
// read by the next.
constexpr int kMaxCount = std::numeric_limits<int>::max();

// Ties a JSON key to a count in OpponentRecord; reading, writing and adding all loop over these
// tables, so a count missing from them is neither kept nor merged.
struct Count {
  const char* key;
  int OpponentRecord::*field;
  bool best = false;  // the most of one match or series: two runs' give the larger, not the sum
};
constexpr Count kCounts[] = {
    {"matches_won", &OpponentRecord::matchesWon},
    {"matches_lost", &OpponentRecord::matchesLost},
    {"rounds_won", &OpponentRecord::roundsWon},
    {"rounds_lost", &OpponentRecord::roundsLost},
    {"rounds_drawn", &OpponentRecord::roundsDrawn},
    {"best_score", &OpponentRecord::bestScore, true},
    {"men_knocked_off", &OpponentRecord::menKnockedOff},
    {"men_lost", &OpponentRecord::menLost},
};
// Apart from kCounts because these two lie one level deeper in the file, in a record's
// "longest_series" object.
constexpr Count kSeries[] = {
    {"player", &OpponentRecord::longestOwnSeries, true},
    {"computer", &OpponentRecord::longestOpponentSeries, true},
};

struct Date {
  const char* key;
  std::string Statistics::*field;
};
constexpr Date kDates[] = {{"first_played", &Statistics::firstPlayed},
                           {"last_played", &Statistics::lastPlayed}};

// Tests the shape only, over the whole text: four digits, two and two, with hyphens. Whether such
// a day exists is not looked at. The pattern is built once, at the first call.
bool IsDate(const std::string& text) {
  static const std::regex date(R"(\d{4}-\d{2}-\d{2})");
  return std::regex_match(text, date);
}

// Takes the table as pointer and length so that it serves kCounts and kSeries alike. A count that
// is refused does not stop the ones after it.
void ReadCounts(const nlohmann::json& object, const std::string& where, const Count* counts,
                size_t n, OpponentRecord& record, std::vector<std::string>& problems) {
  for (size_t i = 0; i < n; ++i) {
    size_t before = problems.size();
    ReadInt(object, counts[i].key, 0, kMaxCount, record.*counts[i].field, problems);
    // The key alone would not say which record it is in.
    if (problems.size() > before) problems.back() = where + problems.back();
  }
}

// A count that cannot grow past what the file can hold.
void Add(int& count, int more) {
  // The room left is compared, since count + more could itself overflow. With 2147483640 and 10
  // more, the limit less 10 is 2147483637, below count, so the result is the limit. A negative
  // more is simply added.
  count = more > 0 && count > kMaxCount - more ? kMaxCount : count + more;
}

// A record with another's added: the counts summed, the bests the larger.
Statistics Added(Statistics to, const Statistics& more) {
  // The order of the arguments matters: to is the older record, more the newer counts. An opponent
  // that to lacks is created by operator[] and starts from a fresh record.
  for (const auto& [name, record] : more.opponents) {
    OpponentRecord& into = to.opponents[name];
    for (std::span<const Count> counts :
         {std::span<const Count>(kCounts), std::span<const Count>(kSeries)})
      for (const Count& c : counts) {
        // Longest series of 4 and 6 make 6, while 4 and 6 rounds won make 10.
        if (c.best)
          into.*c.field = std::max(into.*c.field, record.*c.field);
        else
          Add(into.*c.field, record.*c.field);
      }
  }
  // The first date stays with the older record once it has one; the last date comes from the newer
  // counts, unless these have none.
  if (to.firstPlayed.empty()) to.firstPlayed = more.firstPlayed;
  if (!more.lastPlayed.empty()) to.lastPlayed = more.lastPlayed;
  return to;
}

}  // namespace

// Reads what it can: each fault adds to problems and leaves the default in its place, so the
// result can be used even when problems is not empty.
Statistics StatisticsFromJson(const nlohmann::json& object, std::vector<std::string>& problems) {
  Statistics s;
  if (auto o = object.find("opponents"); o != object.end()) {
    if (!o->is_object()) {
      problems.push_back("\"opponents\" is not an object");
    } else {
      for (const auto& [name, value] : o->items()) {
        // The name as the file writes it: its controls escaped, not sent to the terminal.
        std::string where =
            "\"opponents\"/" +
            nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            ": ";
        if (!value.is_object()) {
          problems.push_back(where + "not an object");
          continue;
        }
        OpponentRecord record;
        ReadCounts(value, where, kCounts, std::size(kCounts), record, problems);
        if (auto series = value.find("longest_series"); series != value.end()) {
          if (series->is_object())
            ReadCounts(*series, where + "\"longest_series\"/", kSeries, std::size(kSeries), record,
                       problems);
          else
            problems.push_back(where + "\"longest_series\" is not an object");
        }
        // Stored even when some of its counts were refused; the good ones are kept.
        s.opponents[name] = record;
      }
    }
  }
  for (const Date& d : kDates) {
    auto it = object.find(d.key);
    // Null is what StatisticsIntoJson writes for a date not yet set, so it is no problem here.
    if (it == object.end() || it->is_null()) continue;
    if (it->is_string() && IsDate(it->get<std::string>()))
      s.*d.field = it->get<std::string>();
    else
      problems.push_back(std::string("\"") + d.key + "\" is not a date (YYYY-MM-DD)");
  }
  // The computer's record exists even for an empty file; try_emplace leaves one that was read
  // untouched.
  s.opponents.try_emplace(kComputerOpponent);
  return s;
}

void StatisticsIntoJson(const Statistics& s, nlohmann::json& object) {
  // operator[] adds a null where the key is missing, and the next line turns that, or any value of
  // another type, into an object. The same is done for each opponent and its series, so unknown
  // keys in proper objects are kept.
  nlohmann::json& opponents = object["opponents"];
  if (!opponents.is_object()) opponents = nlohmann::json::object();
  for (const auto& [name, record] : s.opponents) {
    nlohmann::json& o = opponents[name];
    if (!o.is_object()) o = nlohmann::json::object();
    for (const Count& c : kCounts) o[c.key] = record.*c.field;
    nlohmann::json& series = o["longest_series"];
    if (!series.is_object()) series = nlohmann::json::object();
    for (const Count& c : kSeries) series[c.key] = record.*c.field;
  }
  for (const Date& d : kDates)
    object[d.key] = (s.*d.field).empty() ? nlohmann::json(nullptr) : nlohmann::json(s.*d.field);
}

// Follows one match through recordSide_, counted_ and series_, so the events must come in order,
// beginning with MatchStarted. Series are updated hit by hit, rounds and men only when a round or
// the match ends.
bool StatisticsTally::Apply(const MatchEvent& e, OpponentRecord& record) {
  // The score is the match's running total, so only the growth since counted_ is added. For white,
  // black's losses of 5 and then 9 add 5 and then 4 to menKnockedOff. An event that repeats a
  // score already counted adds nothing.
  auto countScore = [&](const MatchScore& score) {
    bool white = recordSide_ == Side::White;
    int taken = white ? score.blackLost : score.whiteLost;
    int lost = white ? score.whiteLost : score.blackLost;
    Add(record.menKnockedOff, taken - (white ? counted_.blackLost : counted_.whiteLost));
    Add(record.menLost, lost - (white ? counted_.whiteLost : counted_.blackLost));
    counted_ = score;
    record.bestScore = std::max(record.bestScore, taken);
  };
  // The side is fixed here for the whole match; a later CountForRed waits for the next start.
  // Clearing counted_ is needed because the new match's score begins again.
  if (const auto* started = std::get_if<event::MatchStarted>(&e)) {
    recordSide_ = forRed_ ? Side::Black : started->opening;
    counted_ = {};
    series_ = 0;
  } else if (const auto* hit = std::get_if<event::HitStruck>(&e)) {
    // A strike by the other side ends the series; another by the same side leaves it to the
    // judgement below.
    Side side = hit->man.side;
    if (side != seriesSide_) series_ = 0;
    seriesSide_ = side;
  } else if (const auto* judged = std::get_if<event::HitJudged>(&e)) {
    // A hit that took men and lost none keeps the striker's series going.
    bool kept = !judged->ChangedNothing() && judged->lost <= 0;
    // The reset comes before the count, so a good hit by a new striker starts its series at 1.
    // With series_ at 2, a third good hit by the same side makes 3, and a hit that fails makes 0.
    Side striker = judged->striker;
    if (!kept || striker != seriesSide_) series_ = 0;
    seriesSide_ = striker;
    if (kept) {
      ++series_;
      int& longest =
          striker == recordSide_ ? record.longestOwnSeries : record.longestOpponentSeries;
      longest = std::max(longest, series_);
    }
  } else if (const auto* drawn = std::get_if<event::RoundDrawn>(&e)) {
    Add(record.roundsDrawn, 1);
    countScore(drawn->score);
    return true;
  } else if (const auto* won = std::get_if<event::RoundWon>(&e)) {
    Add(won->winner == recordSide_ ? record.roundsWon : record.roundsLost, 1);
    countScore(won->score);
    return true;
  } else if (const auto* match = std::get_if<event::MatchWon>(&e)) {
    Add(match->winner == recordSide_ ? record.matchesWon : record.matchesLost, 1);
    countScore(match->score);
    return true;
  }
  return false;
}

// Gives an empty string if the local time cannot be had; Added then keeps the last date it has.
// The ten characters and the closing zero fit in text.
std::string StatisticsStore::LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "";
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

StatisticsStore::StatisticsStore(std::optional<std::filesystem::path> folder, std::ostream& err,
                                 FileSteps steps, Today today)
    : err_(err),
      file_(folder ? std::optional(*folder / kStatisticsFileName) : std::nullopt, std::move(steps)),
      today_(std::move(today)) {
  std::vector<std::string> problems;
  statistics_ = StatisticsFromJson(file_.Load(problems), problems);
  // A damaged file goes aside: what could be read from it is then added to
  // the file with this run's rounds.
  (problems.empty() ? saved_ : unsaved_) = statistics_;
  file_.KeepAsideIfDamaged(problems, err_);
}

void StatisticsStore::Apply(const MatchEvent& e) {
  // With no opponent set, the tally does not see the event at all.
  if (!opponent_) return;
  // The tally counts straight into unsaved_, so counts made before a round's end are already there
  // when the write comes.
  if (tally_.Apply(e, unsaved_.opponents[*opponent_])) {
    std::string today = today_();
    if (unsaved_.firstPlayed.empty()) unsaved_.firstPlayed = today;
    unsaved_.lastPlayed = today;
    // Added to the file as other runs may have left it: none loses another's rounds.
    Statistics written;
    if (file_.Update(
            [&](const nlohmann::json& found, std::vector<std::string>& problems) {
              written = Added(StatisticsFromJson(found, problems), unsaved_);
            },
            [&](nlohmann::json& object) { StatisticsIntoJson(written, object); }, err_)) {
      // saved_ takes the merged record, so other runs' rounds show in this one from now on.
      // unsaved_ is emptied only after a successful write: emptied sooner, a failed write would
      // lose the rounds; left full, the next write would add them twice.
      saved_ = std::move(written);
      unsaved_ = {};
    }
  }
  // Done at each counted event, not just at a round's end, because a hit can already lengthen a
  // series.
  statistics_ = Added(saved_, unsaved_);
}

// The key takes effect at once, but the side counted for changes only when the next match starts.
void StatisticsStore::SetOpponent(std::optional<std::string> key, bool twoPlayers) {
  opponent_ = std::move(key);
  tally_.CountForRed(twoPlayers);
}

int PrintStatistics(const std::optional<std::filesystem::path>& folder, std::ostream& out,
                    std::ostream& err) {
  std::vector<std::string> problems;
  nlohmann::json object = nlohmann::json::object();
  std::filesystem::path path = folder ? *folder / kStatisticsFileName : "";
  // With no folder the object stays empty, and a record at zero is printed.
  if (folder) object = ReadJsonObject(path, problems);
  Statistics s = StatisticsFromJson(object, problems);
  // One problem is enough to print no statistics: out stays empty and the status is 1, so a reader
  // of out never gets half a record.
  if (!problems.empty()) {
    err << "kolvesh3d: " << path.string() << ": ";
    for (size_t i = 0; i < problems.size(); ++i) err << (i ? ", " : "") << problems[i];
    err << '\n';
    return 1;
  }
  // Written into a fresh object, so keys of the file that the game does not know are not printed.
  nlohmann::json shown = nlohmann::json::object();
  StatisticsIntoJson(s, shown);
  out << shown.dump() << '\n';
  return 0;
}

}  // namespace kv
