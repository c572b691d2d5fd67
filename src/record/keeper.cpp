// Keeps every game in PDN files and plays on from a kept or loaded one.
#include "record/keeper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <vector>

#include "record/data_files.h"
#include "record/game_setup.h"
#include "record/games_file.h"
#include "record/live_game.h"
#include "record/pdn_reader.h"
#include "record/pdn_writer.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/game_moves.h"
#include "rules/play_options.h"

namespace record::keeper {

using namespace rules;

std::function<void(const std::string&)> tell;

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
std::string gameId;    // the game's GAME_ID_TAG
int64_t keptAt = -1;   // where its entry in games.pdn was written, or -1
bool resumed = false;  // the game was played on from current.pdn
// A kept game waiting to be played, as it came from current.pdn.
std::string loadedId;
int64_t loadedKeptAt = -1;

const char GAMES_NAME[] = "games.pdn";
// current.pdn: where games.pdn has the game's entry (it may be older than the game).
const char KEPT_AT_TAG[] = "KeptAt";

// Each running copy keeps its game in progress in a file of its own, held by a lock
// beside it: current.pdn, then current-2.pdn and so on.
constexpr int MOST_COPIES = 16;
int slot = 0;
int slotLock = -1;
bool slotTried = false;

std::string slotName(int n) {
    return n == 1 ? "current.pdn" : "current-" + std::to_string(n) + ".pdn";
}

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

std::string gameText(bool forCurrent) {
    Author sides[2];
    PdnGame game = liveGame(gamePosition, authors, sides);
    std::vector<PdnTag> tags = ownTags;
    tags.push_back({GAME_ID_TAG, gameId});
    for (int s = 0; s < 2; ++s) {
        const std::string name = sides[s] == Author::Player     ? "Player"
                                 : sides[s] == Author::Computer ? computerName()
                                                                : defaultNames[s];
        tags.push_back({s == 0 ? "Black" : "White", name});
    }
    tags.insert(tags.end(), game.tags.begin(), game.tags.end());
    if (forCurrent && keptAt >= 0) tags.push_back({KEPT_AT_TAG, std::to_string(keptAt)});
    game.tags = tags;
    return writePdn(game);
}

void report(const std::string& error) {
    std::fprintf(stderr, "zuvik: %s\n", error.c_str());
    if (tell) tell(error);
}

bool tryClaim(const std::string& folder, int n) {
    const std::string lock = folder + "/" + slotName(n) + ".lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    slot = n;
    slotLock = fd;  // held until the process ends
    return true;
}

// A slot no running copy holds: with newest, the one with the newest game in it.
void claimSlot(const std::string& folder, bool newest) {
    if (slotTried) return;
    slotTried = true;
    std::vector<std::pair<long long, int>> games;  // modified, slot
    if (newest) {
        for (int n = 1; n <= MOST_COPIES; ++n) {
            struct stat st;
            if (::lstat((folder + "/" + slotName(n)).c_str(), &st) == 0)
                games.push_back({(long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, n});
        }
        std::sort(games.rbegin(), games.rend());
    }
    for (int n = 1; n <= MOST_COPIES; ++n) games.push_back({0, n});
    bool held = false;
    for (const auto& g : games) {
        if (tryClaim(folder, g.second)) break;
        held = true;
    }
    if (slot == 0) {
        report("every one of the " + std::to_string(MOST_COPIES) +
               " files for a game in progress is held by a running copy: this game is not kept in " + folder);
        return;
    }
    removeLeftovers(folder + "/" + slotName(slot));
    if (slot > 1 && held)
        report("another copy of zuvik is running: this one keeps its game in progress in " + slotName(slot));
}

bool ready(const std::string& folder) {
    std::string error;
    if (folder.empty()) return false;
    if (makeFolders(folder, error)) return true;
    report(error);
    return false;
}

bool differs(const GameRecord& a, const GameRecord& b) {
    if (a.count != b.count) return true;
    for (int16_t k = 1; k <= a.count; ++k)
        if (a.moves[k] != b.moves[k]) return true;
    return false;
}

void saveCurrent() {
    saved = gamePosition.gameRecord;
    if (!ready(stateFolderInUse) || currentPath().empty()) return;
    std::string error;
    if (!writeWhole(currentPath(), gameText(true), error)) report(error);
}

// Writes the game's one entry in games.pdn; current.pdn notes where, first.
bool keep(const std::string& entry, const std::string& id, int64_t& at,
          const std::function<void(int64_t)>& noteKept) {
    if (!ready(gamesFolder)) {
        report("the game is not kept: no folder for " + std::string(GAMES_NAME));
        return false;
    }
    std::string error;
    if (keepEntry(gamesPath(), entry, id, at, noteKept, error)) return true;
    report("the game is not kept: " + error);
    return false;
}

void keepGame() {
    const int64_t before = keptAt;
    int64_t at = keptAt;
    const bool ok = keep(gameText(false), gameId, at, [](int64_t place) {
        keptAt = place;
        saveCurrent();
    });
    keptAt = ok ? at : before;
    if (!ok && differs(saved, gamePosition.gameRecord)) saveCurrent();
}

std::string withoutTag(PdnGame game, const char* name) {
    game.tags.erase(std::remove_if(game.tags.begin(), game.tags.end(),
                                   [name](const PdnTag& t) { return t.name == name; }),
                    game.tags.end());
    return writePdn(game);
}

// The kept game of an earlier run (a kill, a lost terminal) before a new game replaces it:
// into games.pdn, as it would have gone when it was left.
bool keepEarlierGame(std::string& message) {
    if (loadedId.empty() || loaded.moves.empty()) return true;
    int64_t at = loadedKeptAt;
    const PdnGame earlier = loaded;
    const bool ok = keep(withoutTag(earlier, KEPT_AT_TAG), loadedId, at, [&earlier](int64_t place) {
        PdnGame marked = earlier;
        marked.tags.erase(std::remove_if(marked.tags.begin(), marked.tags.end(),
                                         [](const PdnTag& t) { return t.name == KEPT_AT_TAG; }),
                          marked.tags.end());
        marked.tags.push_back({KEPT_AT_TAG, std::to_string(place)});
        std::string error;
        if (!writeWhole(currentPath(), writePdn(marked), error)) report(error);
    });
    if (ok) return true;
    const std::string aside = moveAside(currentPath());
    message = "the game in progress of an earlier run " +
              (aside.empty() ? std::string("stays in ") + currentPath() + " and the next move replaces it"
                             : "is kept as " + aside);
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
        loadedId.clear();
        loadedKeptAt = -1;
        return true;
    }
    message = path + " has no game " + std::to_string(number);
    return false;
}

}  // namespace

