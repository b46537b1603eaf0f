// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <string_view>

#include "app/former_object_names.h"
#include "app/game.h"
#include "app/input_stream.h"
#include "app/run_loop.h"
#include "game/game_constants.h"
#include "platform/platform_keys.h"
#include "platform/platform_pad.h"
#include "presentation/camera_control.h"
#include "scene/picking.h"
#include "util/input_file.h"

namespace kv {

namespace {

using namespace script;

// Only space and tab separate words. A carriage return is not a blank, which is why Script::Parse
// strips it from the end of a line first.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string_view s) {
  std::string r(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7F would be where char is signed.
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  return r;
}

// Words of one line, left to right; the free-text actions take the rest.
class Words {
 public:
  // Holds only a view, so the line must outlive this object and every word taken from it.
  explicit Words(std::string_view line) : rest_(line) {}
  // Skips leading blanks and returns the next word, or nothing once the line is used up. Callers
  // pass that empty result on to Number or Required, which turn it into a "missing ..." error.
  std::optional<std::string_view> Next() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    if (rest_.empty()) return std::nullopt;
    size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    std::string_view w = rest_.substr(0, end);
    // The blank that ended the word stays at the front of rest_, and Rest relies on that to drop
    // exactly one character.
    rest_.remove_prefix(end);
    return w;
  }
  // Everything after the one blank that ends the previous word.
  std::string_view Rest() {
    // With "text  hi" (two blanks) and "text" already taken, this yields " hi": one blank is the
    // separator and the second belongs to the text.
    std::string_view r = rest_;
    if (!r.empty()) r.remove_prefix(1);
    // Using up the line means a later Next finds nothing.
    rest_ = {};
    return r;
  }
  // The rest without blanks around it, for names that may hold spaces.
  std::string_view TrimmedRest() {
    std::string_view r = Rest();
    while (!r.empty() && IsBlank(r.front())) r.remove_prefix(1);
    while (!r.empty() && IsBlank(r.back())) r.remove_suffix(1);
    return r;
  }

 private:
  std::string_view rest_;
};

// The failure of one line; the parser adds the line number and text.
struct LineError {
  // Thrown by value from the parsing helpers and caught in ParseAction and Script::Parse, so it
  // does not leave this file.
  std::string why;
};

// Reads one whole word as a T. A missing word, a malformed one and a value out of T's range all
// end in a LineError that names what was expected.
template <typename T>
T Number(std::optional<std::string_view> word, const char* what) {
  if (!word) throw LineError{std::string("missing ") + what};
  T v{};
  auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), v);
  // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
  // parses as 12 but leaves "x" and is refused. For floats it also accepts "inf" and "nan", so
  // callers check the range or finiteness themselves.
  if (ec != std::errc() || end != word->data() + word->size())
    throw LineError{std::string("bad ") + what + " '" + std::string(*word) + "'"};
  return v;
}

std::string_view Required(std::optional<std::string_view> word, const char* what) {
  if (!word) throw LineError{std::string("missing ") + what};
  return *word;
}

MouseButton ButtonOf(std::string_view word) {
  std::string w = Lower(word);
  if (w == "left") return MouseButton::Left;
  if (w == "right") return MouseButton::Right;
  if (w == "middle") return MouseButton::Middle;
  throw LineError{"bad button '" + std::string(word) + "' (left, right or middle)"};
}

// The flag a modifier word names, or nothing.
bool* ModifierFlag(KeyModifiers& mods, std::string_view word) {
  std::string m = Lower(word);
  // The pointer leads into the caller's mods, which must stay alive while it is used.
  return m == "shift" ? &mods.shift : m == "ctrl" ? &mods.ctrl : m == "alt" ? &mods.alt : nullptr;
}

ManGroup SideOf(std::string_view word) {
  std::string w = Lower(word);
  if (w == "human") return ManGroup::Human;
  if (w == "computer") return ManGroup::Computer;
  if (w == "white") return ManGroup::White;
  if (w == "black") return ManGroup::Black;
  throw LineError{"bad side '" + std::string(word) + "' (human, computer, white, black or object)"};
}

