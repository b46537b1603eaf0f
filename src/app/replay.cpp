// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/replay.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string_view>

#include "app/options.h"
#include "app/script.h"
#include "presentation/camera_control.h"
#include "util/cp1251.h"
#include "util/input_file.h"

namespace kv {

namespace {

using namespace replay;

// Writes a run's input to a text file and plays such a file back as the input of another run.
// Parse turns the text into settings, start-up readings and lines in frame order, and rejects the
// whole recording at the first bad line. While recording, a wrapper round the real platform
// samples each value at most once a frame and writes it only when it differs from what a replay
// would answer unprompted. The replaying wrapper keeps the same kind of Machine state and works
// out its clock the same way, so the two must change together. On both sides BeginFrame opens a
// frame before its values are read.
constexpr std::string_view kHeader = "# kolvesh3d replay";
// Format 2: the view keeps the desk, refused presses say why, and the keys
// Enter, Space, Esc, Ctrl+Q and Home act. A format-1 recording replays as it
// was played, without them. Format 3: the language is recorded, and Ctrl+L
// switches it. Format 4: the opponent is recorded (the computer's level, or
// two players), and Tab chooses the next match's.
// Format 5: a window takes the hard computer's plan when it finds it made
// (work-done), and a friend over the network joins, strikes and leaves; a
// host's run says so (option host), and its Tab goes round the network too.
// Format 6: keys are recorded as they go down (keydown) as well as up, and
// the keys play a hit. Format 7: a game controller's buttons and axes are
// recorded (pad), and a controller plays a hit.
constexpr int kFormat = 8, kOldestFormat = 1, kFriendFormat = 5, kKeyDownFormat = 6, kPadFormat = 7;
// The same bounds the command line puts on these options.
constexpr double kMinFrameTime = 0.0001, kMaxFrameTime = 1.0;
constexpr int kMinSize = 64, kMaxSize = 16384, kMaxSelfplay = 1000000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr double kLongestClock = 1e9;  // seconds: some 31 years of running

// The failure of one line; the parser adds the line number and text.
struct LineError {
  std::string why;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line at blanks without copying it: every word handed out is a view into the line, which
// must stay alive and unchanged meanwhile. Parse counts on this to find where a script action
// starts in the line.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  // Runs of blanks count as one separator, so "12  move 3" gives "12", "move" and "3". At the end
  // of the line it gives nothing, however often it is called.
  std::optional<std::string_view> Next() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    if (rest_.empty()) return std::nullopt;
    size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    std::string_view w = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return w;
  }
  // Called once a line's last expected word is read, so that a surplus word is an error and not
  // silently dropped.
  void End() {
    if (auto extra = Next()) throw LineError{"unexpected '" + std::string(*extra) + "'"};
  }

 private:
  std::string_view rest_;
};

// Lets callers pass the result of Next() straight in: a missing word becomes an error that says
// what was expected.
std::string_view Required(std::optional<std::string_view> word, const char* what) {
  if (!word) throw LineError{std::string("missing ") + what};
  return *word;
}

// The whole word must be the number: "12x" stops from_chars before the end and fails, as do an
// empty word, a value too large for T and a minus sign for an unsigned T. from_chars does not look
// at the locale, so a recording reads the same everywhere. It does accept "inf" and "nan" for
// floating point, hence the check for finite values.
template <typename T>
T Number(std::optional<std::string_view> word, const char* what) {
  std::string_view w = Required(word, what);
  T v{};
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size() ||
      (std::is_floating_point_v<T> && !std::isfinite(v)))
    throw LineError{std::string("bad ") + what + " '" + std::string(w) + "'"};
  return v;
}

// Both bounds are allowed values. The value is returned so that the check can wrap the call that
// reads it.
template <typename T>
T Within(T v, T low, T high, const char* what) {
  if (v < low || v > high)
    throw LineError{std::string(what) + " " + std::to_string(v) + " out of " + std::to_string(low) +
                    " to " + std::to_string(high)};
  return v;
}

bool Flag(std::optional<std::string_view> word, const char* what) {
  std::string_view w = Required(word, what);
  if (w == "0" || w == "1") return w == "1";
  throw LineError{std::string("bad ") + what + " '" + std::string(w) + "' (0 or 1)"};
}

// "none" or names joined by '+', in a fixed order.
template <size_t N>
std::string JoinedNames(const std::array<std::pair<const char*, bool>, N>& names) {
  std::string r;
  // The plus goes before every name but the first, since r is empty only until one is added: shift
  // and alt held give "shift+alt".
  for (auto [name, on] : names)
    if (on) r += (r.empty() ? "" : "+") + std::string(name);
  return r.empty() ? "none" : r;
}

// Reads back what JoinedNames writes, though it takes the names in whatever order they come. A
// name given twice just sets its flag again. "none" counts only when it stands alone, and an empty
// name, as after a trailing plus, matches nothing and is an error.
template <size_t N>
std::array<bool, N> SplitNames(std::string_view spec, const std::array<const char*, N>& names,
                               const char* what) {
  std::array<bool, N> on{};
  if (spec == "none") return on;
  while (true) {
    size_t plus = spec.find('+');
    // With no plus left, find gives npos and substr then takes all that remains, which is the last
    // name.
    std::string_view word = spec.substr(0, plus);
    size_t i = 0;
    while (i < N && word != names[i]) ++i;
    if (i == N) throw LineError{std::string("bad ") + what + " '" + std::string(word) + "'"};
    on[i] = true;
    if (plus == std::string_view::npos) return on;
    spec.remove_prefix(plus + 1);
  }
}

