// Playing recorded moves with the game's own rules: each step checked against the legal
// moves (compulsory capture included), captures to their end, the sides in turn.
#pragma once
#include <string>

#include "record/game_setup.h"
#include "record/pdn_reader.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace record {

// One complete move for the side to move, made with the game's moves (and recorded in
// its game record), then the other side to move. False with error saying why.
bool playMove(rules::Position& position, rules::MoveLists& lists, const PdnMove& move, std::string& error);

// A whole game from its tags: the set-up, then every move. False with error naming the
// place ("move 12 (23-19) at line 40, column 5: ..."); the position stays where it stopped.
bool replayGame(rules::Position& position, rules::MoveLists& lists, const PdnGame& game, GameSetup& setup,
                std::string& error);

// The same on settings already set up (as the game's were by startFrom with no FEN),
// touching nothing but position and lists: games of the same settings may be replayed so
// on several threads at once.
bool replayOnSettings(rules::Position& position, rules::MoveLists& lists, const PdnGame& game,
                      GameSetup& setup, std::string& error);
// A game's start on position alone, on the settings already set up: the men's set-up, or
// the FEN's pieces and side to move.
bool startOn(rules::Position& position, const GameSetup& setup, std::string& error);

// The result of a position: "1-0" Black has won, "0-1" White, else "*".
std::string positionResult(const rules::Position& position);

}  // namespace record