// "shift+ctrl+F8": modifier words before each '+', the key name after the
// last one. A name may itself be or end in '+' ("+", "Keypad +").
Key KeyOf(std::string_view spec) {
  Key k;
  // A '+' at position 0 is the key itself, not a separator. "ctrl++" takes "ctrl" at position 4,
  // leaves "+", and the loop ends with that as the name.
  for (size_t plus; (plus = spec.find('+')) != std::string_view::npos && plus > 0;) {
    std::string_view word = spec.substr(0, plus);
    bool* flag = ModifierFlag(k.mods, word);
    if (!flag) {
      // The word is part of the key name when its '+' ends the text or when it holds a space:
      // "Keypad +" stops here and is looked up whole. Otherwise it was meant as a modifier and is
      // an error.
      if (plus + 1 == spec.size() || word.find(' ') != std::string_view::npos) break;
      throw LineError{"bad modifier '" + std::string(word) + "' (shift, ctrl or alt)"};
    }
    *flag = true;
    spec.remove_prefix(plus + 1);
  }
  if (spec.empty()) throw LineError{"missing key name"};
  // A name no key has would be played and do nothing, silently.
  if (!IsKeyName(spec)) throw LineError{"unknown key '" + std::string(spec) + "'"};
  k.name = spec;
  return k;
}

// "[shift+][ctrl+][alt+]BUTTON [X Y]" of a press or a release.
template <typename Click>
Click ClickOf(Words& words) {
  std::string_view spec = Required(words.Next(), "button");
  Click c{};
  // Unlike in KeyOf, every '+' here is a separator, since no button name contains one.
  for (size_t plus; (plus = spec.find('+')) != std::string_view::npos;) {
    // mods is filled only once a modifier is written. Left empty, it tells ScriptRunner::Play to
    // use the platform's current modifiers instead.
    KeyModifiers& mods = c.mods ? *c.mods : c.mods.emplace();
    bool* flag = ModifierFlag(mods, spec.substr(0, plus));
    if (!flag)
      throw LineError{"bad modifier '" + std::string(spec.substr(0, plus)) +
                      "' (shift, ctrl or alt)"};
    *flag = true;
    spec.remove_prefix(plus + 1);
  }
  c.button = ButtonOf(spec);
  // The position is optional, but x without y is an error. Braces evaluate left to right, so x is
  // converted before the next word is taken for y. "shift+left 10 20" gives the shift flag, the
  // left button and the point 10, 20.
  if (auto x = words.Next()) c.at = Point{Number<int>(x, "x"), Number<int>(words.Next(), "y")};
  return c;
}

// "press|release BUTTON" or "axis AXIS VALUE" after "pad".
Step PadOf(Words& words) {
  std::string kind = Lower(Required(words.Next(), "press, release or axis"));
  if (kind == "press" || kind == "release") {
    std::string_view word = Required(words.Next(), "pad button");
    auto button = PadButtonName(word);
    if (!button) throw LineError{"unknown pad button '" + std::string(word) + "'"};
    return PadButton{*button, kind == "press"};
  }
  if (kind == "axis") {
    std::string_view word = Required(words.Next(), "pad axis");
    auto axis = PadAxisName(word);
    if (!axis) throw LineError{"unknown pad axis '" + std::string(word) + "'"};
    auto value = Number<float>(words.Next(), "axis value");
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(value >= -1 && value <= 1))
      throw LineError{"axis value " + Exact(value) + " out of -1 to 1"};
    return PadAxis{*axis, value};
  }
  throw LineError{"bad pad action '" + kind + "' (press, release or axis)"};
}