// Runs in step with kButtonBits: the flag at an index here sets the bit at the same index there,
// so the order of both must change together.
constexpr std::array<const char*, 3> kButtonNames = {"left", "right", "middle"};
constexpr std::array<MouseButton, 3> kButtonBits = {MouseButton::Left, MouseButton::Right,
                                                    MouseButton::Middle};
constexpr std::array<const char*, 3> kModNames = {"shift", "ctrl", "alt"};

bool Holds(uint8_t bits, MouseButton b) { return (bits & static_cast<uint8_t>(b)) != 0; }

// Fields of Machine in the order of Reading's alternatives (the extensions apart).
enum Field : size_t {
  kTime,
  kCursor,
  kButtons,
  kMods,
  kActive,
  kFocus,
  kFullScreen,
  kView,
  kWorkDone,
  // The number of fields above, which sizes the recorder's per-frame flags; it has to stay last.
  kFields
};

// Wraps one field of the state as a Reading, so that Take can compare it with a fresh sample
// whatever its type. The default case is kWorkDone.
Reading ReadingOf(const Machine& m, size_t field) {
  switch (field) {
    case kTime: return Time{m.time};
    case kCursor: return Cursor{m.cursor};
    case kButtons: return Buttons{m.buttons};
    case kMods: return Mods{m.mods};
    case kActive: return Active{m.active};
    case kFocus: return Focus{m.focus};
    case kFullScreen: return FullScreen{m.fullScreen};
    case kView: return m.view;
    default: return WorkDone{m.workDone};
  }
}

// A reading's line without its frame number; nothing when action names no reading.
std::optional<Reading> ParseReading(std::string_view action, Words& words) {
  Reading r;
  if (action == "time") {
    double t = Number<double>(words.Next(), "time");
    // The clock counts from start-up; the game turns its steps into floats,
    // so a reading past any run's length would break the frame.
    if (t < 0 || t > kLongestClock)
      throw LineError{"time " + script::Exact(t) + " out of 0 to " + script::Exact(kLongestClock) +
                      " seconds"};
    r = Time{t};
  } else if (action == "cursor") {
    int x = Number<int>(words.Next(), "x");
    r = Cursor{{x, Number<int>(words.Next(), "y")}};
  } else if (action == "buttons") {
    auto on = SplitNames(Required(words.Next(), "buttons"), kButtonNames, "button");
    uint8_t bits = 0;
    for (size_t i = 0; i < on.size(); ++i)
      if (on[i]) bits |= static_cast<uint8_t>(kButtonBits[i]);
    r = Buttons{bits};
  } else if (action == "mods") {
    auto on = SplitNames(Required(words.Next(), "modifiers"), kModNames, "modifier");
    r = Mods{{on[0], on[1], on[2]}};
  } else if (action == "active") {
    r = Active{Flag(words.Next(), "active")};
  } else if (action == "focus") {
    r = Focus{Flag(words.Next(), "focus")};
  } else if (action == "fullscreen") {
    r = FullScreen{Flag(words.Next(), "fullscreen")};
  } else if (action == "view") {
    View v{};
    // A view may be as small as 0, unlike the size option, which starts at 64: this is what the
    // window reported, not what was asked of it.
    v.width = Within(Number<int>(words.Next(), "width"), 0, kMaxSize, "width");
    v.height = Within(Number<int>(words.Next(), "height"), 0, kMaxSize, "height");
    v.outerHeight = Within(Number<int>(words.Next(), "outer height"), 0, kMaxSize, "outer height");
    v.dpi = Number<float>(words.Next(), "dpi");
    if (v.dpi <= 0) throw LineError{"bad dpi " + script::Exact(v.dpi)};
    r = v;
  } else if (action == "work-done") {
    r = WorkDone{Flag(words.Next(), "work done")};
  } else if (action == "gl-extension") {
    std::string name(Required(words.Next(), "extension name"));
    r = Extension{name, Flag(words.Next(), "presence")};
  } else {
    // Returns before End is called and with no further word taken, so the caller can try the line
    // as something else.
    return std::nullopt;
  }
  words.End();
  return r;
}

// Codes below 0x80 stay one byte; larger ones are cut into groups of six bits from the low end,
// each in a byte marked 0x80, behind a lead byte that tells the length. For 0x416 the lead is 0xC0
// | 0x10 = 0xD0 and the next byte 0x80 | 0x16 = 0x96. The code is not checked here: the "char"
// line rejects surrogates and values past the last code point before it calls this.
std::string Utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// A character a text line cannot hold: line ends and other controls.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// With no modifier held the script step carries none at all; InputOf fills in an empty
// KeyModifiers on the way back, so the event comes out the same.
std::optional<KeyModifiers> HeldOrNothing(const KeyModifiers& m) {
  if (m == KeyModifiers{}) return std::nullopt;
  return m;
}

