// The level checker: every level file through the game's own loader, its
// start position and its goals checked, and each level played by a simple
// player for a number of seeds; prints the level table of
// content/levels/README.md and fails when a level is broken or no seed wins it.
//
//   levelcheck [--seeds N] [--guide-seeds N] [--levels 3,27 | --slice I/K] [--level-file FILE] [--jobs J]
//   levelcheck --seeds 0 --readme content/levels/README.md    the README's table matches the files
//   levelcheck --seeds-from-readme --readme content/levels/README.md --slice 3/10
//                                   plays the table's seeds and compares its rows whole
//   levelcheck --seeds 20 --jobs 8 --write-readme content/levels/README.md
// A guided level's taught steps are played on --guide-seeds seeds (64 or
// --seeds, whichever is more, when the levels are played); --level-file
// checks the first level of --levels from that file instead of its own.
// Levels within ten of each other among those checked must stand on board
// outlines of their own.
// LEVELCHECK_VERBOSE=1 names the targets left on every lost seed;
// LEVELCHECK_TRACE=1 prints each move and the board before it;
// LEVELCHECK_SEEDS=1 prints each seed's result and what it left.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "state/Commondata.hpp"
#include "tools/levelcheck/LevelSurvey.hpp"
#include "tools/levelcheck/SimplePlayer.hpp"

namespace {

using levelcheck::LevelSurvey;

const char* const kTableStart = "<!-- level table: written by levelcheck -->";
const char* const kTableEnd = "<!-- end of level table -->";
const char* const kHeader =
    "| Level | Board | Limit | Goals | Obstacles and specials | Guided | Won | Moves left |\n"
    "|---|---|---|---|---|---|---|---|\n";

struct Row {
    int level = 0;
    std::string text;     // the table row
    std::string problems; // one line each
    bool ok = true;
};

// Open faults of the game that the play meets on a level, each with the
// start of the problem it gives: reported, but no reason to fail the level.
// The level must still be won by some other seed.
struct KnownFault {
    int level;
    const char* problem;
    const char* fault;
};
const std::vector<KnownFault> kKnownFaults = {};

bool known(int level, const std::string& problem) {
    for (const KnownFault& k : kKnownFaults)
        if (k.level == level && problem.rfind(k.problem, 0) == 0) {
            std::cerr << "level " << level << ": known fault: " << problem << " (" << k.fault << ")\n";
            return true;
        }
    return false;
}

// The columns that come from the file alone.
// Seeds of a guided level's taught steps, when the levels are played.
constexpr int kGuideSeeds = 64;

std::string fileColumns(const LevelSurvey& s) {
    return "| " + std::to_string(s.level) + " | " + s.board + " | " + s.limit + " | " + s.goals + " | " + s.obstacles +
           " | " + (s.guided ? "yes" : "-") + " |";
}

// The level files checked: content/levels/N.json, or one given instead (--level-file).
std::map<int, std::string> fileOverrides;

std::string levelFile(int n) {
    const auto it = fileOverrides.find(n);
    return it == fileOverrides.end() ? content::levelFilePath(n) : it->second;
}

// The taught steps of a guided level on every seed: the refills between
// steps differ by seed, and a step that one of them leaves impossible holds
// a new player's board. The first failing seed is told whole, the others by number.
std::vector<std::string> taughtStepProblems(int n, int seeds) {
    std::vector<std::string> problems;
    std::string others;
    int failed = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const std::vector<std::string> found = levelcheck::taughtStepProblems(n, levelFile(n), unsigned(seed));
        if (found.empty()) continue;
        if (++failed == 1)
            for (const auto& what : found) problems.push_back("taught steps, seed " + std::to_string(seed) + ", " + what);
        else
            others += (others.empty() ? "" : ", ") + std::to_string(seed);
    }
    if (!others.empty())
        problems.push_back("taught steps fail on " + std::to_string(failed) + " of " + std::to_string(seeds) +
                           " seeds; besides the first, on seeds " + others);
    return problems;
}

