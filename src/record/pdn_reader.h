// Reading PDN game records: tags, movetext with move numbers, comments, variations, NAGs
// and results, several games in one file. Game by game, so a huge file needs no more
// memory than its largest game.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <unordered_set>
#include <vector>

namespace record {

struct PdnTag {
    std::string name, value;
};

// One move as written: the squares it passes ("15x22x29" is 15, 22, 29).
struct PdnMove {
    std::vector<int> squares;
    std::string text;      // as it stood in the file
    bool capture = false;  // written with 'x': a capture
    std::string comment;   // the comments that follow it, if any (several joined by a space)
    // Its annotations as written: suffixes and NAGs ("!?", "$1"), space separated, and the
    // variations after it, each whole with its parentheses.
    std::string nags;
    std::vector<std::string> variations;
    std::string addedComment;  // a program's own, written after the file's comment
    int line = 0, column = 0;
};

struct PdnGame {
    int number = 0;  // 1-based in its file
    int line = 0;    // where it starts
    std::vector<PdnTag> tags;
    std::string comment;  // a comment before the first move
    std::vector<PdnMove> moves;
    std::string result;  // "1-0", "0-1", "1/2-1/2", "*"; empty when the movetext gives none
    std::string error;   // empty when the game was read; else "line L, column C: what is wrong"

    const std::string* tag(const std::string& name) const;
};

// Limits that keep a broken or hostile file from taking the memory.
constexpr size_t MAX_GAME_BYTES = 4u << 20;
constexpr size_t MAX_MOVES_PER_GAME = 5000;
// How far past a game that cannot be read the reader looks for the next one.
constexpr size_t MAX_SKIPPED_BYTES = 16u << 20;

class PdnReader {
public:
    // A file's last game must end with its result, or the file was cut short; movetext
    // given on its own (wholeGames false) need not.
    explicit PdnReader(std::istream& in, bool wholeGames = true) : in_(in), wholeGames_(wholeGames) {}
    // The next game; false at the end of the input. A game that cannot be read comes back
    // with its error set, and reading goes on with the game after it.
    bool next(PdnGame& game);
    // The bytes read so far (a game ends at its result).
    uint64_t position() const { return position_; }

private:
    int get();
    int peek();
    void fail(PdnGame& game, const std::string& what);
    void skipToNextGame(PdnGame& game);
    bool readTag(PdnGame& game);
    bool readWord(PdnGame& game, bool& ended);
    bool skipComment(PdnGame& game, std::string* text);
    bool skipVariation(PdnGame& game, std::string* text);
    bool atNextTags() const;

    std::istream& in_;
    const bool wholeGames_;
    int line_ = 0, column_ = 0;  // saturate: the reader stops at the last line it can count
    int lastChar_ = '\n';
    int games_ = 0;
    size_t gameBytes_ = 0;
    uint64_t position_ = 0;
    bool stopped_ = false;  // the rest of the input is not read
    std::unordered_set<std::string> tagNames_;
    int tokenLine_ = 0, tokenColumn_ = 0;
};

// Every game of a text (tests, --moves).
std::vector<PdnGame> readPdn(const std::string& text, bool wholeGames = true);

}  // namespace record
