// Option reading and move notation for the computer player's commands.
#include "cli/engine_options.h"

#include <cstdio>
#include <cstdlib>

#include "cli/position.h"
#include "record/pdn_reader.h"
#include "record/replay.h"
#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/record.h"

namespace cli::enginecli {

using namespace rules;

// Takes out the first match only. A flag given twice leaves its second copy in args, where
// takePosition reports it as unknown.
bool OptionReader::flag(const char* name) {
    for (size_t i = 0; i < args_.size(); ++i) {
        if (args_[i] == name) {
            args_.erase(args_.begin() + long(i));
            return true;
        }
    }
    return false;
}

bool OptionReader::text(const char* name, std::string& value) {
    // The "=" belongs to the prefix, so "--iq=80" matches --iq but "--iqx=80" does not.
    const std::string prefix = std::string(name) + "=";
    for (size_t i = 0; i < args_.size(); ++i) {
        if (args_[i] == name) {
            // The name is the last word. It is removed all the same, and since the result is false
            // as for an absent option, callers must check ok() to tell the two apart.
            if (i + 1 >= args_.size()) {
                fail(std::string(name) + " needs a value");
                args_.erase(args_.begin() + long(i));
                return false;
            }
            // The next word is taken whatever it looks like, so "--moves --perfect" makes
            // "--perfect" the value. It is copied before the erase removes both words.
            value = args_[i + 1];
            args_.erase(args_.begin() + long(i), args_.begin() + long(i) + 2);
            return true;
        }
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        // "--iq=" yields an empty value and true.
        if (args_[i].rfind(prefix, 0) == 0) {
            value = args_[i].substr(prefix.size());
            args_.erase(args_.begin() + long(i));
            return true;
        }
    }
    return false;
}

// value is written only on success, so an absent or refused option leaves the caller's default in
// place.
bool OptionReader::number(const char* name, int32_t low, int32_t high, int32_t& value) {
    std::string t;
    if (!text(name, t)) return false;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // The empty test is needed because strtol reads "" as 0, which would pass when low is 0. "12x"
    // fails because end stops at the x. A number too big for long comes back as its limit, which a
    // range such as 0 to 32767 refuses.
    if (t.empty() || *end != '\0' || v < low || v > high) {
        fail(std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
             std::to_string(high) + ", not '" + t + "'");
        return false;
    }
    value = int32_t(v);
    return true;
}

int usageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "zuvik-engine %s: %s (see zuvik-engine %s --help)\n", command, message.c_str(),
                 command);
    return 2;
}

// Call it after the command's own options have been read, as it treats whatever setUpPosition
// leaves in args as unknown. status is set only when it returns false.
bool takePosition(const char* command, std::vector<std::string>& args, int& status) {
    std::string error;
    if (!setUpPosition(args, error)) {
        status = usageError(command, error);
        return false;
    }
    if (!args.empty()) {
        status = usageError(command, "unknown option '" + args.front() + "'");
        return false;
    }
    return true;
}

namespace {

bool isJump(Square from, Square to) {
    const int d = to - from;
    return d == jumpUpLeft || d == jumpUpRight || d == jumpDownLeft || d == jumpDownRight;
}

}  // namespace

// Only the first entry's origin is written, so each later entry must start where the one before it
// ended. The text is empty when first is above last.
std::string recordedMoveText(int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) {
        // An entry packs the origin in the high byte and the target in the low byte: 0x1A2B is
        // from 26 to 43, board indexes that squareNumber turns into display numbers.
        const Square from = Square(gameRecord.moves[k] >> 8), to = Square(gameRecord.moves[k] & 0xFF);
        if (k == first) text = std::to_string(squareNumber[from]);
        text += isJump(from, to) ? "x" : "-";
        text += std::to_string(squareNumber[to]);
    }
    return text;
}

bool playMoves(const std::string& moves, std::string& error) {
    // PDN movetext: move numbers, comments, variations and a result may stand among the moves.
    const std::vector<record::PdnGame> games = record::readPdn(moves, false);
    // Text without any game, such as no --moves at all, is a success that plays nothing.
    if (games.empty()) return true;
    const record::PdnGame& game = games.front();
    if (games.size() > 1 || !game.tags.empty()) {
        error = "--moves takes the moves of one game, without tags";
        return false;
    }
    // A reading error is reported before the first move is played, so the board is still
    // untouched.
    if (!game.error.empty()) {
        error = "--moves: " + game.error;
        return false;
    }
    for (const record::PdnMove& m : game.moves) {
        std::string why;
        // Moves are played as the loop goes, so when the third is illegal the first two stay on
        // the board.
        if (!record::playMove(m, why)) {
            error = "move " + m.text + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace cli::enginecli