// Checks that each lead byte is followed by the number of continuation bytes it announces.
// Characters and Printable rely on this to step through text.
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the count: 0xC3 >> 5 is 0x6, so one byte follows; 0xE2
    // >> 4 is 0xE, so two follow. A continuation byte in the lead position matches none and gives
    // -1.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // The last byte of the character must lie inside s, so a sequence cut off at the end fails
    // before it is read.
    if (extra < 0 || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// The UTF-8 characters of s, one string each, as typing delivers them.
std::vector<std::string> Characters(std::string_view s) {
  // Each piece is one byte plus the continuation bytes (10xxxxxx) after it, so the bytes 61 C3 A9
  // become two strings, 61 and C3 A9. The text has passed ValidUtf8 in ParseStep, so no piece
  // begins with a continuation byte.
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

bool EndsWithPng(std::string_view path) {
  constexpr std::string_view kPng = ".png";
  // The strict comparison refuses a bare ".png", and it also keeps the substr start from wrapping
  // below zero for short paths.
  return path.size() > kPng.size() && Lower(path.substr(path.size() - kPng.size())) == kPng;
}

// One action line (not blank, not a comment) without its frame number.
Step ParseStep(std::string_view action, Words& words) {
  // Action words match in any letter case. Fixed-form actions set step and fall through to the
  // check for extra words at the end; key, text and shot take the whole rest of the line and
  // return directly.
  std::string a = Lower(action);
  Step step;
  if (a == "move") {
    int x = Number<int>(words.Next(), "x");
    step = Move{x, Number<int>(words.Next(), "y")};
  } else if (a == "aim") {
    std::string_view what = Required(words.Next(), "side or 'object'");
    if (Lower(what) == "object") {
      step = AimObject{std::string(Required(words.Next(), "object name"))};
    } else {
      ManGroup side = SideOf(what);
      int index = Number<int>(words.Next(), "man index");
      // The upper bound is the nominal side size. Whether that man is in the scene is known only
      // at play time, and Play checks it.
      if (index < 0 || index >= game::kMenPerSide)
        throw LineError{"man index " + std::to_string(index) + " out of 0 to " +
                        std::to_string(game::kMenPerSide - 1)};
      step = AimMan{side, index};
    }
  } else if (a == "press") {
    step = ClickOf<Press>(words);
  } else if (a == "release") {
    step = ClickOf<Release>(words);
  } else if (a == "wheel") {
    int n = Number<int>(words.Next(), "notches");
    // Play multiplies the notches by kWheelNotch. Comparing against the divided limits keeps that
    // product within int without computing it here.
    if (n > INT_MAX / camera::kWheelNotch || n < INT_MIN / camera::kWheelNotch)
      throw LineError{"too many notches " + std::to_string(n)};
    step = Wheel{n};
  } else if (a == "key" || a == "keyup" || a == "keydown") {
    Key k = KeyOf(words.TrimmedRest());
    // "key" and "keyup" mean the same: both leave down false and are played as a key release. Only
    // "keydown" plays a press.
    k.down = a == "keydown";
    return k;
  } else if (a == "pad") {
    step = PadOf(words);
  } else if (a == "text") {
    // Rest rather than TrimmedRest, because leading and trailing blanks are typed too.
    std::string_view t = words.Rest();
    if (t.empty()) throw LineError{"missing text"};
    if (!ValidUtf8(t)) throw LineError{"text is not UTF-8"};
    return Text{std::string(t)};
  } else if (a == "shot") {
    std::string_view p = words.TrimmedRest();
    if (p.empty()) throw LineError{"missing file name"};
    if (!EndsWithPng(p)) throw LineError{"screenshot file '" + std::string(p) + "' is not a .png"};
    return Shot{std::string(p)};
  } else if (a == "quit") {
    step = Quit{};
  } else if (a == "friend") {
    std::string kind = Lower(Required(words.Next(), "joined, strike or left"));
    FriendEvent e;
    if (kind == "joined") {
      e.kind = FriendEvent::Kind::Joined;
    } else if (kind == "left") {
      e.kind = FriendEvent::Kind::Left;
    } else if (kind == "strike") {
      e.kind = FriendEvent::Kind::Strike;
      e.man = Number<int>(words.Next(), "man index");
      if (e.man < 0 || e.man >= game::kMenPerSide)
        throw LineError{"man index " + std::to_string(e.man) + " out of 0 to " +
                        std::to_string(game::kMenPerSide - 1)};
      e.x = Number<float>(words.Next(), "x");
      e.y = Number<float>(words.Next(), "y");
      e.z = Number<float>(words.Next(), "z");
      e.seconds = Number<float>(words.Next(), "seconds");
      // Number<float> lets "inf" and "nan" through, so they are stopped here before the event can
      // reach the game.
      for (float v : {e.x, e.y, e.z, e.seconds})
        if (!std::isfinite(v)) throw LineError{"a friend's stroke needs finite numbers"};
    } else {
      throw LineError{"bad friend event '" + kind + "' (joined, strike or left)"};
    }
    step = Friend{e};
  } else {
    throw LineError{"unknown action '" + std::string(action) + "'"};
  }
  // Catches leftovers, so "quit now" fails with "unexpected 'now'" instead of being half
  // understood.
  if (auto extra = words.Next()) throw LineError{"unexpected '" + std::string(*extra) + "'"};
  return step;
}

// Clicks need a known place: the real cursor may be anywhere when a run starts.
bool PlacesCursor(const Step& s) {
  // These are the steps that Play sends through MoveCursor. A click with its own coordinates is
  // not among them, because it does not change the remembered cursor.
  return std::holds_alternative<Move>(s) || std::holds_alternative<AimMan>(s) ||
         std::holds_alternative<AimObject>(s);
}
bool NeedsCursor(const Step& s) {
  if (auto* p = std::get_if<Press>(&s)) return !p->at;
  if (auto* r = std::get_if<Release>(&s)) return !r->at;
  return false;
}

// The inverse of SideOf, used both for formatted actions and for Play's error messages. The names
// must stay in step with the words SideOf accepts.
const char* SideName(ManGroup s) {
  switch (s) {
    case ManGroup::Human: return "human";
    case ManGroup::Computer: return "computer";
    case ManGroup::White: return "white";
    case ManGroup::Black: return "black";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

const char* ButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return "left";
    case MouseButton::Right: return "right";
    case MouseButton::Middle: return "middle";
  }
  return "";
}

template <typename T>
std::string ExactText(T v) {
  std::array<char, 64> buf;
  // Without a precision, to_chars writes the shortest text that reads back to the same value. That
  // fits well within 64 characters for float and double, so ec needs no check.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), end);
}

std::string ModifiersPrefix(const KeyModifiers& m) {
  // Each name carries its own '+', so the key or button name can follow directly, and no modifiers
  // give an empty string.
  return std::string(m.shift ? "shift+" : "") + (m.ctrl ? "ctrl+" : "") + (m.alt ? "alt+" : "");
}

template <typename Click>
std::string FormatClick(const char* action, const Click& c) {
  std::string r =
      std::string(action) + ' ' + (c.mods ? ModifiersPrefix(*c.mods) : "") + ButtonName(c.button);
  if (c.at) r += ' ' + std::to_string(c.at->x) + ' ' + std::to_string(c.at->y);
  return r;
}

}  // namespace

namespace script {

// Parses one action without a frame number. error is written only on failure, and an empty text
// fails with "missing action". The rule that a click needs an earlier cursor position is not
// applied here; Script::Parse checks it across lines.
std::optional<Step> ParseAction(std::string_view text, std::string& error) {
  Words words(text);
  try {
    return ParseStep(Required(words.Next(), "action"), words);
  } catch (const LineError& e) {
    error = e.why;
    return std::nullopt;
  }
}

// Kept apart from the double overload because widening changes the digits: 0.1f prints as "0.1"
// here but as "0.10000000149011612" once converted to double.
std::string Exact(float v) { return ExactText(v); }
std::string Exact(double v) { return ExactText(v); }

// Writes a step in the syntax ParseStep reads, so a change to a keyword or to the word order must
// be made in both places.
std::string FormatAction(const Step& step) {
  // std::visit needs an overload for every alternative of Step, so a new kind of step does not
  // compile until it has one here.
  struct Format {
    std::string operator()(const Move& m) const {
      return "move " + std::to_string(m.x) + ' ' + std::to_string(m.y);
    }
    std::string operator()(const AimMan& a) const {
      return std::string("aim ") + SideName(a.side) + ' ' + std::to_string(a.index);
    }
    std::string operator()(const AimObject& a) const { return "aim object " + a.name; }
    std::string operator()(const Press& p) const { return FormatClick("press", p); }
    std::string operator()(const Release& r) const { return FormatClick("release", r); }
    std::string operator()(const Wheel& w) const { return "wheel " + std::to_string(w.notches); }
    std::string operator()(const Key& k) const {
      return (k.down ? "keydown " : "key ") + ModifiersPrefix(k.mods) + k.name;
    }
    std::string operator()(const PadButton& b) const {
      return (b.down ? "pad press " : "pad release ") + b.button;
    }
    std::string operator()(const PadAxis& a) const {
      return "pad axis " + a.axis + ' ' + Exact(a.value);
    }
    std::string operator()(const Text& t) const { return "text " + t.utf8; }
    std::string operator()(const Shot& s) const { return "shot " + s.path; }
    std::string operator()(const Quit&) const { return "quit"; }
    std::string operator()(const Friend& f) const {
      const FriendEvent& e = f.event;
      if (e.kind == FriendEvent::Kind::Joined) return "friend joined";
      if (e.kind == FriendEvent::Kind::Left) return "friend left";
      std::string r = "friend strike " + std::to_string(e.man);
      // Exact keeps these numbers unchanged when the line is parsed again, which std::to_string
      // with its six decimals would not.
      for (float v : {e.x, e.y, e.z, e.seconds}) r += ' ' + Exact(v);
      return r;
    }
  };
  return std::visit(Format{}, step);
}

std::string Printable(const std::string& line) {
  // Controls (C0, DEL and, as UTF-8, C1) would steer the terminal; the bytes
  // of a line that is not UTF-8 are no characters. Each shows as '?'.
  constexpr char kShown = '?';
  // Decided once for the whole line: a single malformed sequence makes every byte from 0x7F up
  // show as '?', while plain ASCII stays readable.
  bool utf8 = ValidUtf8(line);
  std::string r;
  for (size_t i = 0; i < line.size();) {
    auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80 || !utf8) {
      // Tab is the one control character kept.
      r += (c < 0x20 && c != '\t') || c >= 0x7F ? kShown : static_cast<char>(c);
      ++i;
      continue;
    }
    // The line is valid UTF-8 here, so c is a lead byte and its value gives the length. The bytes
    // that follow exist, which also allows reading line[i + 1] below.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F; from C2 A0 on the characters are
    // printable. The two bytes of a control become a single '?'.
    bool c1 = c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0;
    r += c1 ? std::string(1, kShown) : line.substr(i, n);
    i += n;
  }
  return r;
}

}  // namespace script

