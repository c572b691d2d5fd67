// Reading PDN game records, game by game.
#include "record/pdn_reader.h"

#include <climits>
#include <cstdio>
#include <sstream>

namespace record {

// Turns a stream of PDN text into PdnGame records, one for each call of next(). next() looks at
// the coming byte and hands a tag, word, comment or variation to its own method, and these take
// their bytes through get(), which keeps the line, column and byte counts. A method that meets bad
// input calls fail(), which stores the message and moves the stream to a place where another game
// can start, so its callers only return. Tag lookup gives a pointer into the game's own tags, or
// null when the name is absent.
const std::string* PdnGame::tag(const std::string& name) const {
    for (const PdnTag& t : tags)
        if (t.name == name) return &t.value;
    return nullptr;
}

namespace {

// The character tests take an int so that EOF, a negative value, can go straight in. It matches
// none of them, which ends the loops that read while a test holds.
bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
// The '/' is here for the result 1/2-1/2 and the '.' for move numbers, as readWord takes all of
// these as one word. '*' is not included, so next() handles that result itself.
bool isMoveChar(int c) {
    return isDigit(c) || c == '-' || c == 'x' || c == 'X' || c == ':' || c == '.' || c == '/';
}
bool isNameChar(int c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::string shown(int c) {
    if (c >= 0x20 && c < 0x7F) return std::string("'") + char(c) + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", unsigned(c));
    return hex;
}

// The two limits act differently: a tag value past its limit fails the game, while a comment past
// 64 KiB is read to its end and only the text beyond the limit is dropped.
constexpr size_t MAX_TAG_VALUE = 4096;
constexpr size_t MAX_COMMENT = 64u << 10;

// A move in numbers: "11-15", "15x22x29"; ':' may stand for either separator.
bool parseMove(const std::string& word, PdnMove& move) {
    move.squares.clear();
    std::string digits;
    bool step = false, jump = false;
    // The loop runs one step past the end with a made-up '-', so that the last number is stored by
    // the same code as the others. The break below leaves before that '-' counts as a step.
    for (size_t i = 0; i <= word.size(); ++i) {
        const char c = i < word.size() ? word[i] : '-';
        if (isDigit(c)) {
            digits += c;
            continue;
        }
        // Refuses a missing number, as in "11--15" or "-15". The limit of three digits also keeps
        // std::stoi from overflowing. Whether the square exists on a board is not checked here.
        if (digits.empty() || digits.size() > 3) return false;
        move.squares.push_back(std::stoi(digits));
        digits.clear();
        if (i == word.size()) break;
        if (c == 'x' || c == 'X')
            jump = true;
        else if (c == '-')
            step = true;
        else if (c != ':')
            return false;
    }
    // More than two squares is always a capture; whether one with ':' is, the position says.
    move.capture = jump;
    // "11-15" passes as a step and "15x22x29" as a capture of three squares. "11-15x22" mixes both
    // separators and "11-15-18" is a step of more than two squares, so both are refused.
    // "15:22:29" passes with capture left false.
    return move.squares.size() >= 2 && !(step && jump) && !(step && move.squares.size() > 2);
}

}  // namespace

int PdnReader::get() {
    const int c = in_.get();
    if (c == EOF) return EOF;
    ++gameBytes_;
    ++position_;
    if (lastChar_ == '\n') {
        // At INT_MAX the counters stay put instead of overflowing, and stopped_ makes next()
        // report the game and then end.
        if (line_ == INT_MAX) stopped_ = true;
        line_ = line_ < INT_MAX ? line_ + 1 : INT_MAX;
        column_ = 0;
    }
    if (column_ == INT_MAX) stopped_ = true;
    column_ = column_ < INT_MAX ? column_ + 1 : INT_MAX;
    lastChar_ = c;
    return c;
}

int PdnReader::peek() {
    return in_.peek();
}

// The message gives the start of the current token, not the byte where reading failed, so an
// unclosed comment is reported where it opens. The first error of a game stands. Afterwards the
// stream has moved on, so a caller must leave this game at once.
void PdnReader::fail(PdnGame& game, const std::string& what) {
    if (game.error.empty())
        game.error =
            "line " + std::to_string(tokenLine_) + ", column " + std::to_string(tokenColumn_) + ": " + what;
    skipToNextGame(game);
}

// On to the next line that opens a block of tags, past the rest of this game's tags.
void PdnReader::skipToNextGame(PdnGame& game) {
    bool lineIsTag = false;
    int c;
    // The rest of the current line; whether it opened with a tag decides where a game starts.
    bool atLineStart = lastChar_ == '\n';
    for (size_t skipped = 0;; ++skipped) {
        c = peek();
        if (c == EOF) return;
        // The count covers only bytes skipped by this call. After this many the reader gives up
        // for good: the current game still comes back with its error, and the following call of
        // next() returns false.
        if (skipped == MAX_SKIPPED_BYTES) {
            // Endless or binary input: no game to find in it.
            game.error += "; no game starts in the 16 MiB after it, so the rest is not read";
            stopped_ = true;
            return;
        }
        if (atLineStart) {
            if (c == '[' && !lineIsTag) return;
            lineIsTag = c == '[';
            atLineStart = false;
        }
        get();
        if (c == '\n') atLineStart = true;
    }
}

bool PdnReader::readTag(PdnGame& game) {
    get();  // '['
    while (isSpace(peek())) get();
    std::string name;
    while (isNameChar(peek()) && name.size() < 64) name += char(get());
    if (name.empty()) {
        fail(game, "a tag needs a name, as in [Event \"...\"]");
        return false;
    }
    while (peek() == ' ' || peek() == '\t') get();
    if (peek() != '"') {
        fail(game, "the tag [" + name + "] needs a value in double quotes");
        return false;
    }
    get();
    std::string value;
    for (;;) {
        int c = get();
        if (c == EOF || c == '\n') {
            fail(game, "the value of the tag [" + name + "] does not end on its line");
            return false;
        }
        if (c == '"') break;
        // A backslash makes the next byte plain text, so \" puts a quote into the value instead of
        // ending it. At the end of input the loop goes round once more and the check above reports
        // the open value.
        if (c == '\\') {
            c = get();
            if (c == EOF) continue;
        }
        // Only control bytes are refused. Bytes from 0x80 up pass, so tag values can hold UTF-8
        // text.
        if (c < 0x20 && c != '\t') {
            fail(game, "binary data (" + shown(c) + ") in the tag [" + name + "]");
            return false;
        }
        if (value.size() >= MAX_TAG_VALUE) {
            fail(game, "the value of the tag [" + name + "] is longer than 4096 bytes");
            return false;
        }
        value += char(c);
    }
    while (peek() == ' ' || peek() == '\t') get();
    if (peek() != ']') {
        fail(game, "the tag [" + name + "] does not end with ']'");
        return false;
    }
    get();
    // insert reports false when the name is already there. The set is cleared for each game, and
    // names are compared exactly, with case.
    if (!tagNames_.insert(name).second) {
        fail(game, "the tag [" + name + "] is given twice");
        return false;
    }
    game.tags.push_back({name, value});
    return true;
}

// A line that opens with '[' inside a comment or a variation is taken for the next game's
// tags: an unclosed one then costs only its own game.
bool PdnReader::atNextTags() const {
    return lastChar_ == '\n' && in_.peek() == '[';
}

bool PdnReader::skipComment(PdnGame& game, std::string* text) {
    get();  // '{'
    std::string body;
    for (;;) {
        if (atNextTags()) {
            fail(game, "a comment opened here never ends");
            return false;
        }
        const int c = get();
        if (c == EOF) {
            fail(game, "a comment opened here never ends");
            return false;
        }
        if (c == '}') break;
        if (c == 0 || (c < 0x20 && !isSpace(c))) {
            fail(game, "binary data (" + shown(c) + ") in a comment");
            return false;
        }
        if (body.size() < MAX_COMMENT) body += char(c);
    }
    if (text != nullptr) *text = body;
    return true;
}

// A variation, nested ones and comments in it included; its moves are not ours, but its
// text is kept as it stood.
bool PdnReader::skipVariation(PdnGame& game, std::string* text) {
    get();  // '('
    std::string body = "(";
    int depth = 1;
    while (depth > 0) {
        const int c = peek();
        if (c == EOF || atNextTags()) {
            fail(game, "a variation opened here never ends");
            return false;
        }
        // A comment is read as a whole by skipComment, so a parenthesis inside it does not change
        // the depth. If it fails, the error is already set and the stream already moved on.
        if (c == '{') {
            std::string comment;
            if (!skipComment(game, &comment)) return false;
            body += "{" + comment + "}";
            continue;
        }
        get();
        body += char(c);
        // For "(12-16 (8-11) 3-8)" the depth goes 1, 2, 1, 0, and the loop ends just after the
        // last parenthesis.
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == 0 || (c < 0x20 && !isSpace(c))) {
            fail(game, "binary data (" + shown(c) + ") in a variation");
            return false;
        }
    }
    if (text != nullptr) *text = body;
    return true;
}

// A move number, a move or a result. ended: a result closed the game.
bool PdnReader::readWord(PdnGame& game, bool& ended) {
    std::string word;
    while (isMoveChar(peek()) && word.size() < 64) word += char(get());
    // Results must be tested before moves, because "1-0" would also parse as a move from 1 to 0.
    for (const char* result : {"1-0", "0-1", "1/2-1/2", "*"}) {
        if (word == result) {
            game.result = word;
            ended = true;
            return true;
        }
    }
    // A move number, perhaps with the move written straight after it ("12.11-15").
    const size_t dot = word.find_last_of('.');
    if (dot != std::string::npos) {
        const std::string number = word.substr(0, word.find('.'));
        bool ok = !number.empty() && number.size() <= 5;
        // Before the last dot only digits and dots may stand, so "12." and "12..." are both move
        // numbers. The number is not compared with the count of moves read.
        for (size_t i = 0; i < dot; ++i)
            if (!isDigit(word[i]) && word[i] != '.') ok = false;
        if (!ok) {
            fail(game, "'" + word + "' is not a move number, a move or a result");
            return false;
        }
        // In "12.11-15" the last dot is at index 2, so three bytes go and "11-15" is left. The
        // token column moves by the same three, so that errors and the stored move point at the
        // move itself.
        word.erase(0, dot + 1);
        if (word.empty()) return true;
        tokenColumn_ += int(dot + 1);
    }
    PdnMove move;
    if (!parseMove(word, move)) {
        fail(game, "'" + word + "' is not a move like 11-15 or 15x22x29");
        return false;
    }
    if (game.moves.size() >= MAX_MOVES_PER_GAME) {
        fail(game, "more than " + std::to_string(MAX_MOVES_PER_GAME) + " moves in one game");
        return false;
    }
    move.text = word;
    move.line = tokenLine_;
    move.column = tokenColumn_;
    game.moves.push_back(move);
    return true;
}

bool PdnReader::next(PdnGame& game) {
    game = PdnGame{};
    gameBytes_ = 0;
    tagNames_.clear();
    if (stopped_) return false;
    if (position_ == 0 && peek() == 0xEF) {
        // A byte-order mark opening the file is no part of it.
        get();
        if (peek() == 0xBB) get();
        if (peek() == 0xBF) get();
        if (position_ == 3) {
            line_ = column_ = 0;
            lastChar_ = '\n';
        } else {
            game.number = ++games_;
            game.line = tokenLine_ = tokenColumn_ = 1;
            fail(game, "binary data (byte 0xEF)");
            return true;
        }
    }
    bool inMovetext = false;
    for (;;) {
        while (isSpace(peek()) && gameBytes_ <= MAX_GAME_BYTES) get();
        if (stopped_) {
            if (game.error.empty())
                game.error = "line " + std::to_string(line_) + ": the file is longer than the reader counts";
            return true;
        }
        const int c = peek();
        if (c == EOF) {
            // With no tag and no movetext there was only blank space left, so this is the normal
            // end of the input and not a game.
            if (!inMovetext && game.tags.empty()) return false;
            if (wholeGames_ && game.error.empty()) {
                tokenLine_ = lastChar_ == '\n' ? line_ + 1 : line_;
                tokenColumn_ = lastChar_ == '\n' ? 1 : column_ + 1;
                fail(game, "the file ends before the game's result (1-0, 0-1, 1/2-1/2 or *): cut short?");
            }
            break;
        }
        // The number is given at the first token, after blanks are skipped, so trailing blank
        // lines do not use one up.
        if (game.number == 0) {
            game.number = ++games_;
            game.line = lastChar_ == '\n' ? line_ + 1 : line_;
        }
        tokenLine_ = lastChar_ == '\n' ? line_ + 1 : line_;
        tokenColumn_ = lastChar_ == '\n' ? 1 : column_ + 1;
        if (gameBytes_ > MAX_GAME_BYTES) {
            fail(game, "the game is longer than 4 MiB");
            return true;
        }
        if (c == '[') {
            // The '[' stays unread, so the next call starts with this tag. The game comes back
            // with an empty result.
            if (inMovetext) break;  // the next game's tags: this one ended without a result
            if (!readTag(game)) return true;
            continue;
        }
        inMovetext = true;
        bool ended = false;
        // Comments, annotations and variations belong to the move before them (those before
        // the first move: a comment is the game's, the others are dropped).
        PdnMove* last = game.moves.empty() ? nullptr : &game.moves.back();
        if (c == '{') {
            std::string text;
            if (!skipComment(game, &text)) return true;
            // last points into game.moves, which readWord may reallocate when it adds a move. It
            // is valid only for this pass of the loop and is fetched again in the next.
            std::string& comment = last != nullptr ? last->comment : game.comment;
            if (!comment.empty()) comment += ' ';
            comment += text;
        } else if (c == ';') {
            while (peek() != EOF && peek() != '\n') get();
        } else if (c == '(') {
            std::string text;
            if (!skipVariation(game, &text)) return true;
            if (last != nullptr) last->variations.push_back(text);
        } else if (c == '$') {
            std::string nag(1, char(get()));
            while (isDigit(peek())) {
                const char digit = char(get());
                // All digits are consumed, but storing stops at five characters with the '$'. That
                // length marks the NAG as too long: "$123" is kept, "$1234" is dropped.
                if (nag.size() <= 4) nag += digit;
            }
            // NAGs run from $0 to $255; anything longer is no annotation to keep.
            if (last != nullptr && nag.size() <= 4) last->nags += (last->nags.empty() ? "" : " ") + nag;
        } else if (c == '!' || c == '?') {
            get();
            // "!?" is one suffix; a suffix after a NAG is a word of its own.
            if (last != nullptr) {
                const bool joins =
                    !last->nags.empty() && (last->nags.back() == '!' || last->nags.back() == '?');
                last->nags += (last->nags.empty() || joins ? "" : " ") + std::string(1, char(c));
            }
        } else if (isMoveChar(c) || c == '*') {
            if (c == '*') {
                get();
                game.result = "*";
                ended = true;
            } else if (!readWord(game, ended)) {
                return true;
            }
        } else {
            get();
            if (c == 0 || c < 0x20 || c >= 0x7F)
                fail(game, "binary data (" + shown(c) + ")");
            else
                fail(game, shown(c) + " is not a move, a move number or a result");
            return true;
        }
        // Stops right after the result, so position() is then the offset where this game ends.
        if (ended) break;
    }
    return true;
}

// Games that could not be read are in the list too, so a caller must look at the error of each
// one.
std::vector<PdnGame> readPdn(const std::string& text, bool wholeGames) {
    std::istringstream in(text);
    PdnReader reader(in, wholeGames);
    std::vector<PdnGame> games;
    PdnGame game;
    while (reader.next(game)) games.push_back(game);
    return games;
}

}  // namespace record
