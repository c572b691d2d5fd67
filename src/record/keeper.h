// Keeps every game: the game in progress in current.pdn after every move, and each game
// appended to games.pdn when it is left; and a kept or loaded game to play on from.
// The game loop calls the four game hooks; main wires them in.
#pragma once
#include <functional>
#include <string>

namespace record::keeper {

// Told (besides stderr) what went wrong with the records, such as a game not kept: the
// window's title bar shows it.
extern std::function<void(const std::string&)> tell;

// Records go to the XDG folders, or both files into one folder; without either, nowhere.
void useXdgFolders();
void useFolder(const std::string& folder);

// The game to play first instead of a new one: the kept game in progress, or game number
// (1-based) of a PDN file. False with message (one line) when there is none to play; a
// kept game that cannot be read is moved aside and the message says where.
bool resumeKept(std::string& message);
bool loadGame(const std::string& path, int number, std::string& message);
// Without either: a kept game that cannot be read is moved aside, before a new game's
// first move would replace it; false with message then.
bool checkKept(std::string& message);
bool hasGameToPlay();

// The game loop's hooks.
void gameStarted();  // after the set-up: puts the game to play on the board
void passed();       // every pass: writes current.pdn when the record changed
void playerMoved();  // after the player's complete move
void gameLeft();     // the game is left, however (also while the program unwinds)

// The file names in use (empty when records are off). Each running copy has a game in
// progress of its own: current.pdn, or current-2.pdn and on while others run.
std::string currentPath();
std::string gamesPath();

}  // namespace record::keeper