// The settings part of an option line; false when name is none of them.
bool ParseSetting(std::string_view name, Words& words, RunSettings& s, int& format) {
  if (name == "format") {
    // Parse holds later lines against this number, which is one reason it must stand above the
    // first frame.
    format = Number<int>(words.Next(), "format");
    if (format < kOldestFormat || format > kFormat)
      throw LineError{"format " + std::to_string(format) + " is not one this build reads (" +
                      std::to_string(kOldestFormat) + " to " + std::to_string(kFormat) + ")"};
  } else if (name == "seed") {
    s.seed = Number<uint64_t>(words.Next(), "seed");
  } else if (name == "frame-time") {
    s.frameTime = Within(Number<double>(words.Next(), "frame time"), kMinFrameTime, kMaxFrameTime,
                         "frame time");
  } else if (name == "size") {
    std::string_view spec = Required(words.Next(), "size");
    size_t x = spec.find('x');
    // In "800x600" the x is at index 3, which leaves "800" and "600". Only the first x splits, so
    // "800x600x2" fails on the height "600x2", and "800x" fails on an empty one.
    if (x == std::string_view::npos) throw LineError{"bad size '" + std::string(spec) + "' (WxH)"};
    s.width = Within(Number<int>(spec.substr(0, x), "width"), kMinSize, kMaxSize, "width");
    s.height = Within(Number<int>(spec.substr(x + 1), "height"), kMinSize, kMaxSize, "height");
  } else if (name == "start") {
    s.start = Flag(words.Next(), "start");
  } else if (name == "fix1") {
    s.fix1 = Flag(words.Next(), "fix1");
  } else if (name == "selfplay") {
    s.selfplay = Within(Number<int>(words.Next(), "selfplay"), 0, kMaxSelfplay, "selfplay");
  } else if (name == "frames") {
    // The upper bound is the type's own largest value, so in effect only negative counts are
    // refused.
    s.frames = Within(Number<long long>(words.Next(), "frames"), 0LL, LLONG_MAX, "frames");
  } else if (name == "lang") {
    std::string_view code = Required(words.Next(), "language");
    std::optional<Language> language = ParseLanguage(code);
    if (!language) throw LineError{"unknown language '" + std::string(code) + "' (en or ru)"};
    s.language = *language;
  } else if (name == "level") {
    std::string_view word = Required(words.Next(), "level");
    std::optional<Level> level = ParseLevel(word);
    if (!level) throw LineError{"unknown level '" + std::string(word) + "' (easy, normal or hard)"};
    s.level = *level;
  } else if (name == "two-players") {
    s.twoPlayers = Flag(words.Next(), "two-players");
  } else if (name == "host") {
    s.host = Flag(words.Next(), "host");
  } else {
    // No word has been taken yet, so Parse can offer the same words to ParseReading next.
    return false;
  }
  words.End();
  return true;
}

// The choices the run's options make, where they could clash.
std::set<RunChoice> ChoicesOf(const RunSettings& s) {
  // Only an option switched on is a choice: "option host 0" or a selfplay of 0 can clash with
  // nothing.
  std::set<RunChoice> c;
  if (s.host) c.insert(RunChoice::Host);
  if (s.twoPlayers) c.insert(RunChoice::TwoPlayers);
  if (s.selfplay > 0) c.insert(RunChoice::SelfPlay);
  return c;
}

// The option line that made a choice (only those ChoicesOf gives).
std::string OptionLineOf(RunChoice c, const RunSettings& s) {
  switch (c) {
    case RunChoice::Host: return "option host 1";
    case RunChoice::TwoPlayers: return "option two-players 1";
    case RunChoice::SelfPlay: return "option selfplay " + std::to_string(s.selfplay);
    default: return "";
  }
}

// A script action as the input it stands for; Quit stands for the end.
std::variant<Event, FriendEvent, script::Quit> InputOf(const script::Step& step,
                                                       std::optional<Point>& lastMove) {
  using namespace script;
  // Where a press or release lands: at its own position if it has one, otherwise at the last move,
  // even one from an earlier frame. After a move to 10, 20 a press without a position lands at 10,
  // 20. Only moves update lastMove; a position given with a press does not.
  auto clickAt = [&](const std::optional<Point>& at) {
    if (at) return *at;
    if (!lastMove) throw LineError{"no cursor position yet (move first, or give X Y)"};
    return *lastMove;
  };
  if (auto* m = std::get_if<Move>(&step)) {
    lastMove = Point{m->x, m->y};
    return Event{MouseMoveEvent{m->x, m->y}};
  }
  if (auto* p = std::get_if<Press>(&step)) {
    Point at = clickAt(p->at);
    return Event{MouseDownEvent{p->button, at.x, at.y, p->mods.value_or(KeyModifiers{})}};
  }
  if (auto* r = std::get_if<Release>(&step)) {
    Point at = clickAt(r->at);
    return Event{MouseUpEvent{r->button, at.x, at.y, r->mods.value_or(KeyModifiers{})}};
  }
  if (auto* w = std::get_if<Wheel>(&step))
    return Event{WheelEvent{w->notches * camera::kWheelNotch}};
  if (auto* k = std::get_if<Key>(&step)) {
    if (k->down) return Event{KeyDownEvent{k->name, k->mods}};
    return Event{KeyUpEvent{k->name, k->mods}};
  }
  // Which controller is not recorded: the game takes any controller's alike.
  if (auto* b = std::get_if<PadButton>(&step)) return Event{PadButtonEvent{0, b->button, b->down}};
  if (auto* a = std::get_if<PadAxis>(&step)) return Event{PadAxisEvent{0, a->axis, a->value}};
  if (auto* t = std::get_if<Text>(&step)) return Event{TextEvent{t->utf8}};
  // Not an event: Parse takes it as the end of the run and stores no line for it.
  if (std::holds_alternative<Quit>(step)) return Quit{};
  if (auto* f = std::get_if<Friend>(&step)) return f->event;
  // What is left here did parse as a script action, but stands for no input that a recorded window
  // could have delivered.
  throw LineError{
      "only window events have a place in a recording (move, press, release, wheel, "
      "key, keydown, keyup, pad, text, char, resize, close, quit, friend)"};
}

}  // namespace