Row checkLevel(int n, int seeds, int guideSeeds) {
    Row r;
    r.level = n;
    // A placeholder sprite anywhere in the level's play is a fault of the level's art.
    engine::LogCapture log;
    const LevelSurvey s = levelcheck::surveyLevel(n, levelFile(n));
    std::vector<std::string> problems = s.problems;
    int won = 0;
    std::vector<int> left;
    if (s.loaded)
        for (int seed = 1; seed <= seeds; ++seed) {
            const levelcheck::PlayResult p = levelcheck::playLevel(n, levelFile(n), unsigned(seed));
            for (const auto& what : p.problems)
                if (!known(n, what)) problems.push_back("seed " + std::to_string(seed) + ": " + what);
            if (std::getenv("LEVELCHECK_VERBOSE") && !p.won)
                std::cerr << "level " << n << " seed " << seed << " lost: " << p.unmet << "\n";
            if (p.won) ++won, left.push_back(p.left);
            if (std::getenv("LEVELCHECK_SEEDS"))
                std::cerr << "seed result: level " << n << " seed " << seed << (p.won ? " won, " : " lost, ") << p.left << " left\n";
        }
    if (s.loaded && s.guided)
        for (const auto& what : taughtStepProblems(n, guideSeeds))
            if (!known(n, what)) problems.push_back(what);
    std::vector<std::string> placeholders;
    for (const engine::LogLine& line : log.lines())
        if (line.text.find(engine::SpriteLibrary::kPlaceholderNote) != std::string::npos &&
            std::find(placeholders.begin(), placeholders.end(), line.text) == placeholders.end())
            placeholders.push_back(line.text);
    for (const auto& p : placeholders) problems.push_back("a placeholder is drawn: " + p);
    std::string median = "-";
    if (!left.empty()) {
        std::sort(left.begin(), left.end());
        median = std::to_string(left[left.size() / 2]) + (s.timed ? " s" : "");
    }
    if (seeds > 0 && s.loaded && won == 0) problems.push_back("no seed of " + std::to_string(seeds) + " wins the level");
    r.text = fileColumns(s) + (seeds > 0 ? " " + std::to_string(won) + "/" + std::to_string(seeds) + " | " + median + " |" : " | |");
    for (const auto& p : problems) r.problems += "level " + std::to_string(n) + ": " + p + "\n";
    r.ok = problems.empty();
    return r;
}

// A level checked in a child process that writes its row and problems into a pipe: the child and
// the pipe's read end, or nothing when no child could be started.
std::optional<std::pair<pid_t, int>> startCheck(int level, int seeds, int guideSeeds) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        const Row r = checkLevel(level, seeds, guideSeeds);
        const std::string text = r.text + "\n" + r.problems;
        for (size_t at = 0; at < text.size();) {
            const ssize_t n = write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += size_t(n);
        }
        _exit(r.ok ? 0 : 1);
    }
    close(fds[1]);
    return std::pair{pid, fds[0]};
}

// The row of a level from what its child wrote and how it ended.
Row rowOf(int level, const std::string& text, int status) {
    Row r;
    r.level = level;
    const size_t cut = text.find('\n');
    if (!WIFEXITED(status) || cut == std::string::npos) {
        r.text = "| " + std::to_string(r.level) + " | the check crashed |";
        r.problems = "level " + std::to_string(r.level) + ": the check crashed\n";
        r.ok = false;
        return r;
    }
    r.text = text.substr(0, cut);
    r.problems = text.substr(cut + 1);
    r.ok = WEXITSTATUS(status) == 0;
    return r;
}

