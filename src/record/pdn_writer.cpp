// Writing PDN game records.
#include "record/pdn_writer.h"

namespace record {

namespace {

constexpr size_t LINE_WIDTH = 79;

std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        // A tag value stays on its line.
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return out + "\"";
}

// A comment cannot hold its own end, nor a line that would open the next game's tags.
std::string commentBody(const std::string& text) {
    std::string body;
    for (char c : text) body += c == '}' ? ')' : (c == '\n' || c == '\r') ? ' ' : c;
    return body;
}

// A variation as it was read, on one line: its comments cannot start a line of tags.
std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

// The standard NAG of a suffix ("!" $1 ... "?!" $6), or the suffix itself.
std::string asNag(const std::string& suffix) {
    const char* suffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (suffix == suffixes[i]) return "$" + std::to_string(i + 1);
    return suffix;
}

class Wrapper {
public:
    void add(const std::string& word) {
        if (!line_.empty() && line_.size() + 1 + word.size() > LINE_WIDTH) {
            text_ += line_ + "\n";
            line_.clear();
        }
        if (!line_.empty()) line_ += ' ';
        line_ += word;
    }
    std::string finish() { return line_.empty() ? text_ : text_ + line_ + "\n"; }

private:
    std::string text_, line_;
};

}  // namespace

std::string writePdn(const PdnGame& game) {
    std::string out;
    for (const PdnTag& t : game.tags) out += "[" + t.name + " " + quoted(t.value) + "]\n";
    out += "\n";
    const std::string* fen = game.tag("FEN");
    size_t half = fen != nullptr && !fen->empty() && (*fen)[0] == 'W' ? 1 : 0;
    Wrapper movetext;
    if (!game.comment.empty()) movetext.add("{" + commentBody(game.comment) + "}");
    for (const PdnMove& m : game.moves) {
        // A suffix goes on the move; when the move has one already (a program's mark),
        // the file's is written as its NAG.
        std::string word = m.text, nags;
        std::string::size_type at = 0;
        while (at < m.nags.size()) {
            std::string::size_type end = m.nags.find(' ', at);
            if (end == std::string::npos) end = m.nags.size();
            const std::string nag = m.nags.substr(at, end - at);
            const bool suffix = nag[0] == '!' || nag[0] == '?';
            const bool marked = !word.empty() && (word.back() == '!' || word.back() == '?');
            if (suffix && nags.empty() && !marked)
                word += nag;
            else
                nags += (nags.empty() ? "" : " ") + (suffix ? asNag(nag) : nag);
            at = end + 1;
        }
        // A move number stays on the line of its move.
        if (half % 2 == 0)
            movetext.add(std::to_string(half / 2 + 1) + ". " + word);
        else if (&m == &game.moves.front())
            movetext.add(std::to_string(half / 2 + 1) + "... " + word);
        else
            movetext.add(word);
        if (!nags.empty()) movetext.add(nags);
        // A comment is one word to the wrapper, so it is kept whole.
        if (!m.comment.empty()) movetext.add("{" + commentBody(m.comment) + "}");
        if (!m.addedComment.empty()) movetext.add("{" + commentBody(m.addedComment) + "}");
        for (const std::string& v : m.variations) movetext.add(oneLine(v));
        ++half;
    }
    movetext.add(game.result.empty() ? "*" : game.result);
    return out + movetext.finish() + "\n";
}

}  // namespace record