// Reads the whole script before anything is played. The first bad line ends the parse with an
// error and no script, so a caller does not get a partial one.
std::optional<Script> Script::Parse(std::istream& in, std::string& error) {
  Script s;
  std::string line;
  bool cursorPlaced = false;
  // Counts blank and comment lines too, so the number in a message matches the line in the file.
  for (int number = 1;; ++number) {
    LineRead read = ReadBoundedLine(in, line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      error = TooLongLine(number);
      return std::nullopt;
    }
    // Lines ending in CR LF still carry the CR here, and it would otherwise become part of the
    // last word or of the typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Words words(line);
    auto first = words.Next();
    if (!first || first->front() == '#') continue;
    try {
      auto frame = Number<long long>(first, "frame number");
      if (frame < 0) throw LineError{"negative frame number"};
      // Frames may repeat but not go back. ScriptRunner::BeforeFrame depends on this order, since
      // it stops at the first action that is not yet due. Actions on the same frame play in file
      // order.
      if (!s.actions_.empty() && frame < s.actions_.back().frame)
        throw LineError{"frame " + std::to_string(frame) + " is earlier than frame " +
                        std::to_string(s.actions_.back().frame) + " above"};
      Step step = ParseStep(Required(words.Next(), "action"), words);
      // Tested before this step's own effect is recorded, so the position must come from an
      // earlier line.
      if (NeedsCursor(step) && !cursorPlaced)
        throw LineError{"no cursor position yet (move or aim first)"};
      cursorPlaced = cursorPlaced || PlacesCursor(step);
      // The line number and text are kept with the action so that ScriptRunner::Fail can quote
      // them when it goes wrong during play.
      s.actions_.push_back({frame, std::move(step), number, line});
    } catch (const LineError& e) {
      error = "line " + std::to_string(number) + ": " + Printable(e.why) + ": " + Printable(line);
      return std::nullopt;
    }
  }
  // A failed read can end the loop just as the end of the file does. Without this check a script
  // cut short would pass as complete.
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  return s;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  std::ifstream in;
  if (!OpenInputFile(path, in)) {
    error = path + ": cannot open the script";
    return std::nullopt;
  }
  auto s = Parse(in, error);
  if (!s) {
    error = path + ": " + error;
    return std::nullopt;
  }
  // Set only here, so a script made by Parse alone has no path for ScriptRunner::Fail to print.
  s->name_ = path;
  return s;
}