// Levels checked in child processes, `jobs` at a time (the game's state is
// process-wide, so one level at a time per process).
std::vector<Row> checkAll(const std::vector<int>& levels, int seeds, int guideSeeds, int jobs) {
    std::vector<Row> rows(levels.size());
    if (jobs <= 1) {
        for (size_t i = 0; i < levels.size(); ++i) rows[i] = checkLevel(levels[i], seeds, guideSeeds);
        return rows;
    }
    struct Child {
        size_t row;
        int fd;
        std::string text;
    };
    std::map<pid_t, Child> running;
    size_t next = 0;
    while (next < levels.size() || !running.empty()) {
        while (next < levels.size() && int(running.size()) < jobs) {
            const auto child = startCheck(levels[next], seeds, guideSeeds);
            if (!child) break;
            running[child->first] = {next, child->second, {}};
            ++next;
        }
        if (running.empty()) break;
        // Read while the children run, so a long report never blocks one on a full pipe; a child
        // is waited for once it has closed its end.
        std::vector<pollfd> ends;
        std::vector<pid_t> pids;
        for (const auto& [pid, c] : running) {
            ends.push_back({c.fd, POLLIN, 0});
            pids.push_back(pid);
        }
        if (poll(ends.data(), ends.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < ends.size(); ++k) {
            if (!(ends[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[pids[k]];
            char buf[4096];
            const ssize_t n = read(c.fd, buf, sizeof buf);
            if (n > 0) {
                c.text.append(buf, size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            close(c.fd);
            int status = 0;
            waitpid(pids[k], &status, 0);
            rows[c.row] = rowOf(levels[c.row], c.text, status);
            running.erase(pids[k]);
        }
    }
    return rows;
}

std::string table(const std::vector<Row>& rows) {
    std::string t = kHeader;
    for (const Row& r : rows) t += r.text + "\n";
    return t;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The rows of the README's table, by level: the whole row, or with
// `fileColumnsOnly` the part up to the Guided column (what the file alone gives).
bool readmeRows(const std::string& text, std::map<int, std::string>& rows, bool fileColumnsOnly) {
    const size_t a = text.find(kTableStart), b = text.find(kTableEnd);
    if (a == std::string::npos || b == std::string::npos || b < a) return false;
    std::istringstream in(text.substr(a, b - a));
    for (std::string line; std::getline(in, line);) {
        int n = 0;
        if (std::sscanf(line.c_str(), "| %d |", &n) != 1) continue;
        if (!fileColumnsOnly) {
            rows[n] = line;
            continue;
        }
        size_t cut = 0;
        for (int bars = 0; bars < 7 && cut != std::string::npos; ++bars) cut = line.find('|', cut + (bars ? 1 : 0));
        rows[n] = cut == std::string::npos ? line : line.substr(0, cut + 1);
    }
    return true;
}

// The number of seeds the README's table was played with (its "Won" column), or 0.
int readmeSeeds(const std::string& path) {
    std::string text;
    std::map<int, std::string> rows;
    if (!readFile(path, text) || !readmeRows(text, rows, false)) return 0;
    int most = 0;
    for (const auto& [n, line] : rows) {
        int won = 0, seeds = 0;
        const size_t at = line.rfind('|', line.rfind('|', line.size() - 2) - 1);
        if (at != std::string::npos && std::sscanf(line.c_str() + at, "| %d/%d |", &won, &seeds) == 2) most = std::max(most, seeds);
    }
    return most;
}

// The road the table must show, so that no later edit flattens it (the
// shares are those of 16 seeds):
// - levels 1 to 10 are won on at least 14 seeds of 16;
// - from level 20 on, each level ending in 0 is a hard one: won on 6 of 16 or
//   fewer, and on one at least;
// - each quarter of the map is won less often, on average, than the one
//   before, and the last on 60 % or less;
// - of any ten levels in a row after level 20, at most 3 are won on every seed;
// - after level 10 the moves that matter: on the won seeds the median of the
//   moves (or seconds) left stays under a third of the level's limit.
int checkCurve(const std::string& path, const std::string& text) {
    struct Played {
        double share = 0;
        int limit = 0, left = -1;
    };
    const size_t a = text.find(kTableStart), b = text.find(kTableEnd);
    std::istringstream in(text.substr(a, b - a));
    std::map<int, Played> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        for (size_t at = line.find('|'); at != std::string::npos;) {
            const size_t next = line.find('|', at + 1);
            if (next == std::string::npos) break;
            cells.push_back(line.substr(at + 1, next - at - 1));
            at = next;
        }
        int n = 0, won = 0, seeds = 0;
        if (cells.size() < 8 || std::sscanf(cells[0].c_str(), " %d", &n) != 1 ||
            std::sscanf(cells[6].c_str(), " %d/%d", &won, &seeds) != 2 || seeds <= 0)
            continue;
        Played p;
        p.share = double(won) / seeds;
        std::sscanf(cells[2].c_str(), " %d", &p.limit);
        if (std::sscanf(cells[7].c_str(), " %d", &p.left) != 1) p.left = -1;
        rows[n] = p;
    }
    if (rows.empty()) return 0; // a table without play columns says nothing of the road
    int bad = 0;
    auto fail = [&](const std::string& why) {
        std::cerr << path << ": " << why << "\n";
        ++bad;
    };
    const int total = game::Commondata::GameTotalLevelNumber, quarter = total / 4;
    for (const auto& [n, p] : rows) {
        const std::string level = "level " + std::to_string(n);
        if (n <= 10 && p.share < 14.0 / 16) fail(level + " is won on fewer than 14 seeds of 16: an early level must be easy");
        if (n >= 20 && n % 10 == 0 && (p.share > 6.0 / 16 || p.share <= 0))
            fail(level + " ends in 0 and must be a hard one, won on 1 to 6 seeds of 16");
        if (n > 10 && p.left >= 0 && p.left * 3 >= p.limit)
            fail(level + " leaves " + std::to_string(p.left) + " of its " + std::to_string(p.limit) +
                 " (the median on its won seeds): a third or more of the limit is never needed");
    }
    double before = 2;
    for (int q = 0; q < 4; ++q) {
        double sum = 0;
        int count = 0;
        for (int n = q * quarter + 1; n <= (q + 1) * quarter; ++n)
            if (rows.count(n)) sum += rows[n].share, ++count;
        if (!count) continue;
        const double average = sum / count;
        if (average >= before)
            fail("quarter " + std::to_string(q + 1) + " of the levels is won as often as the one before (" +
                 std::to_string(average) + " against " + std::to_string(before) + "): the levels do not get harder");
        if (q == 3 && average > 0.6) fail("the last quarter of the levels is won on more than 60 % of the seeds");
        before = average;
    }
    for (int first = 21; first + 9 <= total; ++first) {
        int always = 0;
        for (int n = first; n < first + 10; ++n) always += rows.count(n) && rows[n].share >= 1;
        if (always > 3)
            fail("levels " + std::to_string(first) + " to " + std::to_string(first + 9) + " hold " + std::to_string(always) +
                 " won on every seed; at most 3 in any ten");
    }
    return bad ? 1 : 0;
}

// The table against the rows checked now: the whole row when the levels were
// played (the player is deterministic, so a played row must come out as the
// table says), the file's columns otherwise. `allLevels`: the rows are every
// level, so a row of the table without one is a level without a file.
int compareReadme(const std::string& path, const std::vector<Row>& rows, bool played, bool allLevels) {
    std::string text;
    std::map<int, std::string> listed;
    if (!readFile(path, text) || !readmeRows(text, listed, !played)) {
        std::cerr << path << ": no level table between \"" << kTableStart << "\" and \"" << kTableEnd << "\"\n";
        return 1;
    }
    int bad = 0;
    for (const Row& r : rows) {
        std::map<int, std::string> own;
        readmeRows(std::string(kTableStart) + "\n" + r.text + "\n" + kTableEnd, own, !played);
        auto it = listed.find(r.level);
        if (it == listed.end()) {
            std::cerr << path << ": level " << r.level << " has a file but no row; run levelcheck --write-readme\n";
            ++bad;
        } else if (it->second != own[r.level]) {
            std::cerr << path << ": the row of level " << r.level << " says\n  " << it->second << "\nbut the file gives\n  "
                      << own[r.level] << "\nrun levelcheck --write-readme\n";
            ++bad;
        }
        listed.erase(r.level);
    }
    if (allLevels)
        for (const auto& [n, line] : listed) {
            std::cerr << path << ": level " << n << " has a row but no file\n";
            ++bad;
        }
    return bad + checkCurve(path, text) ? 1 : 0;
}

// No two levels within ten of each other stand on one board outline (the
// full board counts as one too): side by side on the map, each looks its own.
int checkOutlines(const std::vector<int>& levels) {
    std::map<int, std::string> outlines;
    for (int n : levels) outlines[n] = levelcheck::boardOutline(levelFile(n));
    int bad = 0;
    for (const auto& [n, outline] : outlines) {
        if (outline.empty()) continue; // a file that does not load is reported with its level
        for (auto it = outlines.upper_bound(n); it != outlines.end() && it->first <= n + 10; ++it) {
            if (it->second != outline) continue;
            const std::string board = outline.substr(0, outline.find(':'));
            std::cerr << "levels " << n << " and " << it->first << " stand on the same board outline ("
                      << (levelcheck::isFullBoard(outline) ? "the full " + board : "a cut " + board)
                      << "): no two levels within ten may share one\n";
            ++bad;
        }
    }
    return bad;
}

int writeReadme(const std::string& path, const std::vector<Row>& rows) {
    std::string text;
    if (!readFile(path, text)) text = "# Levels\n\n" + std::string(kTableStart) + "\n" + kTableEnd + "\n";
    const size_t a = text.find(kTableStart), b = text.find(kTableEnd);
    if (a == std::string::npos || b == std::string::npos || b < a) {
        std::cerr << path << ": no level table markers to write between\n";
        return 1;
    }
    const std::string out = text.substr(0, a) + kTableStart + "\n" + table(rows) + text.substr(b);
    const std::string temp = path + ".tmp";
    {
        std::ofstream f(temp);
        f << out;
        if (!f) return 1;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0 ? 0 : 1;
}

std::vector<int> parseList(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    for (std::string n; std::getline(in, n, ',');) out.push_back(std::atoi(n.c_str()));
    return out;
}

// What the command line asks for.
struct Options {
    int seeds = 10, jobs = 1, guideSeeds = -1;
    bool seedsFromReadme = false;
    std::vector<int> levels = levelcheck::levelFiles();
    std::string readme, writeTo, levelFileArg;
};

// Reads the arguments into `o`; 0 when they make sense, else the exit status
// (what was wrong is on standard error).
int readOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--seeds" && more) o.seeds = std::max(0, std::atoi(argv[++i]));
        else if (a == "--seeds-from-readme") o.seedsFromReadme = true;
        else if (a == "--guide-seeds" && more) o.guideSeeds = std::max(0, std::atoi(argv[++i]));
        else if (a == "--level-file" && more) o.levelFileArg = argv[++i];
        else if (a == "--jobs" && more) o.jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--levels" && more) o.levels = parseList(argv[++i]);
        else if (a == "--slice" && more) {
            int slice = 0, count = 1;
            if (std::sscanf(argv[++i], "%d/%d", &slice, &count) != 2 || count < 1 || slice < 0 || slice >= count) {
                std::cerr << "--slice wants I/K with 0 <= I < K\n";
                return 2;
            }
            std::vector<int> part;
            for (size_t k = size_t(slice); k < o.levels.size(); k += size_t(count)) part.push_back(o.levels[k]);
            o.levels = part;
        } else if (a == "--readme" && more) o.readme = argv[++i];
        else if (a == "--write-readme" && more) o.writeTo = argv[++i];
        else {
            std::cerr << "usage: levelcheck [--seeds N | --seeds-from-readme] [--guide-seeds N] [--levels 3,27 | --slice I/K] "
                         "[--level-file FILE] [--jobs J] [--readme FILE | --write-readme FILE]\n";
            return 2;
        }
    }
    if (o.seedsFromReadme) {
        // Play as many seeds as the table claims, so that its rows can be compared whole.
        o.seeds = o.readme.empty() ? 0 : readmeSeeds(o.readme);
        if (o.seeds < 1) {
            std::cerr << "--seeds-from-readme wants --readme FILE with a played table\n";
            return 2;
        }
    }
    if (!o.levelFileArg.empty()) {
        // The first level read from another file than its own (a level being
        // made, a test's), the others from theirs.
        if (o.levels.empty()) {
            std::cerr << "--level-file wants --levels\n";
            return 2;
        }
        fileOverrides[o.levels.front()] = o.levelFileArg;
    }
    // The taught steps are cheap to play (a few moves, nothing drawn): many
    // more seeds than the whole play, unless only the files are compared.
    if (o.guideSeeds < 0) o.guideSeeds = o.seeds > 0 ? std::max(o.seeds, kGuideSeeds) : 0;
    return 0;
}

// The map offers every level from 1 to the last: each must have its file.
int levelsWithoutFiles() {
    int missing = 0;
    const std::vector<int> files = levelcheck::levelFiles();
    for (int n = 1; n <= game::Commondata::GameTotalLevelNumber; ++n)
        if (!std::binary_search(files.begin(), files.end(), n)) {
            std::cerr << "level " << n << ": the map offers it, but it has no file\n";
            ++missing;
        }
    return missing;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (const int refused = readOptions(argc, argv, o)) return refused;
    const std::vector<Row> rows = checkAll(o.levels, o.seeds, o.guideSeeds, o.jobs);
    int failed = 0;
    if (!o.readme.empty() || !o.writeTo.empty()) failed += levelsWithoutFiles();
    std::cout << table(rows);
    for (const Row& r : rows)
        if (!r.ok) {
            std::cerr << r.problems;
            ++failed;
        }
    failed += checkOutlines(o.levels);
    if (!o.readme.empty() && compareReadme(o.readme, rows, o.seeds > 0, o.levels == levelcheck::levelFiles()) != 0) ++failed;
    if (!o.writeTo.empty() && writeReadme(o.writeTo, rows) != 0) ++failed;
    if (failed) std::cerr << failed << " problems in the check of " << rows.size() << " levels\n";
    return failed ? 1 : 0;
}