// --- readings

void replay::Machine::Apply(const Reading& r) {
  // One overload for each alternative of Reading: std::visit will not compile if a new kind is
  // added without one. An extension is stored under its name, and a later answer for the same name
  // replaces the earlier one.
  struct Set {
    Machine& m;
    void operator()(const Time& t) const { m.time = t.seconds; }
    void operator()(const Cursor& c) const { m.cursor = c.at; }
    void operator()(const Buttons& b) const { m.buttons = b.bits; }
    void operator()(const Mods& k) const { m.mods = k.held; }
    void operator()(const Active& a) const { m.active = a.on; }
    void operator()(const Focus& f) const { m.focus = f.on; }
    void operator()(const FullScreen& f) const { m.fullScreen = f.on; }
    void operator()(const View& v) const { m.view = v; }
    void operator()(const WorkDone& w) const { m.workDone = w.on; }
    void operator()(const Extension& e) const { m.extensions[e.name] = e.present; }
  };
  std::visit(Set{*this}, r);
}

// The text must be what ParseReading accepts, word for word. The frame number or "option" in front
// of it is added by the log.
std::string replay::FormatReading(const Reading& r) {
  struct Format {
    std::string operator()(const Time& t) const { return "time " + script::Exact(t.seconds); }
    std::string operator()(const Cursor& c) const {
      return "cursor " + std::to_string(c.at.x) + ' ' + std::to_string(c.at.y);
    }
    std::string operator()(const Buttons& b) const {
      return "buttons " + JoinedNames(std::array<std::pair<const char*, bool>, 3>{
                              {{"left", Holds(b.bits, MouseButton::Left)},
                               {"right", Holds(b.bits, MouseButton::Right)},
                               {"middle", Holds(b.bits, MouseButton::Middle)}}});
    }
    std::string operator()(const Mods& k) const {
      return "mods " + JoinedNames(std::array<std::pair<const char*, bool>, 3>{
                           {{"shift", k.held.shift}, {"ctrl", k.held.ctrl}, {"alt", k.held.alt}}});
    }
    // The bool serves as an index into the string: false picks '0' and true picks '1', the two
    // words Flag reads.
    std::string operator()(const Active& a) const { return std::string("active ") + "01"[a.on]; }
    std::string operator()(const Focus& f) const { return std::string("focus ") + "01"[f.on]; }
    std::string operator()(const FullScreen& f) const {
      return std::string("fullscreen ") + "01"[f.on];
    }
    std::string operator()(const View& v) const {
      return "view " + std::to_string(v.width) + ' ' + std::to_string(v.height) + ' ' +
             std::to_string(v.outerHeight) + ' ' + script::Exact(v.dpi);
    }
    std::string operator()(const WorkDone& w) const {
      return std::string("work-done ") + "01"[w.on];
    }
    std::string operator()(const Extension& e) const {
      return "gl-extension " + e.name + ' ' + "01"[e.present];
    }
  };
  return std::visit(Format{}, r);
}

// --- reading a recording

