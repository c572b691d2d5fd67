// zuvik-engine solve: a position's value with perfect play, by the search or by the
// retrograde tables of its board, and the check that the two agree.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "solve/compact_search.h"
#include "solve/geometry.h"
#include "solve/graph_search.h"
#include "solve/moves.h"
#include "solve/proof_search.h"
#include "solve/solver.h"
#include "solve/table.h"
#include "solve/table_file.h"

namespace cli {
namespace {

using namespace solve;

// Parses the options, takes the position, turns it into the solver's geometry and position, and
// sends both down one path: move counting, the cross-check, the full table, the proof search or
// the walk over reachable positions. One Budget built from the limits is passed by reference to
// every solving stage, and a stage that gives up leaves its reason in a string that stopped()
// prints. The walk can hand over to the proof search, passing on the endgame tables it has built.
// The paths that find a value print it with a best move and a line of play, then what it cost.
const char COMMAND[] = "solve";
// The proof search's tables in the check: the positions checked are small.
constexpr uint64_t PROOF_CHECK_BYTES = uint64_t(256) << 20;

double peakMegabytes() {
    // ru_maxrss is the process's peak in kilobytes on Linux, so one division gives megabytes.
    // Being a peak, it does not fall when memory is freed: after the walk hands over to the proof
    // search, the walk's memory still shows.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Works for any source of values: the same valueOf chooses the best move and every step of the
// line, so the three printed results come from one set of values. lineMoves limits the length of
// the line.
void printLine(const Geometry& g, const Pos& root, int lineMoves, Value value,
               const std::function<Value(const Pos&)>& valueOf) {
    std::printf("value %s\n", valueText(value).c_str());
    const Choice best = bestMove(g, root, valueOf);
    std::printf("best %s\n", best.text.empty() ? "none" : best.text.c_str());
    const BestLine line = bestLine(g, root, lineMoves, valueOf);
    std::string text;
    for (const std::string& m : line.moves) text += (text.empty() ? "" : " ") + m;
    // A line with neither ending was cut off by lineMoves. When the root itself is already decided
    // there are no moves, and the text is "(game over)" without the leading space.
    if (line.over) text += text.empty() ? "(game over)" : " (game over)";
    if (line.repeats) text += " (repeats)";
    std::printf("line %s\n", text.empty() ? "none" : text.c_str());
}

void printCost(uint64_t positions, const Budget& budget) {
    std::printf("positions %" PRIu64 "\ntime %.2f s\nmemory %.0f MB\n", positions, budget.seconds(),
                peakMegabytes());
}

// Running into a limit is reported on stdout as a result, with the cost so far, while failed()
// writes to stderr. Both return 1, so a caller can return their value directly as the exit status.
int stopped(const std::string& reached, const Budget& budget) {
    std::printf("stopped: %s\n", reached.c_str());
    std::printf("time %.2f s\nmemory %.0f MB\n", budget.seconds(), peakMegabytes());
    return 1;
}

int failed(const std::string& message) {
    std::fprintf(stderr, "zuvik-engine solve: %s\n", message.c_str());
    return 1;
}

// The board's whole table: read back from dir when it holds one, else solved (and written
// there when a dir is given).
bool fullTable(Tables& tables, const std::string& dir, Budget& budget, std::string& reached, int& status,
               Tables::Method method = Tables::BACKWARDS) {
    if (!dir.empty()) {
        const std::string path = dir + "/" + tableFileName(tables);
        struct stat st {};
        // A file that exists but cannot be read ends the run. It is neither solved again nor
        // overwritten.
        if (stat(path.c_str(), &st) == 0) {
            std::string error;
            if (!readTables(tables, path, error)) {
                status = failed(error);
                return false;
            }
            std::printf("table %s read\n", path.c_str());
            return true;
        }
    }
    // From here the table has to be solved, either because no directory was given or because it
    // holds no file of this name. On false, status already holds the exit code and the message is
    // printed.
    if (!tables.build(budget, reached, method)) {
        status = stopped(reached, budget);
        return false;
    }
    if (!dir.empty()) {
        const std::string path = dir + "/" + tableFileName(tables);
        std::string error;
        // A failed write counts as failure although the table in memory is complete, so the caller
        // gives no value from it.
        if (!writeTables(tables, path, error)) {
            status = failed(error);
            return false;
        }
        std::printf("table %s written\n", path.c_str());
    }
    return true;
}

// A planted fault for the check to find: in one material, every win becomes a loss.
void plantFault(Tables& tables, const char* where = "") {
    const auto& materials = tables.materials();
    // Starts at the middle of the list and changes only the first material found to hold a win. If
    // no material from there on has one, nothing is changed and nothing is printed.
    for (size_t c = materials.size() / 2; c < materials.size(); ++c) {
        uint64_t changed = 0;
        Value* v = tables.values().data() + tables.blockStart(int(c));
        for (uint64_t i = 0; i < tables.blockSize(int(c)); ++i)
            if (isWin(v[i])) {
                // The ply count is kept and only the sign of the result turns: a win in 5 plies
                // becomes a loss in 5.
                v[i] = lossIn(plyOf(v[i]));
                ++changed;
            }
        if (changed != 0) {
            const Material& m = materials[c];
            std::printf("planted%s: material %d+%dK v %d+%dK, %" PRIu64 " wins made losses\n", where,
                        m.blackMen, m.blackKings, m.whiteMen, m.whiteKings, changed);
            return;
        }
    }
}

// Compares the full table with up to four searches on the same positions. The order matters: the
// table is solved first because the random positions are drawn from it, and every search is
// finished before the comparison reads any value. Returns 0 only when no position differs; any
// stage that stops ends the check with 1.
int runCheck(const Geometry& g, const Pos& root, int count, bool fault, bool leafFault, uint64_t seed,
             const std::string& dir, int endgame, Budget& budget) {
    Tables tables(g, g.menPerSide, 2 * g.menPerSide);
    std::string reached;
    int status = 0;
    // Solved by passes over every position: nothing of the search's settling in it.
    if (!fullTable(tables, dir, budget, reached, status, Tables::PASSES)) return status;
    // Planted after fullTable has returned, so a table file written there holds the values from
    // before the change.
    if (fault) plantFault(tables);
    // The set-up, then positions spread evenly over the materials, each at random within its own.
    std::vector<Pos> roots;
    // A root with more pieces than the table holds has no value to compare with, so it is left out
    // and one more random position takes its place.
    if (tables.covers(materialOf(root))) roots.push_back(root);
    std::mt19937_64 random(seed);
    const int materials = int(tables.materials().size());
    // i moves on only when a position is taken, so an index that is no position is drawn again
    // within the same material. With 3 materials the positions come from 0, 1, 2, 0 and so on. The
    // cap on tries ends the loop if valid positions are too rare; at the largest --check,
    // 10000000, it is 1000000100, which still fits an int.
    for (int i = 0, tries = 0; int(roots.size()) < count + 1 && tries < 100 * (count + 1); ++tries) {
        const int c = i % materials;
        // The same seed gives the same sequence of draws. Nothing keeps a position from being
        // drawn twice.
        const uint64_t index = random() % tables.blockSize(c);
        if (tables.values()[tables.blockStart(c) + index] == NOT_A_POSITION) continue;
        roots.push_back(tables.positionAt(c, index));
        ++i;
    }
    // Both searches, with no tables at all; then the compact one again with endgame tables
    // settled backwards (fewer pieces than the positions checked, mostly).
    GraphSearch search(g, nullptr, budget);
    for (const Pos& p : roots) search.addRoot(p);
    if (!search.solve(reached)) return stopped(reached, budget);
    CompactSearch compact(g, nullptr, budget);
    for (const Pos& p : roots) compact.addRoot(p);
    // Where the compact search is not usable it is skipped, not treated as a failure; the graph
    // search then checks the table alone.
    if (compact.usable() && !compact.solve(reached)) return stopped("compact search: " + reached, budget);
    // At least one piece fewer than the full table, so that the search still has work above its
    // leaves. With 3 men a side, --endgame 10 becomes 5 pieces, of which at most 3 may be on one
    // side. When none are wanted, the object is made for 1 piece but never built, and the searches
    // get null instead.
    const int endgamePieces = std::min(endgame, 2 * g.menPerSide - 1);
    Tables endgames(g, std::min(g.menPerSide, std::max(1, endgamePieces)), std::max(1, endgamePieces));
    if (endgamePieces > 0 && !endgames.build(budget, reached))
        return stopped("endgame tables: " + reached, budget);
    // Must come after the tables are built and before the searches that take them as leaves, or
    // those searches would never see the changed values.
    if (leafFault && endgamePieces > 0) {
        plantFault(endgames, " in the endgame tables");
    }
    CompactSearch withTables(g, endgamePieces > 0 ? &endgames : nullptr, budget);
    for (const Pos& p : roots) withTables.addRoot(p);
    if (compact.usable() && !withTables.solve(reached))
        return stopped("compact search with endgames: " + reached, budget);
    // The proof search with the same endgame tables, each position on its own (what one
    // proved stays in its tables for the next): the value, then a win's or loss's plies.
    std::vector<Value> proved;
    if (compact.usable()) {
        ProofSearch proof(g, endgamePieces > 0 ? &endgames : nullptr, budget, PROOF_CHECK_BYTES);
        for (const Pos& p : roots) {
            // The outcome is for the side to move and says only who wins. The plies have to be
            // counted in a second step.
            const Outcome o = proof.solve(p, 1);
            if (o == Outcome::UNKNOWN) return stopped("proof search: " + proof.reached(), budget);
            if (o == Outcome::DRAW) {
                proved.push_back(DRAW);
                continue;
            }
            // winPlies is told whether White is the winner. With White to move, WIN passes true
            // and LOSS passes false; with Black to move it is the other way round.
            const int plies = proof.winPlies(p, o == Outcome::WIN ? p.whiteToMove() : !p.whiteToMove());
            if (plies < 0) return stopped("proof search: " + proof.reached(), budget);
            proved.push_back(o == Outcome::WIN ? winIn(plies) : lossIn(plies));
        }
    }
    int disagree = 0, bySearch[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < roots.size(); ++i) {
        const Pos& p = roots[i];
        const Value a = tables.lookup(p);
        // A search that did not run is given the table's own value, so it can never count as a
        // difference. The summary then says 1 search instead of 4.
        const Value b[4] = {search.valueOf(p), compact.usable() ? compact.valueOf(p) : a,
                            compact.usable() ? withTables.valueOf(p) : a, proved.empty() ? a : proved[i]};
        const char* names[4] = {"graph search", "compact search", "compact search with endgames",
                                "proof search with endgames"};
        bool differs = false;
        for (int s = 0; s < 4; ++s) {
            if (a == b[s]) continue;
            ++bySearch[s];
            // disagree counts positions and bySearch counts searches: a position where two
            // searches differ from the table adds 1 to the first and 1 to each of two counters in
            // the second.
            if (!differs) ++disagree;
            differs = true;
            // Details are printed for the first five differing positions only, one line per
            // differing search, so at most 20 lines.
            if (disagree <= 5) {
                const Material m = materialOf(p);
                std::printf("disagree: material %d+%dK v %d+%dK: table %s, %s %s\n", m.blackMen, m.blackKings,
                            m.whiteMen, m.whiteKings, valueText(a).c_str(), names[s],
                            valueText(b[s]).c_str());
            }
        }
    }
    const size_t agreeing = roots.size() - size_t(disagree);
    std::printf(
        "checked %zu positions (the set-up and %zu at random) by %d searches: %zu agree, %d disagree\n",
        roots.size(), roots.size() - (tables.covers(materialOf(root)) ? 1 : 0), compact.usable() ? 4 : 1,
        agreeing, disagree);
    if (compact.usable())
        std::printf(
            "disagree by search: graph %d, compact %d, compact with endgames %d, proof with endgames %d\n",
            bySearch[0], bySearch[1], bySearch[2], bySearch[3]);
    // Counts the table's entries and the graph search's positions; those of the compact and proof
    // searches are not added.
    printCost(tables.size() + search.positions(), budget);
    return disagree == 0 ? 0 : 1;
}

// The same outcome seen from the other side. A draw or UNKNOWN reads the same from both sides and
// is returned as it is.
Outcome flipped(Outcome o) {
    return o == Outcome::WIN ? Outcome::LOSS : o == Outcome::LOSS ? Outcome::WIN : o;
}

// Whether the proof search can take the position: its table keys are the position in one word.
bool proofSearchTakes(const Geometry& g, const Pos& root) {
    // Both are needed: the board's code has to fit, and so does this particular root.
    return PosCode(g).fits() && PosCode(g).fits(root);
}

// The value by the proof search: win, loss or draw without the number of moves.
// built: endgame tables already made (by the walk that stopped), or null.
int runProof(const Geometry& g, const Pos& root, int endgame, int lineMoves, Budget& budget,
             std::unique_ptr<Tables> built = nullptr) {
    // Takes over the tables handed in, if any; they are then used as they are, whatever endgame
    // says. With none handed in and endgame 0, the pointer stays null and the search runs without
    // tables.
    std::unique_ptr<Tables> endgames = std::move(built);
    std::string reached;
    if (endgame > 0 && !endgames) {
        endgames = std::make_unique<Tables>(g, std::min(g.menPerSide, endgame), endgame);
        if (!endgames->build(budget, reached)) return stopped("endgame tables: " + reached, budget);
    }
    if (!proofSearchTakes(g, root)) return stopped("the board's positions do not pack in one word", budget);
    // The transposition tables take what the endgames leave, less room for the lines searched.
    const uint64_t limit = budget.limits().maxBytes, spare = uint64_t(256) << 20;
    // With the default 4096 MB and, say, 100 MB of endgame tables, 356 MB are set aside and the
    // proof search gets 3740 MB. At least 16 MB must be left over, so even without endgame tables
    // the limit has to be above 272 MB.
    const uint64_t used = (endgames ? endgames->bytes() : 0) + spare;
    if (limit <= used + (uint64_t(16) << 20))
        return stopped("the memory limit leaves no room for the proof search", budget);
    ProofSearch proof(g, endgames.get(), budget, limit - used);
    const double start = budget.seconds();
    // The proof search gets two threads at most, however many are allowed.
    const int threads = budget.limits().threads > 1 ? 2 : 1;
    const Outcome value = proof.solve(root, threads);
    const double searched = budget.seconds() - start;
    if (value == Outcome::UNKNOWN)
        return stopped(
            "proof search: " + proof.reached() + " after " + std::to_string(proof.nodes()) + " nodes",
            budget);
    // The number of moves: the winner's quickest win, by the search with a horizon.
    const bool won = value == Outcome::WIN || value == Outcome::LOSS;
    // True when White wins. For a draw it has no meaning, but nothing reads it then, since plies
    // stays -1.
    const bool winner = value == Outcome::WIN ? root.whiteToMove() : !root.whiteToMove();
    const int plies = won ? proof.winPlies(root, winner) : -1;
    const double counted = budget.seconds() - start - searched;
    // Three cases: a win or loss with its count, a win or loss whose count could not be finished,
    // and a draw. The middle one still stands as a proved result, so the command goes on and
    // returns 0.
    if (plies >= 0) {
        std::printf("value %s\n", valueText(value == Outcome::WIN ? winIn(plies) : lossIn(plies)).c_str());
    } else if (won) {
        std::printf("value %s (the number of moves not determined: %s)\n", outcomeText(value).c_str(),
                    proof.reached().c_str());
    } else {
        std::printf("value draw\n");
    }
    Pos after;
    // With a count, the move must keep to the quickest win within that many plies; without one, it
    // only has to keep the proved outcome.
    const std::string best =
        plies >= 0 ? proof.bestMoveWithin(root, winner, plies, after) : proof.bestMove(root, value, after);
    std::printf("best %s%s\n", best.empty() ? "none" : best.c_str(),
                value == Outcome::LOSS && plies < 0 && !best.empty() ? " (every move loses)" : "");
    // The line: with the number of moves, the quickest win against the slowest loss; without
    // it, proved wins and kept draws, the losing side playing its first move.
    std::string text;
    Pos p = root;
    Outcome o = value;
    std::vector<Pos> seen{p};
    bool repeats = false;
    // Finding each move may take more searching, so the time limit can also end the line early.
    for (int i = 0; i < lineMoves && !budget.outOfTime(); ++i) {
        std::string m;
        // Exact table values are preferred as soon as the line has come down to few enough pieces,
        // even when the number of moves was never determined.
        if (endgames && endgames->covers(materialOf(p))) {
            // In the endgame tables, their exact values: the quickest win, the slowest loss.
            const Choice c = bestMove(g, p, [&](const Pos& q) { return endgames->lookup(q); });
            m = c.text;
            after = c.after;
        } else if (plies >= 0) {
            // One ply fewer is left after each move of the line: with 5 plies the calls get 5, 4,
            // 3 and so on. The winner is a colour and stays the same throughout.
            m = proof.bestMoveWithin(p, winner, plies - i, after);
        } else {
            // Gets the positions already in the line as well as the outcome o, which is kept from
            // the point of view of the side to move in p.
            m = proof.bestMove(p, o, after, seen);
        }
        if (m.empty()) break;
        text += (text.empty() ? "" : " ") + m;
        p = after;
        // The other side moves next, so a proved win becomes a loss from its point of view. This
        // has to keep step with p.
        o = flipped(o);
        // The move is already in the text, so a repeating line ends with the move that returns to
        // an earlier position.
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) {
            repeats = true;
            break;
        }
        seen.push_back(p);
    }
    // The loop can end for several reasons, so the last position is looked at again: only a
    // decided one gets "(game over)", not a line cut off by its length or by time.
    MoveList left;
    generateMoves(g, p, left);
    if (!repeats && gameOverValue(g, p, left.count) != UNKNOWN)
        text += text.empty() ? "(game over)" : " (game over)";
    if (repeats) text += " (repeats)";
    std::printf("line %s\n", text.empty() ? "none" : text.c_str());
    std::printf("endgames %d pieces\n", endgames ? endgames->maxPieces() : 0);
    std::printf("search proof: %" PRIu64 " nodes on %d threads in %.1f s, tables %" PRIu64 " MB\n",
                proof.nodes(), threads, searched, proof.bytes() >> 20);
    if (won) std::printf("moves %s in %.1f s\n", plies >= 0 ? "counted" : "not counted", counted);
    // Positions: the endgames' and the nodes the proof search expanded (some more than once).
    printCost((endgames ? endgames->size() : 0) + proof.nodes(), budget);
    return 0;
}

int runSolve(std::vector<std::string>& args) {
    OptionReader options(args);
    std::string dir, searchName = "compact";
    // Where 0 is a real choice, as with --endgame, -1 stands for not given and leads to the
    // default size. For --threads, which starts at 1, 0 means not given and leads to every core.
    int32_t check = -1, endgame = -1, memoryMb = 4096, seconds = 0, threads = 0, lineMoves = 40,
            perftDepth = 0, seed = 1;
    const bool haveTable = options.text("--table", dir);
    const bool haveCheck = options.number("--check", 0, 10000000, check);
    const bool fault = options.flag("--plant-fault");
    const bool leafFault = options.flag("--plant-leaf-fault");
    options.number("--endgame", 0, 50, endgame);
    options.number("--max-memory", 1, 1 << 20, memoryMb);
    options.number("--max-time", 0, 1000000, seconds);
    options.number("--threads", 1, 256, threads);
    options.number("--line", 0, 1000, lineMoves);
    options.number("--seed", 0, 2147483647, seed);
    const bool havePerft = options.number("--perft", 1, 30, perftDepth);
    const bool searchGiven = options.text("--search", searchName);
    if (!options.ok()) return refuse(COMMAND, options.error());
    if (searchName != "compact" && searchName != "graph" && searchName != "proof")
        return refuse(COMMAND, "--search takes compact, graph or proof");
    // "proof" also ends up as COMPACT here, which does no harm because that path returns before
    // kind is used.
    const SearchKind kind = searchName == "graph" ? SearchKind::GRAPH : SearchKind::COMPACT;
    if ((fault || leafFault) && !haveCheck) return refuse(COMMAND, "--plant-fault goes with --check");
    if (haveTable && dir.empty()) return refuse(COMMAND, "--table takes a directory");
    struct stat st {};
    // Checked before any solving, so that a mistyped directory does not show up only when a
    // finished table is to be written.
    if (haveTable && (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return failed("--table " + dir + ": no such directory");
    int status = 0;
    if (!takePosition(COMMAND, args, status)) return status;

    // Has to follow takePosition, which settles the position that the solver's own form is made
    // from.
    const Geometry g = geometryFromRules();
    const Pos root = posFromRules(g, rules::gamePosition);
    // Answers before the limits are set up, so --max-memory, --max-time and --threads have no
    // effect on it.
    if (havePerft) {
        std::printf("%" PRIu64 "\n", solverPerft(g, root, perftDepth));
        return 0;
    }
    Limits limits;
    // Widened before the shift: the default 4096 MB is 2 to the power 32 bytes, too much for 32
    // bits.
    limits.maxBytes = uint64_t(memoryMb) << 20;
    limits.maxSeconds = seconds;
    // hardware_concurrency may return 0 when the number is not known; at least one thread is used
    // then.
    limits.threads = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    Budget budget(limits);
    // Comes before the --table path, so when both are given the directory only serves to read or
    // write the full table for the check.
    if (haveCheck)
        return runCheck(g, root, check, fault, leafFault, uint64_t(seed), dir,
                        endgame >= 0 ? endgame : defaultEndgamePieces(g), budget);

    if (haveTable) {
        Tables tables(g, g.menPerSide, 2 * g.menPerSide);
        // Tested before solving, because the answer is looked up in the table at the root and the
        // work would be wasted if it were not there.
        if (!tables.covers(materialOf(root)))
            return failed("the position has more pieces than the board's table holds (" +
                          std::to_string(g.menPerSide) + " a side)");
        std::string reached;
        if (!fullTable(tables, dir, budget, reached, status)) return status;
        printLine(g, root, lineMoves, tables.lookup(root), [&](const Pos& p) { return tables.lookup(p); });
        printCost(tables.size(), budget);
        return 0;
    }

    if (searchName == "proof")
        return runProof(g, root, endgame >= 0 ? endgame : defaultEndgamePieces(g), lineMoves, budget);

    Solved solved;
    solvePositions(g, {root}, endgame >= 0 ? endgame : defaultEndgamePieces(g), budget, solved, kind);
    // Not when the endgame tables stopped, nor where the proof search cannot run at all.
    const bool walked = solved.compact || solved.search;
    // The fallback needs all of these: a walk that began but did not finish, a position that packs
    // in one word, time left, and no --search. Naming even the default with --search compact turns
    // it off.
    if (!solved.finished && walked && proofSearchTakes(g, root) && !searchGiven && !budget.outOfTime()) {
        // The walk keeps every position; the proof search does not, so it often finishes where
        // the walk ran out of memory. Give the walk's memory back first.
        std::printf("search compact stopped: %s; the proof search instead\n", solved.reached.c_str());
        // The proof search can run long, and stdout is buffered when it is not a terminal; without
        // this the line could appear only much later.
        std::fflush(stdout);
        // Done before runProof, which sizes its tables from the limit less the endgame tables and
        // knows nothing of the walk's memory. Kept alive, the walk would come on top of the limit.
        solved.compact.reset();
        solved.search.reset();
        return runProof(g, root, endgame >= 0 ? endgame : defaultEndgamePieces(g), lineMoves, budget,
                        std::move(solved.endgames));
    }
    if (!solved.finished) return stopped(solved.reached, budget);
    printLine(g, root, lineMoves, solved.valueOf(root), [&](const Pos& p) { return solved.valueOf(p); });
    std::printf("endgames %d pieces\n", solved.endgames ? solved.endgames->maxPieces() : 0);
    // Only the compact search has these times and the count by pieces; after --search graph the
    // pointer is null and both lines are left out.
    if (solved.compact)
        std::printf("search %" PRIu64 " positions on %d threads: walk %.1f s, settle %.1f s\n",
                    solved.compact->positions(), limits.threads, solved.compact->walkSeconds(),
                    solved.compact->settleSeconds());
    if (solved.compact) std::printf("walked %s\n", solved.compact->byPieces().c_str());
    // Endgame table entries and searched positions are added together, so the figure covers both
    // stages.
    printCost((solved.endgames ? solved.endgames->size() : 0) + solved.positions(), budget);
    return 0;
}

}  // namespace

const Command solveCommand = {
    "solve",
    "solve [--table DIR] [--check N [--plant-fault]] [--search compact|graph|proof] [--max-memory MB] "
    "[--max-time S] [position options]",
    "the value of a position with perfect play",
    "The value of the position with perfect play for the side to move: 'win in N' or\n"
    "'loss in N' (N moves of the side to move: the quickest win, the slowest loss) or\n"
    "'draw' (neither side can force a win: play can go on for ever), a best move and\n"
    "the line that follows. It searches every position play can reach, with endgame\n"
    "tables of a few pieces, on every thread (--search graph: the older search, one\n"
    "thread and a record a position). When it cannot finish within its limits it says\n"
    "'stopped:' and what it reached, and exits with 1. When the search runs out of\n"
    "memory (and no --search is given) the proof search takes over.\n"
    "  --search proof   prove who can force a win instead, without keeping every\n"
    "                   position, then count the moves by the same search with a\n"
    "                   horizon (a count that runs out of time says 'not determined'),\n"
    "                   on two threads\n"
    "  --table DIR      solve every position of the board with up to its men a side\n"
    "                   instead (read from DIR when there and checked, else written)\n"
    "  --check N        the table and the search on the set-up and N positions at random\n"
    "                   (spread over the materials): prints how many agree, exits 1 if any\n"
    "                   does not\n"
    "  --plant-fault    with --check: make one material's wins losses first\n"
    "  --plant-leaf-fault  with --check: the same in the endgame tables the compact\n"
    "                   search takes as leaves (the whole table left right)\n"
    "  --endgame P      endgame tables of up to P pieces (0: none; default: a few million\n"
    "                   positions' worth)\n"
    "  --max-memory MB  the memory it may take (default 4096)\n"
    "  --max-time S     the seconds it may take (default: no limit)\n"
    "  --threads N      threads (default: every core)\n"
    "  --line N         moves of the line to print (default 40)\n"
    "  --seed N         the random positions of --check (default 1)\n"
    "  --perft D        the positions after D moves by the solver's own moves (as perft)\n",
    true,
    &runSolve,
};

}  // namespace cli
