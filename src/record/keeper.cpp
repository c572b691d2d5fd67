// Keeps every game in PDN files and plays on from a kept or loaded one.
#include "record/keeper.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "record/data_files.h"
#include "record/game_setup.h"
#include "record/live_game.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/play_options.h"
#include "rules/record.h"

namespace record::keeper {

using namespace rules;

namespace {

std::string gamesFolder, stateFolderInUse;
bool gameToPlay = false;
PdnGame loaded;

// The game on the board.
std::vector<PdnTag> ownTags;  // Event and Date
std::string defaultNames[2];
std::vector<Author> authors(MAX_RECORDED_MOVES + 1, Author::Unknown);
int16_t seen = 0;
GameRecord saved;      // as current.pdn holds it
GameRecord startedAs;  // as the game began (a kept or loaded game's moves)

const char CURRENT_NAME[] = "current.pdn";
const char GAMES_NAME[] = "games.pdn";

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y.%m.%d", &local);
    return date;
}

std::string computerName() {
    return "ZUVIK level " + std::to_string(playOptions.level);
}

std::string gameText() {
    Author sides[2];
    PdnGame game = liveGame(gamePosition, authors, sides);
    std::vector<PdnTag> tags = ownTags;
    for (int s = 0; s < 2; ++s) {
        const std::string name = sides[s] == Author::Player     ? "Player"
                                 : sides[s] == Author::Computer ? computerName()
                                                                : defaultNames[s];
        tags.push_back({s == 0 ? "Black" : "White", name});
    }
    tags.insert(tags.end(), game.tags.begin(), game.tags.end());
    game.tags = tags;
    return writePdn(game);
}

void report(const std::string& error) {
    std::fprintf(stderr, "zuvik: %s\n", error.c_str());
}

bool ready(const std::string& folder) {
    std::string error;
    if (folder.empty()) return false;
    if (makeFolders(folder, error)) return true;
    report(error);
    return false;
}

void saveCurrent() {
    saved = gamePosition.gameRecord;
    if (!ready(stateFolderInUse)) return;
    std::string error;
    if (!writeWhole(currentPath(), gameText(), error)) report(error);
}

bool differs(const GameRecord& a, const GameRecord& b) {
    if (a.count != b.count) return true;
    for (int16_t k = 1; k <= a.count; ++k)
        if (a.moves[k] != b.moves[k]) return true;
    return false;
}

void markNewEntries(Author author) {
    for (int16_t k = int16_t(seen + 1); k <= gamePosition.gameRecord.count; ++k) authors[size_t(k)] = author;
    seen = gamePosition.gameRecord.count;
}

// Reads game number of a file and checks it move by move on the rules' tables.
bool takeGame(const std::string& path, std::istream& in, int number, std::string& message) {
    PdnReader reader(in);
    PdnGame game;
    while (reader.next(game)) {
        if (game.number != number) continue;
        GameSetup setup;
        std::string error;
        if (!replayGame(gamePosition, gameLists, game, setup, error)) {
            message = path + ": game " + std::to_string(number) + ", " + error;
            return false;
        }
        loaded = game;
        gameToPlay = true;
        return true;
    }
    message = path + " has no game " + std::to_string(number);
    return false;
}

}  // namespace

namespace {

void tidy() {
    for (const std::string& path : {currentPath(), gamesPath()})
        if (!path.empty()) removeLeftovers(path);
}

}  // namespace

void useXdgFolders() {
    gamesFolder = dataFolder();
    stateFolderInUse = stateFolder();
    tidy();
}

void useFolder(const std::string& folder) {
    gamesFolder = stateFolderInUse = folder;
    tidy();
}

std::string currentPath() {
    return stateFolderInUse.empty() ? "" : stateFolderInUse + "/" + CURRENT_NAME;
}

std::string gamesPath() {
    return gamesFolder.empty() ? "" : gamesFolder + "/" + GAMES_NAME;
}

bool resumeKept(std::string& message) {
    const std::string path = currentPath();
    std::string text, error;
    if (path.empty() || !readWhole(path, text, error)) {
        message = error.empty()
                      ? "no game in progress to resume (" + (path.empty() ? "no folder" : path) + ")"
                      : error;
        return false;
    }
    std::istringstream in(text);
    if (takeGame(path, in, 1, message)) return true;
    const std::string aside = moveAside(path);
    message += aside.empty() ? "; it stays where it is" : "; it is kept as " + aside;
    return false;
}

bool checkKept(std::string& message) {
    const GameSettings before = settings;
    const bool resumable = resumeKept(message);
    // Only looked at: the title screen keeps its settings and no game waits.
    settings = before;
    gameStart.given = false;
    gameToPlay = false;
    return resumable || message.find("no game in progress") == 0;
}

bool loadGame(const std::string& path, int number, std::string& message) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = "cannot read " + path;
        return false;
    }
    return takeGame(path, in, number, message);
}

bool hasGameToPlay() {
    return gameToPlay;
}

void gameStarted() {
    ownTags = {{"Event", "ZUVIK game"}, {"Date", today()}};
    defaultNames[0] = "Player";
    defaultNames[1] = computerName();
    if (gameStart.given) {
        gameStart.given = false;
        setUpGame(gamePosition);
    }
    for (Author& a : authors) a = Author::Unknown;
    if (gameToPlay) {
        gameToPlay = false;
        GameSetup setup;
        std::string error;
        replayGame(gamePosition, gameLists, loaded, setup, error);  // checked when it was read
        for (const char* name : {"Event", "Date"})
            if (const std::string* v = loaded.tag(name)) ownTags[name[0] == 'E' ? 0 : 1].value = *v;
        for (int s = 0; s < 2; ++s) {
            const std::string* name = loaded.tag(s == 0 ? "Black" : "White");
            if (name == nullptr) continue;
            defaultNames[s] = *name;
            int level = 0;
            if (std::sscanf(name->c_str(), "ZUVIK level %d", &level) == 1 && level >= 0 && level <= 10)
                playOptions.level = level;
        }
    }
    seen = gamePosition.gameRecord.count;
    saved = startedAs = gamePosition.gameRecord;
}

void passed() {
    markNewEntries(Author::Computer);
    if (differs(saved, gamePosition.gameRecord)) saveCurrent();
}

void playerMoved() {
    markNewEntries(Author::Player);
    saveCurrent();
}

void gameLeft() {
    // Runs while the program unwinds when the window closes: nothing may escape.
    try {
        markNewEntries(Author::Computer);
        if (differs(saved, gamePosition.gameRecord)) saveCurrent();
        // A game left as it began (a kept one looked at and left again) is in games.pdn already.
        if (gamePosition.gameRecord.count > 0 && differs(startedAs, gamePosition.gameRecord) &&
            ready(gamesFolder)) {
            std::string error;
            if (!appendWhole(gamesPath(), gameText(), error)) report(error);
        }
    } catch (...) {
    }
    gameStart.given = false;
}

}  // namespace record::keeper