std::optional<Recording> Recording::Parse(std::istream& in, std::string& error) {
  Recording rec;
  std::string line;
  std::set<std::string, std::less<>> given;  // settings seen, each allowed once
  std::optional<Point> lastMove;
  // Set by "quit" or "close". It tells that the run has ended, and gives the line to name if
  // something follows.
  std::optional<int> endLine;
  bool framesBegun = false;
  int number = 0;
  for (LineRead read; (read = ReadBoundedLine(in, line)) != LineRead::End;) {
    ++number;
    if (read == LineRead::TooLong) {
      error = TooLongLine(number);
      return std::nullopt;
    }
    // A file saved with CR LF line ends would otherwise carry the CR into the header comparison
    // and into the last word of each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      if (number == 1) {
        if (line != kHeader)
          throw LineError{"not a recording: it must begin with '" + std::string(kHeader) + "'"};
        continue;
      }
      Words words(line);
      auto first = words.Next();
      // Stands before the check for the end of the run, so blank lines and comments may still
      // follow the last line.
      if (!first || first->front() == '#') continue;
      if (endLine)
        throw LineError{"nothing may follow the end of the run on line " +
                        std::to_string(*endLine)};
      if (*first == "option") {
        if (framesBegun) throw LineError{"options belong above the first frame"};
        std::string_view name = Required(words.Next(), "option name");
        if (ParseSetting(name, words, rec.settings_, rec.format_)) {
          // The setting has been stored by now, but the throw discards the whole recording, so the
          // second value is never used. Start-up readings are not tracked here and may repeat; the
          // last one applied wins.
          if (!given.emplace(name).second)
            throw LineError{"option '" + std::string(name) + "' given twice"};
          // The same mixes the command line refuses, named here by their lines.
          const RunSettings& s = rec.settings_;
          // Checked after each setting, so the error falls on the line that completes the clash,
          // whichever order the options stand in.
          if (auto clash = FirstClash(ChoicesOf(s)))
            throw LineError{"'" + OptionLineOf(clash->kept, s) + "' and '" +
                            OptionLineOf(clash->leftOut, s) +
                            "' cannot go together: " + clash->why};
        } else if (auto r = ParseReading(name, words)) {
          rec.startUp_.push_back(std::move(*r));
        } else {
          throw LineError{"unknown option '" + std::string(name) + "'"};
        }
        continue;
      }
      // Runs once, at the first line that is not an option. Even a recording without input comes
      // through here, as its "quit" or "close" line begins with a frame number too.
      if (!framesBegun)
        for (const char* needed : {"format", "seed", "frame-time"})
          if (!given.contains(needed))
            throw LineError{"no 'option " + std::string(needed) + "' above the first frame"};
      framesBegun = true;
      auto frame = Number<long long>(first, "frame number");
      if (frame < 0) throw LineError{"negative frame number"};
      // Equal numbers are fine, since a frame may hold many lines, and they keep the order of the
      // file. Replaying walks the lines with one index that only moves forward, so a line out of
      // order would be played in the wrong frame.
      if (!rec.lines_.empty() && frame < rec.lines_.back().frame)
        throw LineError{"frame " + std::to_string(frame) + " is earlier than frame " +
                        std::to_string(rec.lines_.back().frame) + " above"};
      std::string_view action = Required(words.Next(), "action");
      Line entry{frame, Event{}};
      if (auto r = ParseReading(action, words)) {
        entry.what = std::move(*r);
      } else if (action == "char") {
        auto c = Number<uint32_t>(words.Next(), "character");
        // The range from 0xD800 to 0xDFFF holds surrogate halves, which are not characters and
        // would come out of Utf8Of as invalid UTF-8.
        if (c > kLastCodePoint || (c >= 0xD800 && c <= 0xDFFF))
          throw LineError{"no character has the code " + std::to_string(c)};
        words.End();
        entry.what = Event{TextEvent{Utf8Of(c)}};
      } else if (action == "resize") {
        int w = Within(Number<int>(words.Next(), "width"), 0, kMaxSize, "width");
        int h = Within(Number<int>(words.Next(), "height"), 0, kMaxSize, "height");
        words.End();
        entry.what = Event{ResizeEvent{w, h}};
      } else if (action == "close") {
        words.End();
        // Kept as an event besides marking the end: in a replay the game gets the QuitEvent and
        // closes as it did when recorded. A "quit" leaves no line, and QuitAfter ends the replay
        // instead.
        entry.what = Event{QuitEvent{}};
        rec.closed_ = true;
        rec.endFrame_ = frame;
        endLine = number;
      } else {
        std::string why;
        // The action and all after it as written: a text keeps its blanks.
        std::string_view asWritten(action.data(), line.data() + line.size() - action.data());
        // The rest of the line goes to the script parser in one piece, because split into words it
        // would lose the blanks inside a text.
        auto step = script::ParseAction(asWritten, why);
        if (!step) throw LineError{why};
        auto in = InputOf(*step, lastMove);
        if (std::holds_alternative<script::Quit>(in)) {
          rec.endFrame_ = frame;
          endLine = number;
          // Skips the push_back below, so the placeholder event in entry is not taken for input.
          continue;
        }
        if (auto* f = std::get_if<FriendEvent>(&in)) {
          // Measured against the format the file states, not the newest one known: a format 4
          // recording with a friend in it is refused, though this code could play it.
          if (rec.format_ < kFriendFormat)
            throw LineError{"a friend over the network needs format " +
                            std::to_string(kFriendFormat) + " or later, not " +
                            std::to_string(rec.format_)};
          entry.what = *f;
        } else {
          entry.what = std::get<Event>(in);
          if (std::holds_alternative<KeyDownEvent>(std::get<Event>(entry.what)) &&
              rec.format_ < kKeyDownFormat)
            throw LineError{"a key going down needs format " + std::to_string(kKeyDownFormat) +
                            " or later, not " + std::to_string(rec.format_)};
          const Event& e = std::get<Event>(entry.what);
          if ((std::holds_alternative<PadButtonEvent>(e) ||
               std::holds_alternative<PadAxisEvent>(e)) &&
              rec.format_ < kPadFormat)
            throw LineError{"a game controller needs format " + std::to_string(kPadFormat) +
                            " or later, not " + std::to_string(rec.format_)};
        }
      }
      rec.lines_.push_back(std::move(entry));
    } catch (const LineError& e) {
      // The number counts every line read, blank ones and comments included, so it matches what an
      // editor shows.
      error = "line " + std::to_string(number) + ": " + script::Printable(e.why) + ": " +
              script::Printable(line);
      return std::nullopt;
    }
  }
  // Tested before the two checks below, or a failed read would be reported as an empty or
  // shortened recording.
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  if (number == 0) {
    error = "empty: not a recording";
    return std::nullopt;
  }
  // Finish writes the last line, so a run that died before it leaves a file without one. Such a
  // file is refused rather than replayed in part.
  if (!endLine) {
    error = "line " + std::to_string(number) +
            ": the recording ends without a 'quit' or 'close' line: the recorded run was cut short";
    return std::nullopt;
  }
  return rec;
}

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
  std::ifstream in;
  if (!OpenInputFile(path, in)) {
    error = path + ": cannot open the recording";
    return std::nullopt;
  }
  auto r = Parse(in, error);
  // Parse knows only the stream, so the file's name is put in front of its message here.
  if (!r) error = path + ": " + error;
  return r;
}