ScriptRunner::ScriptRunner(Script script, Platform& platform, InputStream& input, Game& game,
                           std::ostream& errors)
    : script_(std::move(script)),
      platform_(platform),
      input_(input),
      game_(game),
      errors_(errors) {}

// Only reports. Whether the run goes on is up to the caller: Play returns false after it, while
// SaveShots carries on with the remaining shots.
void ScriptRunner::Fail(const ScriptAction& a, const std::string& why) {
  errors_ << script_.Name() << ": line " << a.line << ": " << Printable(why) << ": "
          << Printable(a.text) << '\n';
  errors_.flush();
}

void ScriptRunner::MoveCursor(int x, int y) {
  // Remembered for later presses and releases that give no position of their own.
  cursor_ = {x, y};
  platform_.WarpCursor(x, y);
  platform_.InjectEvent(MouseMoveEvent{x, y});
}

bool ScriptRunner::AimAt(const ScriptAction& a, float x, float y) {
  // Far beyond any screen: the point sits almost level with the eye.
  constexpr float kFarthest = 1e6f;
  // Must come before the rounding, because lround and the cast to int are meaningless for NaN,
  // infinity or huge values. The finiteness test is needed separately, as NaN would pass the
  // comparisons with kFarthest.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kFarthest ||
      std::fabs(y) > kFarthest) {
    Fail(a, "the target cannot be shown in the view");
    return false;
  }
  MoveCursor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  return true;
}

