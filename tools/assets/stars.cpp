// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "stars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

namespace kv::assets {
namespace {

// Joins two text catalogues into one list of stars, writes and reads that list as text, and packs
// it into binary records. The stars and their order come from the bright list; the colour
// catalogue only supplies B-V, looked up by position and brightness once it is sorted by
// declination. Joining and reading back both end in StarRecord, with angles already rounded to
// hundredths of a degree, so the packing need not know where its records came from. The parsers
// pass over blank and comment lines and throw at the first other line they cannot read.
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kColourOffset = 50;
// Two entries are the same star when they lie this close and differ by less than
// kMaxMagnitudeGap in V: the catalogues' epochs and rounding differ by arcseconds,
// while neighbouring stars of similar brightness are much further apart.
constexpr double kMatchRadiusDeg = 3.0 / 60.0;
constexpr double kMaxMagnitudeGap = 1.0;
// Stars without a measured colour (mostly components of double stars listed
// apart, whose combined light is far brighter) get the median B-V of the
// matched bright stars: a slightly warm white.
constexpr double kUnknownBv = 0.46;

// An entry from either catalogue, with RA already in degrees. ParseBright leaves bv at its
// default, and the join does not read it from there: a bright star's colour comes from FindColour
// alone.
struct Star {
  double raDeg = 0;
  double decDeg = 0;
  double v = 0;
  double bv = kUnknownBv;
};

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The whole trimmed text must be one finite number, so "12x", "inf" and empty text give nothing.
// from_chars ignores the locale but does not accept a leading plus, which is why that is taken off
// first.
std::optional<double> ParseNumber(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

[[noreturn]] void Fail(std::string_view what, size_t lineNumber, std::string_view line) {
  throw std::runtime_error(std::string(what) + ", line " + std::to_string(lineNumber) + ": \"" +
                           std::string(line.substr(0, 80)) + "\"");
}

// Calls f(lineNumber, line) for each line that is neither blank nor a comment.
template <class F>
void ForEachDataLine(std::string_view text, F&& f) {
  size_t lineNumber = 0;
  while (!text.empty()) {
    const auto eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Counted before the skip below, so that error messages give the line's place in the whole
    // text, comments included.
    ++lineNumber;
    const std::string_view body = Trim(line);
    if (body.empty() || body.front() == '#') continue;
    // The line goes out untrimmed, because ParseColours finds its fields by column and a removed
    // leading blank would shift them all.
    f(lineNumber, line);
  }
}

std::vector<Star> ParseBright(std::string_view text) {
  std::vector<Star> stars;
  ForEachDataLine(text, [&](size_t lineNumber, std::string_view line) {
    double fields[3];
    std::string_view rest = line;
    for (double& field : fields) {
      // With nothing but blanks left, the search gives npos, and substr throws for a start past
      // the end. Taking the minimum makes the rest empty instead, and the empty field then fails
      // as a number with the line named.
      rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
      const auto end = rest.find_first_of(" \t");
      const auto value = ParseNumber(rest.substr(0, end));
      if (!value) Fail("bright star list: expected Dec, RA and V", lineNumber, line);
      field = *value;
      rest = rest.substr(std::min(rest.size(), end));
    }
    const double dec = fields[0], raHours = fields[1], v = fields[2];
    if (std::abs(dec) > 90 || raHours < 0 || raHours >= 24 || v < -2 || v > 25)
      Fail("bright star list: position or magnitude out of range", lineNumber, line);
    // RA is in hours here, and 24 hours make 360 degrees: 6.5 becomes 97.5. Anything after the
    // third field is ignored.
    stars.push_back({raHours * 15.0, dec, v});
  });
  if (stars.empty()) throw std::runtime_error("bright star list: no stars");
  return stars;
}

// "hhmmss.ss" or "+ddmmss.s" into degrees (hours for RA; the caller scales).
std::optional<double> ParseSexagesimal(std::string_view s, bool isSigned) {
  // The sign is kept apart and applied to the finished sum. Left on the whole degrees it would be
  // lost for "-00": "-003000" has to give -0.5, not 0.5.
  double sign = 1;
  if (isSigned) {
    if (s.empty() || (s.front() != '+' && s.front() != '-')) return std::nullopt;
    sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  if (s.size() < 5) return std::nullopt;
  const auto whole = ParseNumber(s.substr(0, 2));
  const auto minutes = ParseNumber(s.substr(2, 2));
  const auto seconds = ParseNumber(s.substr(4));
  if (!whole || !minutes || !seconds) return std::nullopt;
  return sign * (*whole + *minutes / 60.0 + *seconds / 3600.0);
}

std::vector<Star> ParseColours(std::string_view text) {
  constexpr size_t kRa = 0, kRaLen = 9, kDec = 10, kDecLen = 9, kV = 46, kVLen = 5, kBv = 51,
                   kBvLen = 5;
  std::vector<Star> stars;
  ForEachDataLine(text, [&](size_t lineNumber, std::string_view line) {
    // B-V ends the columns read, so a line that reaches its end holds the others too, and none of
    // the substr calls below can start past the end or come back short.
    if (line.size() < kBv + kBvLen) Fail("colour catalogue: line too short", lineNumber, line);
    const auto raHours = ParseSexagesimal(line.substr(kRa, kRaLen), false);
    const auto dec = ParseSexagesimal(line.substr(kDec, kDecLen), true);
    const auto v = ParseNumber(line.substr(kV, kVLen));
    const auto bv = ParseNumber(line.substr(kBv, kBvLen));
    if (!raHours || !dec || !v || !bv || *raHours >= 24 || std::abs(*dec) > 90)
      Fail("colour catalogue: unreadable fixed columns", lineNumber, line);
    stars.push_back({*raHours * 15.0, *dec, *v, *bv});
  });
  if (stars.empty()) throw std::runtime_error("colour catalogue: no stars");
  return stars;
}

double SeparationDeg(const Star& a, const Star& b) {
  // Haversine: stays accurate for the arcminute distances that matter here.
  const double dDec = (b.decDeg - a.decDeg) * kDegToRad;
  // Stars on either side of RA 0 need no special case: a difference of 359.98 degrees has the same
  // squared half-angle sine as one of 0.02.
  const double dRa = (b.raDeg - a.raDeg) * kDegToRad;
  const double h = std::pow(std::sin(dDec / 2), 2) + std::cos(a.decDeg * kDegToRad) *
                                                         std::cos(b.decDeg * kDegToRad) *
                                                         std::pow(std::sin(dRa / 2), 2);
  // Rounding can lift the root slightly above 1 for nearly opposite points, and asin would then
  // return NaN.
  return 2 * std::asin(std::min(1.0, std::sqrt(h))) / kDegToRad;
}

// Candidates sorted by declination; returns the best match's B-V, if any.
std::optional<double> FindColour(const Star& star, const std::vector<Star>& byDec) {
  // Needs byDec in ascending declination. Two stars are never closer than their difference in
  // declination, so nothing outside this band can match, and the loop may stop at its upper edge.
  // RA is not searched on; SeparationDeg accounts for it.
  const auto lower = std::lower_bound(byDec.begin(), byDec.end(), star.decDeg - kMatchRadiusDeg,
                                      [](const Star& s, double dec) { return s.decDeg < dec; });
  std::optional<double> best;
  double bestScore = 0;
  for (auto it = lower; it != byDec.end() && it->decDeg <= star.decDeg + kMatchRadiusDeg; ++it) {
    const double gap = std::abs(it->v - star.v);
    if (gap >= kMaxMagnitudeGap) continue;
    const double distance = SeparationDeg(star, *it);
    if (distance > kMatchRadiusDeg) continue;
    // Close pairs (double stars listed one by one) are told apart by brightness too.
    const double score = std::pow(distance / kMatchRadiusDeg, 2) + std::pow(gap, 2);
    // The lowest score wins, and the earlier candidate on a tie. One 1.5 arcminutes off with a gap
    // of 0.1 scores 0.25 + 0.01 = 0.26 and beats one at the very spot with a gap of 0.6, which
    // scores 0.36.
    if (!best || score < bestScore) best = it->bv, bestScore = score;
  }
  return best;
}

// "-12.34" from -1234.
std::string Hundredths(int value) {
  const int magnitude = std::abs(value);
  // The sign is written by itself because the whole part can be zero: -5 / 100 is 0, yet the text
  // must be "-0.05".
  std::string out = value < 0 ? "-" : "";
  out += std::to_string(magnitude / 100) + '.';
  out += static_cast<char>('0' + magnitude % 100 / 10);
  out += static_cast<char>('0' + magnitude % 10);
  return out;
}

// Fixed two decimals, whatever the locale: the catalogues give V and B-V so.
std::string TwoDecimals(double value) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

constexpr const char* kStarListHeader =
    "# The sky's stars for Kolvesh3D, made by `kolvesh3d-assets --derive` (see README.md here).\n"
    "# Positions and V: Bright Star Catalogue, 5th revised ed. (Hoffleit & Warren 1991; public\n"
    "# domain), as shipped in Debian's xplanet (stars/BSC). B-V: Hipparcos and Tycho catalogues\n"
    "# (public domain) via Debian's kstars-data (stars.dat, (C) 2003 Jason Harris, GPL-2+).\n"
    "# One star a line, in the Bright Star Catalogue's order of brightness:\n"
    "# RA (degrees)  Dec (degrees)  V  B-V (\"-\": no colour found)\n";

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xff));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

// Clamped before narrowing, since the cast alone would wrap: B-V -0.60 makes -10 and is stored as
// 0. An ordinary 0.46 makes 96.
uint8_t ColourCodeFromBv(double bv) {
  const long code = std::lround(bv * 100.0) + kColourOffset;
  return static_cast<uint8_t>(std::clamp<long>(code, 0, 255));
}

// Rounds to the nearest tenth, halves away from zero: 4.25 is stored as 43. A V of -1.46 makes
// -15, which the clamp turns into 0.
uint8_t MagnitudeByte(double v) {
  return static_cast<uint8_t>(std::clamp<long>(std::lround(v * 10.0), 0, 255));
}

std::vector<StarRecord> JoinStarCatalogues(std::string_view bright, std::string_view colours) {
  const std::vector<Star> stars = ParseBright(bright);
  std::vector<Star> byDec = ParseColours(colours);
  // FindColour's binary search relies on this order. The bright stars are left unsorted, as their
  // order is the output's.
  std::sort(byDec.begin(), byDec.end(),
            [](const Star& a, const Star& b) { return a.decDeg < b.decDeg; });
  std::vector<StarRecord> records;
  records.reserve(stars.size());
  for (const Star& star : stars) {
    // RA 359.995 and up rounds to 360.00, which is 0 again.
    records.push_back({static_cast<int>(std::lround(star.raDeg * 100.0) % 36000),
                       static_cast<int>(std::lround(star.decDeg * 100.0)), star.v,
                       FindColour(star, byDec)});
  }
  return records;
}

std::string FormatStarList(const std::vector<StarRecord>& stars) {
  std::string out = kStarListHeader;
  for (const StarRecord& s : stars) {
    // The angles are whole hundredths already, so their text is exact. V and B-V survive the round
    // trip unchanged only if they had no more than two decimals.
    out += Hundredths(s.raCentidegrees) + ' ' + Hundredths(s.decCentidegrees) + ' ' +
           TwoDecimals(s.v) + ' ' + (s.bv ? TwoDecimals(*s.bv) : std::string("-")) + '\n';
  }
  return out;
}

std::vector<StarRecord> ParseStarList(std::string_view text) {
  std::vector<StarRecord> stars;
  ForEachDataLine(text, [&](size_t lineNumber, std::string_view line) {
    std::string_view fields[4];
    std::string_view rest = line;
    for (std::string_view& field : fields) {
      rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
      const auto end = rest.find_first_of(" \t");
      field = rest.substr(0, end);
      rest = rest.substr(std::min(rest.size(), end));
      if (field.empty()) Fail("star list: expected RA, Dec, V and B-V", lineNumber, line);
    }
    if (!Trim(rest).empty()) Fail("star list: more than four fields", lineNumber, line);
    const auto ra = ParseNumber(fields[0]), dec = ParseNumber(fields[1]),
               v = ParseNumber(fields[2]);
    std::optional<double> bv;
    // A "-" leaves bv empty, while other text must be a number, so a damaged colour is not
    // mistaken for an unknown one.
    if (fields[3] != "-") {
      bv = ParseNumber(fields[3]);
      if (!bv) Fail("star list: unreadable B-V", lineNumber, line);
    }
    if (!ra || !dec || !v || *ra < 0 || *ra >= 360 || std::abs(*dec) > 90 || *v < -2 || *v > 25)
      Fail("star list: position or magnitude unreadable or out of range", lineNumber, line);
    // Rounded rather than cut off, because decimals are inexact in binary: 0.29 * 100 comes out
    // just below 29, and a plain cast would give 28.
    stars.push_back({static_cast<int>(std::lround(*ra * 100.0)),
                     static_cast<int>(std::lround(*dec * 100.0)), *v, bv});
  });
  if (stars.empty()) throw std::runtime_error("star list: no stars");
  return stars;
}

StarCatalogue EncodeStars(const std::vector<StarRecord>& stars) {
  StarCatalogue result;
  result.bytes.reserve(stars.size() * kStarRecordSize);
  for (const StarRecord& star : stars) {
    if (star.bv) ++result.coloured;
    Put16(result.bytes, static_cast<uint16_t>(star.raCentidegrees));
    // Negative declinations are stored in two's complement: -12.34 degrees is -1234, or 0xfb2e,
    // written as 2e fb.
    Put16(result.bytes, static_cast<uint16_t>(static_cast<int16_t>(star.decCentidegrees)));
    // A star without B-V is drawn with the default colour, code 96, but is not counted in coloured
    // above. The bytes alone no longer tell the two cases apart.
    result.bytes.push_back(ColourCodeFromBv(star.bv.value_or(kUnknownBv)));
    result.bytes.push_back(MagnitudeByte(star.v));
  }
  result.stars = stars.size();
  return result;
}

StarCatalogue MakeStarCatalogue(std::string_view bright, std::string_view colours) {
  return EncodeStars(JoinStarCatalogues(bright, colours));
}

}  // namespace kv::assets