// --- recording

class RecordingPlatform::Log {
 public:
  explicit Log(std::ostream& errors) : errors_(errors) {}

  // One line of the current frame, or of start-up as an option.
  void Write(const std::string& text) {
    // After a failure or the end nothing more is gathered, so the buffer cannot grow through the
    // rest of a run that no longer records.
    if (finished_ || failed_) return;
    // Without a frame number the line becomes an option: "cursor 3 4" is written as "option cursor
    // 3 4" during start-up and as "12 cursor 3 4" in frame 12.
    buffer_ += (frame ? std::to_string(*frame) + ' ' : std::string("option ")) + text + '\n';
  }
  bool Open(const std::string& path, const std::string& header) {
    path_ = path;
    // Cleared so that Fail does not report an older error. If the stream fails without setting
    // errno, Fail just says "error".
    errno = 0;
    // An existing file is emptied. Binary mode keeps the line ends as a single '\n' on every
    // platform.
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_.is_open()) {
      Fail("cannot open");
      return false;
    }
    // Readings taken before the file was open are waiting in the buffer. The header goes ahead of
    // them, as Parse demands it on the first line.
    buffer_ = header + buffer_;
    Flush();
    return !failed_;
  }
  // Until a file is open this does nothing and the lines stay in the buffer. The stream is flushed
  // as well, so a run that dies later leaves what was handed over up to here.
  void Flush() {
    if (!file_.is_open() || failed_ || buffer_.empty()) return;
    errno = 0;
    file_ << buffer_;
    file_.flush();
    buffer_.clear();
    if (!file_) Fail("cannot write");
  }
  // Closing can fail too, for instance when the last bytes find no room, so its result counts as
  // well. False means that some write failed during the run, not just the last; a log that was
  // never opened finishes without an error.
  bool Finish() {
    Flush();
    if (file_.is_open() && !failed_) {
      file_.close();
      if (file_.fail()) Fail("cannot write");
    }
    finished_ = true;
    return !failed_;
  }

  std::optional<long long> frame;     // nothing during start-up
  // Indexed by Field and cleared by BeginFrame. Extensions have no place here: they are asked once
  // for the whole run.
  std::array<bool, kFields> taken{};  // read this frame already
  Machine served;                     // what a replay answers now

 private:
  // Setting failed_ stops Write and Flush from then on, so a full disk is reported once and not
  // every frame. The game still gets its answers, from served.
  void Fail(const char* what) {
    failed_ = true;
    buffer_.clear();
    errors_ << "kolvesh3d: --record: " << what << ' ' << path_ << ": "
            << (errno ? std::strerror(errno) : "error") << '\n';
    errors_.flush();
  }

  std::ostream& errors_;
  std::string path_;
  std::ofstream file_;
  std::string buffer_;
  bool failed_ = false, finished_ = false;
};

// frameTime must be the same as the one in the settings given to Start: the recorder leaves out
// clock readings that match it, and a replay rebuilds those from the header's value.
RecordingPlatform::RecordingPlatform(Platform& inner, double frameTime, std::ostream& errors)
    : inner_(inner), frameTime_(frameTime), log_(std::make_unique<Log>(errors)) {}

// Defined here, where Log is a complete type, because the unique_ptr has to be able to delete it.
RecordingPlatform::~RecordingPlatform() = default;

bool RecordingPlatform::Start(const std::string& path, const RunSettings& s) {
  std::string h = std::string(kHeader) + "\noption format " + std::to_string(kFormat) +
                  "\noption seed " + std::to_string(s.seed) + "\noption frame-time " +
                  script::Exact(s.frameTime) + "\noption size " + std::to_string(s.width) + 'x' +
                  std::to_string(s.height) + "\noption start " + "01"[s.start] + "\noption fix1 " +
                  "01"[s.fix1] + "\noption selfplay " + std::to_string(s.selfplay) + '\n';
  // A run without a frame limit gets no such line. Writing a number instead would give the replay
  // a limit.
  if (s.frames) h += "option frames " + std::to_string(*s.frames) + '\n';
  h += std::string("option lang ") + LanguageCode(s.language) + '\n';
  h += std::string("option level ") + LevelName(s.level) + "\noption two-players " +
       "01"[s.twoPlayers] + '\n';
  if (s.host) h += "option host 1\n";
  return log_->Open(path, h);
}

void RecordingPlatform::BeginFrame(long long frame) {
  Log& log = *log_;
  log.Flush();  // the frame before, as soon as it is over
  log.frame = frame;
  // Allows each value one new sample in the coming frame. The values in served stay, so what has
  // not changed since the last frame needs no line.
  log.taken.fill(false);
  // What a replay's clock says unless told otherwise.
  log.served.time = static_cast<double>(frame) * frameTime_;
}

bool RecordingPlatform::Finish(long long frame, bool closed) {
  Log& log = *log_;
  // The last line carries the frame the run ended in, which EndedAsRecorded later compares with
  // the replay's own.
  log.frame = frame;
  log.Write(closed ? "close" : "quit");
  return log.Finish();
}