// Plays actions[next_].
bool ScriptRunner::Play(const ScriptAction& a) {
  const Step& s = a.step;
  if (auto* m = std::get_if<Move>(&s)) {
    MoveCursor(m->x, m->y);
  } else if (std::holds_alternative<AimMan>(s) || std::holds_alternative<AimObject>(s)) {
    const SceneObject* target = nullptr;
    std::string what;
    if (auto* man = std::get_if<AimMan>(&s)) {
      // "human" and "computer" depend on who plays which colour, so they are resolved at play
      // time. With Black as the home side, "human 3" is black man 3 and "computer 3" is white man
      // 3.
      bool homeBlack = game_.HomeSide() == Side::Black;
      bool black = man->side == ManGroup::Black || (man->side == ManGroup::Human && homeBlack) ||
                   (man->side == ManGroup::Computer && !homeBlack);
      const SceneObject& group = black ? game_.desk.Black() : game_.desk.White();
      what = std::string(SideName(man->side)) + " man " + std::to_string(man->index);
      // The group may hold fewer children than the parser's limit allows. The index is not
      // negative after parsing, so the cast keeps its value.
      if (static_cast<size_t>(man->index) < group.ChildCount()) target = &group.Child(man->index);
    } else {
      const std::string& name = std::get<AimObject>(s).name;
      what = "object '" + name + "'";
      target = game_.scene.Find(std::string(CurrentObjectName(name)));
    }
    if (!target) {
      Fail(a, "no " + what + " in the scene");
      return false;
    }
    float x = 0, y = 0;
    // Projected with the camera as it stands when the action plays. The cursor does not follow if
    // the target or the view moves afterwards.
    if (!ProjectToView(game_.scene, target->WorldPosition(), platform_.ViewWidth(),
                       platform_.ViewHeight(), platform_.DotsPerInch(), x, y)) {
      Fail(a, "the " + what + " is behind the camera");
      return false;
    }
    return AimAt(a, x, y);
  } else if (auto* p = std::get_if<Press>(&s)) {
    // Coordinates in the click apply to this event alone; cursor_ stays where the last move or aim
    // put it.
    Point at = p->at.value_or(cursor_);
    platform_.InjectEvent(
        MouseDownEvent{p->button, at.x, at.y, p->mods.value_or(platform_.Modifiers())});
  } else if (auto* r = std::get_if<Release>(&s)) {
    Point at = r->at.value_or(cursor_);
    platform_.InjectEvent(
        MouseUpEvent{r->button, at.x, at.y, r->mods.value_or(platform_.Modifiers())});
  } else if (auto* w = std::get_if<Wheel>(&s)) {
    platform_.InjectEvent(WheelEvent{w->notches * camera::kWheelNotch});
  } else if (auto* k = std::get_if<Key>(&s)) {
    if (k->down)
      platform_.InjectEvent(KeyDownEvent{k->name, k->mods});
    else
      platform_.InjectEvent(KeyUpEvent{k->name, k->mods});
  } else if (auto* b = std::get_if<PadButton>(&s)) {
    platform_.InjectEvent(PadButtonEvent{0, b->button, b->down});
  } else if (auto* x = std::get_if<PadAxis>(&s)) {
    platform_.InjectEvent(PadAxisEvent{0, x->axis, x->value});
  } else if (auto* t = std::get_if<Text>(&s)) {
    for (auto& c : Characters(t->utf8)) platform_.InjectEvent(TextEvent{std::move(c)});
  } else if (std::holds_alternative<Shot>(s)) {
    // Only queues the index, which is that of a, because BeforeFrame advances next_ after Play
    // returns. SaveShots writes the image later.
    shots_.push_back(next_);
  } else if (std::holds_alternative<Quit>(s)) {
    // The first quit fixes the frame; a later one does not postpone it.
    if (!quitFrame_) quitFrame_ = a.frame;
  } else if (auto* f = std::get_if<Friend>(&s)) {
    // Handed straight to the input stream, not injected through the platform like mouse, key and
    // pad events.
    input_.Hand(f->event);
  }
  return true;
}

// Plays every action due by this frame, including those of frames that were passed over. With
// actions on frames 0, 0 and 5, a call with 0 plays two and a call with 5 plays the third. After a
// failure next_ still points at the failed action.
bool ScriptRunner::BeforeFrame(long long frame) {
  const auto& actions = script_.Actions();
  for (; next_ < actions.size() && actions[next_].frame <= frame; ++next_)
    if (!Play(actions[next_])) return false;
  return true;
}

// Writes the shots queued by Play and reports each failure without skipping the rest.
bool ScriptRunner::SaveShots(FrameView* view) {
  bool ok = true;
  for (size_t i : shots_) {
    const ScriptAction& a = script_.Actions()[i];
    const std::string& path = std::get<Shot>(a.step).path;
    // A run without a view gets the message but still counts as a success, so a script with shots
    // can run headless. Only a failed save makes the result false.
    if (!view)
      Fail(a, "no screenshot written to " + path + ": nothing is drawn in a headless run");
    else if (!view->SaveScreenshot(path)) {
      Fail(a, "no screenshot written to " + path);
      ok = false;
    }
  }
  // Emptied even after a failure, so a shot is tried once and not again on the next call.
  shots_.clear();
  return ok;
}

}  // namespace kv
