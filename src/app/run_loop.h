// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The program's message loop: events, the frame callback, the turn timer and
// the redraw, until the window closes or the frame budget runs out.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/input_stream.h"
#include "audio/sound.h"
#include "platform/platform.h"
#include "render/frame_view.h"

namespace kv {

class Platform;
class SoundSystem;
class Scene;
class Game;
class NetworkSession;
struct Options;
struct PlayerFiles;

// Returns the process exit code. out receives the headless narration and the
// state dump. Without a sound output the game keeps a silent record of its sounds.
// Without the player's files they are opened here, as the options choose.
// Tests may set up a position once start-up is done, before the first frame.
int RunGame(Platform& platform, const Options& options, FrameView* view, std::ostream& out,
            std::unique_ptr<SoundSystem> sound = nullptr, PlayerFiles* files = nullptr,
            const std::function<void(Game&)>& setUp = {});

// Hands one input (anything but the window's quitting) to the game's handlers.
void DispatchInput(Game& game, const Input& in);

// The game state as one JSON line (UTF-8), with the network session's when there is one.
std::string DumpState(Game& game, const NetworkSession* network = nullptr);

}  // namespace kv