template <typename Sample>
void RecordingPlatform::Take(size_t field, Sample sample) const {
  Log& log = *log_;
  // A second question in the same frame gets the first answer again. A replay has one value for
  // the whole frame, so the recorded game must not see one change halfway.
  if (log.taken[field]) return;
  log.taken[field] = true;
  Reading fresh = sample();
  // With the cursor held at 5, 5 and read there again nothing is written; at 6, 5 the line "cursor
  // 6 5" is. The sample counts as taken either way.
  if (fresh == ReadingOf(log.served, field)) return;
  log.served.Apply(fresh);
  log.Write(FormatReading(fresh));
}

// As in the readers below, the answer comes from served and not from the window, so the game acts
// on exactly what a replay will tell it.
double RecordingPlatform::Now() const {
  Take(kTime, [this] { return Time{inner_.Now()}; });
  return log_->served.time;
}

Point RecordingPlatform::CursorPosition() const {
  Take(kCursor, [this] { return Cursor{inner_.CursorPosition()}; });
  return log_->served.cursor;
}

uint8_t RecordingPlatform::MouseButtons() const {
  Take(kButtons, [this] { return Buttons{inner_.MouseButtons()}; });
  return log_->served.buttons;
}

KeyModifiers RecordingPlatform::Modifiers() const {
  Take(kMods, [this] { return Mods{inner_.Modifiers()}; });
  return log_->served.mods;
}

bool RecordingPlatform::WindowActive() const {
  Take(kActive, [this] { return Active{inner_.WindowActive()}; });
  return log_->served.active;
}

bool RecordingPlatform::ViewHasFocus() const {
  Take(kFocus, [this] { return Focus{inner_.ViewHasFocus()}; });
  return log_->served.focus;
}

bool RecordingPlatform::IsFullScreen() const {
  Take(kFullScreen, [this] { return FullScreen{inner_.IsFullScreen()}; });
  return log_->served.fullScreen;
}

const View& RecordingPlatform::ReadView() const {
  // All four measures come from one sample and go into one line, so a replay never mixes the width
  // of one moment with the height of another.
  Take(kView, [this] {
    return View{inner_.ViewWidth(), inner_.ViewHeight(), inner_.WindowOuterHeight(),
                inner_.DotsPerInch()};
  });
  return log_->served.view;
}

void RecordingPlatform::SetFullScreen(bool on) {
  inner_.SetFullScreen(on);
  // A replay sets the same; the window's own answer is read next frame.
  log_->served.fullScreen = on;
  // Counts as this frame's sample, so a question later in the frame is answered with the state
  // just set. The replaying platform answers the same, and no line is needed.
  log_->taken[kFullScreen] = true;
}

// Asked of the driver once per name and then remembered for the run; the answer is written when it
// is first needed, as an option if that is during start-up.
bool RecordingPlatform::HasGLExtension(const std::string& name) const {
  auto& known = log_->served.extensions;
  if (auto it = known.find(name); it != known.end()) return it->second;
  bool present = inner_.HasGLExtension(name);
  known[name] = present;
  log_->Write(FormatReading(Extension{name, present}));
  return present;
}

bool RecordingPlatform::WorkFinished(bool finished) const {
  // The first call in a frame settles the answer: later calls get the same one, whatever they
  // pass.
  Take(kWorkDone, [&] { return WorkDone{inner_.WorkFinished(finished)}; });
  return log_->served.workDone;
}

void RecordingPlatform::Write(const Input& in) {
  if (auto* f = std::get_if<FriendEvent>(&in))
    log_->Write(script::FormatAction(script::Friend{*f}));
  else
    WriteEvent(std::get<Event>(in));
}

void RecordingPlatform::WriteEvent(const Event& e) {
  using namespace script;
  Log& log = *log_;
  if (auto* d = std::get_if<MouseDownEvent>(&e)) {
    log.Write(FormatAction(Press{d->button, HeldOrNothing(d->mods), Point{d->x, d->y}}));
  } else if (auto* u = std::get_if<MouseUpEvent>(&e)) {
    log.Write(FormatAction(Release{u->button, HeldOrNothing(u->mods), Point{u->x, u->y}}));
  } else if (auto* m = std::get_if<MouseMoveEvent>(&e)) {
    log.Write(FormatAction(Move{m->x, m->y}));
  } else if (auto* w = std::get_if<WheelEvent>(&e)) {
    // Platforms deliver whole notches; anything else could not be played back.
    if (w->delta % camera::kWheelNotch == 0)
      log.Write(FormatAction(Wheel{w->delta / camera::kWheelNotch}));
    else
      log.Write("# a wheel turn of " + std::to_string(w->delta) + " is not whole notches");
  } else if (auto* k = std::get_if<KeyDownEvent>(&e)) {
    WriteKey(k->key, k->mods, true);
  } else if (auto* k = std::get_if<KeyUpEvent>(&e)) {
    WriteKey(k->key, k->mods, false);
  } else if (auto* b = std::get_if<PadButtonEvent>(&e)) {
    log.Write(FormatAction(PadButton{b->button, b->down}));
  } else if (auto* a = std::get_if<PadAxisEvent>(&e)) {
    log.Write(FormatAction(PadAxis{a->axis, a->value}));
  } else if (auto* t = std::get_if<TextEvent>(&e)) {
    // The characters the game reads; controls each on a line of their own.
    std::string run;
    // "ab", a line feed and "cd" become a text line, "char 10" and another text line. The run
    // gathered so far is written before each control, so the characters come back in the order
    // they were typed.
    for (char32_t c : Utf8ToCodePoints(t->utf8)) {
      if (!IsControl(c)) {
        run += Utf8Of(c);
        continue;
      }
      if (!run.empty()) log.Write(FormatAction(Text{run}));
      run.clear();
      log.Write("char " + std::to_string(static_cast<uint32_t>(c)));
    }
    if (!run.empty()) log.Write(FormatAction(Text{run}));
  } else if (auto* r = std::get_if<ResizeEvent>(&e)) {
    log.Write("resize " + std::to_string(r->width) + ' ' + std::to_string(r->height));
  }
  // A QuitEvent ends the run: Finish writes it.
}

