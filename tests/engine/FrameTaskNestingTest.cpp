/*
 * Runs chains of coroutine tasks that await one another and checks that what they hold is released
 * exactly once, whether the chain completes, is stopped, or loses its owner or its world. Counting
 * types held in the levels' parameters and callbacks record the releases, and a log records the
 * order in which levels end. Further tests read the project's own sources as text: comments and
 * literals are blanked, the operand of each co_await is cut out, and it is searched for lambdas
 * that capture by value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"

using namespace engine;

namespace {

struct Host : Component {};

// Counts its live copies and notices a copy that is used or destroyed after its end.
struct Counted {
    static inline int live = 0;
    static inline int faults = 0;
    static constexpr uint32_t kAlive = 0xC0FFEE;
    uint32_t mark = kAlive;
    Counted() { ++live; }
    Counted(const Counted& o) {
        o.Touch();
        ++live;
    }
    Counted& operator=(const Counted&) = delete;
    ~Counted() {
        Touch();
        // With the mark cleared, a second destruction of the same object finds it wrong and counts
        // a fault.
        mark = 0;
        --live;
    }
    void Touch() const {
        if (mark != kAlive) ++faults;
    }
};

// Counts into an int that outlives it. It is held through shared_ptr, so the count rises when the
// last holder lets go, however many levels shared it.
struct Probe {
    int* released;
    ~Probe() { ++*released; }
};

// Every level holds the probe, a counted value and a Ref to the host by value, and hands its child a callback
// holding them as well. The callback is made in a statement of its own (see FrameTask).
FrameTask Level(int depth, int frames, bool endOfFrame, std::shared_ptr<Probe> probe, Counted counted, Ref<Host> host,
                std::function<void()> onEnd, std::vector<int>& log) {
    if (depth > 0) {
        std::function<void()> childEnded = [probe, counted, host, depth, &log] {
            counted.Touch();
            if (host) log.push_back(100 + depth);
        };
        co_await Level(depth - 1, frames, endOfFrame, probe, counted, host, std::move(childEnded), log);
    } else {
        for (int i = 0; i < frames; ++i) {
            if (endOfFrame)
                co_await EndOfFrame{};
            else
                co_await NextFrame{};
        }
    }
    counted.Touch();
    // The level logs itself before it calls onEnd, and its parent resumes only afterwards, so a
    // chain of depth 2 logs 0, 101, 1, 102, 2.
    log.push_back(depth);
    if (onEnd) onEnd();
}

enum class Ending { Completes, WorldTornDown, OwnerDestroyed, Stopped };

struct Case {
    int depth;
    int frames;  // the innermost task's waits; 0 ends the whole chain in its first step
    bool endOfFrame;
    Ending ending;
};

TEST(FrameTaskNesting, EveryLevelReleasesWhatItHoldsOnceHoweverTheChainEnds) {
    std::vector<Case> cases;
    for (int depth : {1, 3, 4, 7})
        for (Ending ending : {Ending::Completes, Ending::WorldTornDown, Ending::OwnerDestroyed, Ending::Stopped})
            for (bool endOfFrame : {false, true}) cases.push_back({depth, 3, endOfFrame, ending});
    cases.push_back({3, 0, false, Ending::Completes});
    cases.push_back({5, 0, false, Ending::WorldTornDown});

    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + ", waits " + std::to_string(c.frames) +
                     (c.endOfFrame ? " at the end of the frame" : "") + ", ending " + std::to_string(int(c.ending)));
        Counted::live = Counted::faults = 0;
        int released = 0;
        std::vector<int> log;
        // This token and the weak pointer below are declared outside the world's block so that
        // they can still be looked at when the world is gone.
        std::shared_ptr<LifeToken> hostLife;
        std::weak_ptr<Probe> probeSeen;
        {
            // Held in an optional so that the world can be torn down while the task handle is
            // still in scope.
            std::optional<test::TestWorld> world(std::in_place);
            Host* host = GameObject::Create("host")->AddComponent<Host>();
            hostLife = host->Life();
            auto probe = std::shared_ptr<Probe>(new Probe{&released});
            probeSeen = probe;
            // The probe is moved in, which leaves this test with only a weak reference; a
            // shared_ptr kept here would hold released at 0 until the end of the block.
            TaskHandle task = host->StartTask(
                Level(c.depth, c.frames, c.endOfFrame, std::move(probe), Counted{}, Ref<Host>(host), nullptr, log));
            world->RunFrames(1);
            switch (c.ending) {
                case Ending::Completes:
                    world->RunFrames(c.frames + 1);
                    break;
                case Ending::WorldTornDown:
                    break;
                case Ending::OwnerDestroyed:
                    GameObject::Destroy(&host->gameObject());
                    world->RunFrames(1);
                    EXPECT_EQ(released, 1) << "the destroyed owner's tasks go at once";
                    break;
                case Ending::Stopped:
                    task.Stop();
                    EXPECT_EQ(released, 1) << "a stopped chain goes at once";
                    // These frames would let a chain that was still alive finish and write to the
                    // log, which must stay empty.
                    world->RunFrames(c.frames + 1);
                    break;
            }
            // Without waits the chain ends in its first step, so the chosen ending no longer
            // matters.
            const bool completes = c.ending == Ending::Completes || c.frames == 0;
            EXPECT_EQ(task.IsRunning(), !completes && c.ending == Ending::WorldTornDown);
            if (completes) {
                EXPECT_EQ(released, 1) << "the ended chain let go of the probe";
            }
            world.reset();
            EXPECT_FALSE(task.IsRunning()) << "the handle outlives its world";
            std::vector<int> expected;
            if (completes) {
                expected.push_back(0);
                // Each level d adds its child's callback, 100 + d, and then itself; an interrupted
                // chain logs nothing, since even its innermost level was still waiting.
                for (int d = 1; d <= c.depth; ++d) {
                    expected.push_back(100 + d);
                    expected.push_back(d);
                }
            }
            EXPECT_EQ(log, expected);
        }
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(probeSeen.expired());
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(Counted::faults, 0);
        // The one use left is hostLife itself; a Ref leaked by a level or a callback would leave
        // more.
        EXPECT_EQ(hostLife.use_count(), 1) << "every Ref to the host was released once";
        EXPECT_FALSE(hostLife->alive);
    }
}

FrameTask Recurse(int depth, int frames, std::shared_ptr<Probe> probe) {
    if (depth > 0) {
        // The child gets no probe, so only the outermost level holds it, and its release marks the
        // end of the whole chain.
        co_await Recurse(depth - 1, frames, nullptr);
    } else {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
    }
    probe.reset();
}

// A recursive task nests as deep as its data: starting, ending and tearing down its chain takes no stack per level.
TEST(FrameTaskNesting, AChainOfAHundredThousandTasksStartsEndsAndGoes) {
    constexpr int kDepth = 100000;
    // With 0 the chain ends in its first step, with 2 it ends within the three frames, and -1
    // stands for 1000 waits, which leaves it to be torn down with the world.
    for (int frames : {0, 2, -1}) {
        SCOPED_TRACE("waits " + std::to_string(frames));
        int released = 0;
        {
            test::TestWorld world;
            Host* host = GameObject::Create("host")->AddComponent<Host>();
            TaskHandle task = host->StartTask(
                Recurse(kDepth, frames < 0 ? 1000 : frames, std::shared_ptr<Probe>(new Probe{&released})));
            world.RunFrames(3);
            EXPECT_EQ(task.IsRunning(), frames < 0);
            EXPECT_EQ(released, frames < 0 ? 0 : 1);
        }
        EXPECT_EQ(released, 1);
    }
}

// The code of a C++ file with comments and literals blanked out, line breaks kept.
std::string CodeOnly(const std::string& text) {
    // Characters are replaced one for one, so offsets and line numbers in the result match the
    // source.
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        } else if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i++];
            // A literal ends at the line break at the latest, so a lone apostrophe, as in 70'000,
            // blanks no more than the rest of its line.
            for (; i < out.size() && out[i] != quote && out[i] != '\n'; ++i) {
                // A backslash is blanked together with the character after it, so an escaped quote
                // does not end the literal.
                if (out[i] == '\\') out[i++] = ' ';
                out[i] = ' ';
            }
        }
    }
    return out;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether a lambda in the expression takes a copy of anything: `[x]`, `[x = ...]`, `[=]`, `[*this]`.
bool CapturesByValue(const std::string& expr) {
    for (size_t open = expr.find('['); open != std::string::npos; open = expr.find('[', open + 1)) {
        size_t before = expr.find_last_not_of(" \t\n", open == 0 ? 0 : open - 1);
        if (open > 0 && before != std::string::npos &&
            (IsWordChar(expr[before]) || expr[before] == ')' || expr[before] == ']'))
            continue;  // a subscript
        int depth = 0;
        size_t close = open;
        // The opening bracket itself brings depth to 1, so the search ends at its partner, past
        // brackets nested in an initialiser such as self = Ref(this).
        for (; close < expr.size(); ++close) {
            if (expr[close] == '[' || expr[close] == '(' || expr[close] == '{') ++depth;
            if ((expr[close] == ']' || expr[close] == ')' || expr[close] == '}') && --depth == 0) break;
        }
        size_t next = expr.find_first_not_of(" \t\n", close + 1);
        // compare returns nonzero for a difference, so a bracket followed by none of a parameter
        // list, a body, mutable or an arrow is passed over.
        if (next == std::string::npos ||
            (expr[next] != '(' && expr[next] != '{' && expr.compare(next, 7, "mutable") && expr.compare(next, 2, "->")))
            continue;
        std::string item;
        depth = 0;
        auto byValue = [&item] {
            size_t first = item.find_first_not_of(" \t\n");
            if (first == std::string::npos) return false;
            // A leading & or this means no copy; =, *this, a bare name and an initialiser all
            // count as one.
            return item[first] != '&' && item.compare(first, 4, "this") != 0;
        };
        for (size_t i = open + 1; i < close; ++i) {
            if (expr[i] == '(' || expr[i] == '{' || expr[i] == '[') ++depth;
            if (expr[i] == ')' || expr[i] == '}' || expr[i] == ']') --depth;
            // Only commas outside nested brackets part the captures: [self = Ref(this), &log]
            // gives two items, and the first already answers true.
            if (expr[i] == ',' && depth == 0) {
                if (byValue()) return true;
                item.clear();
            } else {
                item += expr[i];
            }
        }
        if (byValue()) return true;
    }
    return false;
}

// GCC 12 destroys what a lambda inside a co_await expression copied twice (see FrameTask). The predicate waits
// refuse such a lambda as they compile; anywhere else in a co_await it must be made in a statement of its own.
TEST(FrameTaskSources, NoLambdaInsideACoAwaitCopiesWhatItCaptures) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VT_ASSETS_DIR).parent_path();
    std::vector<std::string> found;
    int awaits = 0;
    for (const char* top : {"src", "app", "bench", "tests", "tools"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = CodeOnly(text.str());
            for (size_t at = code.find("co_await"); at != std::string::npos; at = code.find("co_await", at + 8)) {
                if ((at > 0 && IsWordChar(code[at - 1])) || IsWordChar(code[at + 8])) continue;
                // The operand runs to the end of the statement or to the bracket closing around the co_await.
                size_t end = at + 8;
                // Semicolons inside a lambda's body sit at depth 1 or more and do not end the
                // operand; a closing bracket that takes depth below 0 belongs to the code around
                // it.
                for (int depth = 0; end < code.size(); ++end) {
                    const char c = code[end];
                    if (c == '(' || c == '[' || c == '{') ++depth;
                    if ((c == ')' || c == ']' || c == '}') && --depth < 0) break;
                    if (c == ';' && depth == 0) break;
                }
                std::string operand = code.substr(at + 8, end - at - 8);
                ++awaits;
                const size_t first = operand.find_first_not_of(" \t\n");
                std::string head = first == std::string::npos ? "" : operand.substr(first, 20);
                if (head.rfind("engine::", 0) == 0) head = head.substr(8);
                if (head.rfind("WaitUntil", 0) == 0 || head.rfind("WaitWhile", 0) == 0) continue;
                if (CapturesByValue(operand)) {
                    const auto line = std::count(code.begin(), code.begin() + long(at), '\n') + 1;
                    found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(line));
                }
            }
        }
    }
    // If the folders were missing or the scan broke, nothing would be found and the next check
    // would pass emptily; the count rules that out.
    EXPECT_GT(awaits, 100) << "the sources were found";
    EXPECT_TRUE(found.empty()) << "a lambda capturing by value inside a co_await at "
                               << ::testing::PrintToString(found);
}

// Tries the text check on known expressions, since a search that finds nothing in the sources
// proves little by itself. Subscripts such as texts[2] and an empty capture list must not count as
// copies.
TEST(FrameTaskSources, TheCheckSeesCopiesAndLetsReferencesBe) {
    struct Row {
        const char* expr;
        bool byValue;
    };
    const Row rows[] = {
        {" Capture(camera, [self](Picture p) { use(p); })", true},
        {" Capture(camera, [self = Ref(this), &log] { })", true},
        {" Run([=]() mutable { })", true},
        {" Run([*this] { })", true},
        {" TalkGroup(texts[2], false, [&](std::size_t i) { pick(i); })", false},
        {" Run([this, &moved]() -> bool { return moved; })", false},
        {" Run(table[index](), items[0])", false},
        {" Run([] { })", false},
    };
    for (const Row& row : rows) EXPECT_EQ(CapturesByValue(row.expr), row.byValue) << row.expr;
}

}  // namespace