namespace {

void tidy() {
    if (!gamesPath().empty()) removeLeftovers(gamesPath());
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
    if (stateFolderInUse.empty()) return "";
    if (!slotTried && ready(stateFolderInUse)) claimSlot(stateFolderInUse, false);
    return slot == 0 ? "" : stateFolderInUse + "/" + slotName(slot);
}

std::string gamesPath() {
    return gamesFolder.empty() ? "" : gamesFolder + "/" + GAMES_NAME;
}

bool resumeKept(std::string& message) {
    if (!stateFolderInUse.empty() && ready(stateFolderInUse)) claimSlot(stateFolderInUse, true);
    const std::string path = currentPath();
    std::string text, error;
    // As a loaded file is, read only up to the most a game may take.
    const size_t most = MAX_GAME_BYTES + 4096;
    if (path.empty() || !readWhole(path, text, error, most)) {
        message = error.empty()
                      ? "no game in progress to resume (" + (path.empty() ? "no folder" : path) + ")"
                      : error;
        struct stat st;
        if (!error.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            size_t(st.st_size) > most) {
            const std::string aside = moveAside(path);
            message += aside.empty() ? "; it stays where it is" : "; it is kept as " + aside;
        }
        return false;
    }
    std::istringstream in(text);
    if (takeGame(path, in, 1, message)) {
        if (const std::string* id = loaded.tag(GAME_ID_TAG)) loadedId = *id;
        if (const std::string* at = loaded.tag(KEPT_AT_TAG)) {
            char* end = nullptr;
            const long long place = std::strtoll(at->c_str(), &end, 10);
            if (end != at->c_str() && *end == 0 && place >= 0) loadedKeptAt = place;
        }
        return true;
    }
    const std::string aside = moveAside(path);
    message += aside.empty() ? "; it stays where it is" : "; it is kept as " + aside;
    return false;
}

bool checkKept(std::string& message) {
    if (!stateFolderInUse.empty() && ready(stateFolderInUse)) claimSlot(stateFolderInUse, false);
    const GameSettings before = settings;
    const bool resumable = resumeKept(message);
    // Only looked at: the title screen keeps its settings and no game waits.
    settings = before;
    gameStart.given = false;
    gameToPlay = false;
    if (resumable) return keepEarlierGame(message);
    return message.find("no game in progress") == 0;
}

bool loadGame(const std::string& path, int number, std::string& message) {
    FileStream file;
    std::string error;
    if (!file.open(path, true, error)) {
        message = error;
        return false;
    }
    std::istream in(&file);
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
    gameId = newGameId();
    keptAt = -1;
    resumed = false;
    if (gameToPlay) {
        gameToPlay = false;
        if (!loadedId.empty()) {
            gameId = loadedId;
            keptAt = loadedKeptAt;
            resumed = true;
        }
        loadedId.clear();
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
        // A loaded game left as it began is no game of ours; a resumed one may still be
        // missing from games.pdn (its run was killed), and is looked for there.
        if (gamePosition.gameRecord.count > 0 && (differs(startedAs, gamePosition.gameRecord) || resumed))
            keepGame();
        else if (differs(saved, gamePosition.gameRecord))
            saveCurrent();
    } catch (...) {
    }
    gameStart.given = false;
}

}  // namespace record::keeper
