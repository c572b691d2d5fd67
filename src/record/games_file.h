// games.pdn: one entry for each game, written in place under a lock, so that copies of the
// program running at once never lose one another's games and no append rewrites the file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace record {

// The tag that tells one game from another, in both files.
extern const char GAME_ID_TAG[];

// A new game's identity: the time, the process and a random part.
std::string newGameId();

// Writes text (a whole PDN game, its GAME_ID_TAG id) as the game's one entry in the file at
// path. at: where its entry was written before (-1: nowhere); an entry still found there
// with the same id is replaced, else the text goes at the end. On success at is where the
// entry now starts. beforeWrite runs under the lock with that place, before any byte of
// the file changes: what it records then stays true whatever stops the write.
// A link in place of the file is followed when it leads to a regular file of the user's;
// anything else there keeps nothing, and error says why.
bool keepEntry(const std::string& path, const std::string& text, const std::string& id, int64_t& at,
               const std::function<void(int64_t)>& beforeWrite, std::string& error);

}  // namespace record