void RecordingPlatform::WriteKey(const std::string& name, KeyModifiers mods, bool down) {
  using namespace script;
  const Key key{name, mods, down};
  // Parses its own line back and writes it only if the same key comes out, so a name that the
  // script format would change or refuse is not recorded as a different key.
  std::string text = FormatAction(key), why;
  // A key without a name reaches no handler; one a line cannot hold is noted.
  if (auto back = ParseAction(text, why); back && *back == Step{key})
    log_->Write(text);
  else
    log_->Write("# a key without a name a line can hold");
}

// --- replaying

ReplayPlatform::ReplayPlatform(Platform& inner, const Recording& recording, std::ostream& errors)
    : inner_(inner), recording_(recording), errors_(errors) {
  // Applied before the first frame, so that questions asked while the game starts already get the
  // recorded answers. They are applied in file order.
  for (const Reading& r : recording.StartUp()) machine_.Apply(r);
}

void ReplayPlatform::BeginFrame(long long frame, InputStream& input) {
  // The same product as in the recorder's BeginFrame: frame 120 at a frame time of 0.01 gives 1.2
  // seconds. A time line of this frame, applied below, replaces it until the next frame.
  machine_.time = static_cast<double>(frame) * recording_.Settings().frameTime;
  const auto& lines = recording_.Lines();
  // Plays every line up to and including this frame, and next_ never goes back. Readings take
  // effect at once while events wait in the queue, so the game handles a frame's events with all
  // its readings in place.
  for (; next_ < lines.size() && lines[next_].frame <= frame; ++next_) {
    const auto& what = lines[next_].what;
    if (auto* r = std::get_if<Reading>(&what))
      machine_.Apply(*r);
    else if (auto* e = std::get_if<Event>(&what))
      queue_.push_back(*e);
    else
      input.Hand(std::get<FriendEvent>(what));
  }
}

bool ReplayPlatform::QuitAfter(long long frame) const {
  // A run that ended by closing the window ends through its recorded QuitEvent instead, so this
  // stays false for it.
  return !recording_.Closed() && frame >= recording_.EndFrame();
}

bool ReplayPlatform::EndedAsRecorded(long long frame, bool closed, std::string& error) const {
  auto where = [](long long f, bool c) {
    return c ? "in frame " + std::to_string(f) + " with the window closed"
             : "after frame " + std::to_string(f);
  };
  // Comes first, because a viewer closing the window early would otherwise be reported as the game
  // playing differently.
  if (viewerClosed_) {
    error = "the window was closed " + where(frame, true) + ", before the recorded run ended " +
            where(recording_.EndFrame(), recording_.Closed());
    return false;
  }
  // Both the frame and the manner of ending must match: closing the window in the frame where the
  // recording merely quit counts as a difference.
  if (frame == recording_.EndFrame() && closed == recording_.Closed()) return true;
  error = "the replay ended " + where(frame, closed) + " but the recorded run " +
          where(recording_.EndFrame(), recording_.Closed()) +
          ": this build plays the recording differently";
  return false;
}

std::optional<Event> ReplayPlatform::PollEvent() {
  // Recorded events come first; the real window is emptied only once the queue has run out. Its
  // events are thrown away there, so the viewer's mouse and keys cannot disturb the replay.
  if (!queue_.empty()) {
    Event e = std::move(queue_.front());
    queue_.pop_front();
    return e;
  }
  // The real window's own input is not the recording's; only closing it
  // counts, and is told once.
  bool closed = false;
  while (auto e = inner_.PollEvent()) closed = closed || std::holds_alternative<QuitEvent>(*e);
  if (!closed || viewerClosed_) return std::nullopt;
  // Keeps the closing from being told again, and lets EndedAsRecorded know that the viewer ended
  // the run.
  viewerClosed_ = true;
  return QuitEvent{};
}

// Joins the end of the same queue, behind the recorded events still waiting.
void ReplayPlatform::InjectEvent(const Event& e) { queue_.push_back(e); }

void ReplayPlatform::SetFullScreen(bool on) {
  // Changes the replayed state as well as the window, so IsFullScreen agrees with the recorded
  // run, which noted no line for a switch made by the game.
  machine_.fullScreen = on;
  inner_.SetFullScreen(on);
}

bool ReplayPlatform::HasGLExtension(const std::string& name) const {
  // The recorded answer wins over this machine's driver, so the game takes the same path as when
  // it was recorded. Only a name the recording lacks is passed on, with a warning the first time,
  // since insert reports true just once for each name.
  if (auto it = machine_.extensions.find(name); it != machine_.extensions.end()) return it->second;
  if (unknownExtensions_.insert(name).second)
    errors_ << "kolvesh3d: --replay: the recording does not say whether the driver has " << name
            << "; asking this one\n";
  return inner_.HasGLExtension(name);
}

}  // namespace kv
