#pragma once
// The solver's compact position and the moves on it, shared by its move generator and its searches.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

#include <sys/mman.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "Cards.h"
#include "Table.h"

namespace dealgen::solver {

constexpr int kMaxHeight = 20;  // 6 face-down cards under a King-to-Ace run is 19
constexpr int kMaxMoves = 192;
constexpr int kMaxDepth = 3000;

struct Zobrist {
    std::uint64_t column[kMaxHeight][kCardCount];
    std::uint64_t down[kColumns];
    std::uint64_t talon[kCardCount];
    std::uint64_t turned[kStockCount + 1];

    Zobrist() {
        SplitMix64 rng(0x7A0B1E57AB1Eull);
        for (auto& row : column)
            for (auto& v : row) v = rng.Next();
        for (auto& v : down) v = rng.Next();
        for (auto& v : talon) v = rng.Next();
        for (auto& v : turned) v = rng.Next();
    }
};

// At namespace scope rather than a function's static: the hashing runs on every move of the search, and a guarded
// static costs a call and a check each time.
inline const Zobrist kKeys;

inline const Zobrist& Keys() {
    return kKeys;
}

// Rank and suit by table: the move generator asks for them more than for anything else, and a division by 13
// costs several instructions each time.
struct CardTables {
    std::uint8_t rank[kCardCount];
    std::uint8_t suit[kCardCount];
    Card host[kCardCount][2];            // the two cards of the other colour one rank higher (unused for Kings)
    std::uint64_t hostMask[kCardCount];  // the same as bits, 0 for Kings

    constexpr CardTables() : rank{}, suit{}, host{}, hostMask{} {
        for (int c = 0; c < kCardCount; ++c) {
            rank[c] = static_cast<std::uint8_t>(c % 13 + 1);
            suit[c] = static_cast<std::uint8_t>(c / 13);
            const int up = c % 13 + 2 > 13 ? 13 : c % 13 + 2;
            host[c][0] = static_cast<Card>(((c / 13 + 1) & 3) * 13 + up - 1);
            host[c][1] = static_cast<Card>(((c / 13 + 3) & 3) * 13 + up - 1);
            if (c % 13 != 12) hostMask[c] = std::uint64_t{1} << host[c][0] | std::uint64_t{1} << host[c][1];
        }
    }
};
constexpr CardTables kCardTables;

constexpr int Rank(Card c) {
    return kCardTables.rank[c];
}
constexpr int Suit(Card c) {
    return kCardTables.suit[c];
}

struct Column {
    std::uint8_t size;
    std::uint8_t down;
    Card card[kMaxHeight];
};

// Stock and waste are one sequence in turning order: the first `talonPos` cards are the waste (the last of them
// its top), the rest the stock (the next one turned first). Recycling only sets talonPos back to 0.
struct State {
    Column col[kColumns];
    Card talon[kStockCount];
    std::uint8_t talonSize;
    std::uint8_t talonPos;
    std::uint8_t found[4];  // rank on each suit's foundation
    std::uint8_t downTotal;
    std::uint8_t foundTotal;
    // Per-column hashes are summed, not mixed with the column number: columns that trade places are the same
    // position to the solver.
    std::uint64_t colHash[kColumns];
    std::uint64_t talonHash;
    std::uint64_t talonMask;  // bit per card in stock or waste
    std::uint64_t tops;       // bit per column top: kept as cards move, as every child asks which cards could go home
};

enum MoveKind : std::uint8_t { T2F, W2F, T2T, W2T, F2T };

struct Move {
    MoveKind kind;
    std::uint8_t from;    // column, stock or waste card, or suit
    std::uint8_t to;      // column
    std::uint8_t height;  // T2T: height of the moved run's first card
};

constexpr std::uint64_t Bit(Card c) {
    return std::uint64_t{1} << c;
}

inline bool FitsFoundation(const State& s, Card c) {
    return s.found[Suit(c)] == Rank(c) - 1;
}

// No card can still want to lie on `c`: the cards of the other colour one rank lower are home, and so are the
// cards of c's colour two ranks lower, which are all that could have lain on those.
inline bool SafeHome(const State& s, Card c) {
    const int rank = Rank(c);
    if (rank <= 2) return true;
    const int suit = Suit(c);
    return s.found[(suit + 1) & 3] >= rank - 1 && s.found[(suit + 3) & 3] >= rank - 1 && s.found[suit ^ 2] >= rank - 2;
}

inline void PushCard(State& s, int c, Card card) {
    Column& col = s.col[c];
    s.colHash[c] ^= Keys().column[col.size][card];
    if (col.size > 0) s.tops &= ~Bit(col.card[col.size - 1]);
    s.tops |= Bit(card);
    col.card[col.size++] = card;
}

inline void TurnUpTop(State& s, int c) {
    Column& col = s.col[c];
    if (col.down == 0 || col.down != col.size) return;
    s.colHash[c] ^= Keys().down[col.down] ^ Keys().down[col.down - 1];
    --col.down;
    --s.downTotal;
}

inline void CutColumn(State& s, int c, int height) {
    Column& col = s.col[c];
    for (int h = height; h < col.size; ++h) s.colHash[c] ^= Keys().column[h][col.card[h]];
    s.tops &= ~Bit(col.card[col.size - 1]);
    if (height > 0) s.tops |= Bit(col.card[height - 1]);
    col.size = static_cast<std::uint8_t>(height);
    TurnUpTop(s, c);
}

inline Card TakeTalon(State& s, int index) {
    const Card card = s.talon[index];
    std::memmove(s.talon + index, s.talon + index + 1, s.talonSize - index - 1);
    --s.talonSize;
    s.talonPos = static_cast<std::uint8_t>(index);
    s.talonHash ^= Keys().talon[card];
    s.talonMask &= ~(std::uint64_t{1} << card);
    return card;
}

// The talon's cards and the bytes after them are read as 32 at once: a call to memchr for a talon of at most 24
// cost more than the search for the card itself.
static_assert(offsetof(State, talon) + 32 <= sizeof(State), "the talon is read 32 bytes at a time");

inline int TalonIndexOf(const State& s, Card card) {
#ifdef __SSE2__
    __m128i low, high;
    std::memcpy(&low, s.talon, 16);
    std::memcpy(&high, reinterpret_cast<const unsigned char*>(&s) + offsetof(State, talon) + 16, 16);
    const __m128i needle = _mm_set1_epi8(static_cast<char>(card));
    const std::uint32_t hits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, needle))) |
                               static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, needle))) << 16;
    // Only the talon's own cards count; the card is one of them.
    return __builtin_ctz(hits & ((std::uint32_t{1} << s.talonSize) - 1));
#else
    return static_cast<int>(static_cast<const Card*>(std::memchr(s.talon, card, s.talonSize)) - s.talon);
#endif
}

inline void ToFoundation(State& s, Card card) {
    ++s.found[Suit(card)];
    ++s.foundTotal;
}

inline SolutionMove Apply(State& s, const Move& m) {
    switch (m.kind) {
        case T2F: {
            Column& col = s.col[m.from];
            const Card card = col.card[col.size - 1];
            CutColumn(s, m.from, col.size - 1);
            ToFoundation(s, card);
            return {card, kToFoundation};
        }
        case W2F: {
            const Card card = TakeTalon(s, TalonIndexOf(s, m.from));
            ToFoundation(s, card);
            return {card, kToFoundation};
        }
        case T2T: {
            const Column& col = s.col[m.from];
            const Card first = col.card[m.height];
            const Card last = col.card[col.size - 1];
            for (int h = m.height; h < col.size; ++h) PushCard(s, m.to, col.card[h]);
            CutColumn(s, m.from, m.height);
            s.tops |= Bit(last);  // the cut took it off the old column's top; it tops the new one
            return {first, m.to};
        }
        case W2T: {
            const Card card = TakeTalon(s, TalonIndexOf(s, m.from));
            PushCard(s, m.to, card);
            return {card, m.to};
        }
        case F2T: {
            const Card card = MakeCard(m.from, s.found[m.from]);
            --s.found[m.from];
            --s.foundTotal;
            PushCard(s, m.to, card);
            return {card, m.to};
        }
    }
    return {};
}

// The column whose top is `card`, or -1.
inline int ColumnWithTop(const State& s, Card card) {
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = s.col[c];
        if (col.size > 0 && col.card[col.size - 1] == card) return c;
    }
    return -1;
}

// The talon indices whose card turning can bring to the top of the waste, as a bit mask.
inline std::uint32_t Reachable(const State& s, int drawCount) {
    const int n = s.talonSize;
    if (n == 0) return 0;
    if (drawCount == 1) return (std::uint32_t{1} << n) - 1;
    std::uint32_t mask = std::uint32_t{1} << (n - 1);
    const int p = s.talonPos;
    if (p > 0) mask |= std::uint32_t{1} << (p - 1);
    for (int q = p + drawCount; q < n; q += drawCount) mask |= std::uint32_t{1} << (q - 1);
    for (int q = drawCount; q < n; q += drawCount) mask |= std::uint32_t{1} << (q - 1);
    return mask;
}

// Positions that differ only in how far the stock has been turned, but reach the same waste cards, are one.
inline int CanonicalTurned(const State& s, int drawCount) {
    if (drawCount == 1) return 0;
    const int p = s.talonPos;
    // Three-card draw spelled out, so that the remainder is a multiply rather than a division.
    const int partTurned = drawCount == 3 ? p % 3 : p % drawCount;
    return (partTurned == 0 || p == s.talonSize) ? 0 : p;
}

// The key of the position with the stock turned as `turned` says (a value of CanonicalTurned).
inline std::uint64_t KeyAt(const State& s, int turned) {
    std::uint64_t sum = s.talonHash ^ Keys().turned[turned];
    for (int c = 0; c < kColumns; ++c) sum += s.colHash[c];
    sum ^= sum >> 29;
    sum *= 0xBF58476D1CE4E5B9ull;
    sum ^= sum >> 32;
    return sum == 0 ? 1 : sum;
}

inline std::uint64_t KeyOf(const State& s, int drawCount) {
    return KeyAt(s, CanonicalTurned(s, drawCount));
}

// A move of the search: one move, or two when the first is worth making only for the second; in one-card draw
// it may first lay a chain of hosts (stock or foundation cards, the deepest first) on column `hostColumn`.
struct Step {
    static constexpr int kMaxHosts = 12;
    Move moves[3];
    std::uint8_t count;
    std::uint8_t hostCount;
    std::uint8_t hostColumn;
    Card hosts[kMaxHosts];
};

inline Move MoveOf(MoveKind kind, int from, int to, int height = 0) {
    return {kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(height)};
}

class MoveList {
public:
    void Add(MoveKind kind, int from, int to, int height = 0) { Add(MoveOf(kind, from, to, height)); }
    void Add(const Move& first) {
        if (Step* step = Next()) step->moves[0] = first;
    }
    void Add(const Move& first, const Move& second) {
        if (Step* step = Next()) {
            step->moves[0] = first;
            step->moves[1] = second;
            step->count = 2;
        }
    }
    void Add(const Move& first, const Move& second, const Move& third) {
        if (Step* step = Next()) {
            step->moves[0] = first;
            step->moves[1] = second;
            step->moves[2] = third;
            step->count = 3;
        }
    }
    // `hosts` (the one that takes `last`'s card first) laid on column `column`, then `last` onto them, then the
    // moves `then` (up to two) it is made for.
    void AddChain(const Card* hosts, int hostCount, int column, const Move& last,
                  std::initializer_list<Move> then = {}) {
        Step* step = Next();
        if (step == nullptr) return;
        step->moves[0] = last;
        step->moves[0].to = static_cast<std::uint8_t>(column);
        for (const Move& move : then) step->moves[step->count++] = move;
        step->hostCount = static_cast<std::uint8_t>(hostCount);
        step->hostColumn = static_cast<std::uint8_t>(column);
        for (int i = 0; i < hostCount; ++i) step->hosts[i] = hosts[hostCount - 1 - i];
    }
    int Size() const { return _size; }
    const Step& operator[](int i) const { return _steps[i]; }
    void Clear() { _size = 0; }

private:
    Step* Next() {
        if (_size == kMaxMoves) return nullptr;
        Step* step = &_steps[_size++];
        step->count = 1;
        step->hostCount = 0;
        return step;
    }

    Step _steps[kMaxMoves];
    int _size = 0;
};

// Plays a step; `path`, when given, receives its moves.
inline void ApplyStep(State& s, const Step& step, std::vector<SolutionMove>* path) {
    for (int i = 0; i < step.hostCount; ++i) {
        const Card host = step.hosts[i];
        const bool inTalon = (s.talonMask >> host & 1) != 0;
        const auto move = Apply(s, MoveOf(inTalon ? W2T : F2T, inTalon ? host : Suit(host), step.hostColumn));
        if (path) path->push_back(move);
    }
    for (int i = 0; i < step.count; ++i) {
        const auto move = Apply(s, step.moves[i]);
        if (path) path->push_back(move);
    }
}

inline int FirstEmpty(const State& s) {
    for (int c = 0; c < kColumns; ++c) {
        if (s.col[c].size == 0) return c;
    }
    return -1;
}

// Plays every safe foundation move; in one-card draw the whole stock is in reach, so its cards count too.
// `greedy` plays every card that can go home, safe or not: a lean search's shortcut, which may miss wins.
inline void AutoPlay(State& s, int drawCount, std::vector<SolutionMove>* path, bool greedy = false) {
    // Cards that could go home now, refreshed after each move: most calls find none, and they find it fastest.
    auto homeward = [&] { return s.tops | (drawCount == 1 ? s.talonMask : 0); };
    std::uint64_t candidates = homeward();
    for (bool again = true; again;) {
        again = false;
        for (int suit = 0; suit < 4; ++suit) {
            if (s.found[suit] == 13) continue;
            const Card card = MakeCard(suit, s.found[suit] + 1);
            if (!(candidates & Bit(card)) || !(greedy || SafeHome(s, card))) continue;
            Move move;
            if (const int c = ColumnWithTop(s, card); c >= 0) {
                move = MoveOf(T2F, c, 0);
            } else if (drawCount == 1 && (s.talonMask & Bit(card))) {
                move = MoveOf(W2F, card, 0);
            } else {
                continue;
            }
            const auto played = Apply(s, move);
            if (path) path->push_back(played);
            candidates = homeward();
            again = true;
        }
    }
}

// One-card draw with every tableau card face up is won: the lowest card not home is always a column top or in
// reach in the stock. Plays that finish out.
inline void FinishOut(State& s, std::vector<SolutionMove>& path) {  // NOLINT
    while (s.foundTotal < kCardCount) {
        const int before = s.foundTotal;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = s.col[c];
            if (col.size > 0 && FitsFoundation(s, col.card[col.size - 1])) {
                path.push_back(Apply(s, {T2F, static_cast<std::uint8_t>(c), 0, 0}));
            }
        }
        for (int i = 0; i < s.talonSize; ++i) {
            if (FitsFoundation(s, s.talon[i])) {
                path.push_back(Apply(s, {W2F, s.talon[i], 0, 0}));
                --i;
            }
        }
        if (s.foundTotal == before) return;
    }
}

// Open addressing over 64-bit keys (0 marks a free slot). The slots sit on huge pages where the system offers
// them: the probes are random, and page-table walks would otherwise cost as much as the cache misses.
// Searches running on several threads enter keys with InsertShared, which claims a free slot by compare-and-swap,
// so that of two threads entering one key exactly one is told it is new; a search on one thread uses Insert.
// Each thread notes where its keys went in a block of the list of used slots that it claims for itself, so that
// threads share no counter or cache line per key entered: the count of keys, read at every state, moves once a block.
class TranspositionTable {
public:
    explicit TranspositionTable(int bits)
        : _size(std::size_t{1} << bits),
          _mask(_size - 1),
          // Searches stop at 3/4 full; threads may each enter a few positions more before they see it.
          _capacity(_size / 4 * 3 + 4096),
          _used(new std::uint32_t[_capacity]) {
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        const std::size_t bytes = std::max(_size * sizeof(std::uint64_t), kHugePage);
        _slots = static_cast<std::uint64_t*>(std::aligned_alloc(kHugePage, bytes));
        if (_slots == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(_slots, bytes, MADV_HUGEPAGE);
#endif
        std::memset(_slots, 0, bytes);
    }
    ~TranspositionTable() {
        std::free(_slots);
    }
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    void Prefetch(std::uint64_t key) const {
        __builtin_prefetch(_slots + (key & _mask));
    }

    // True when the key was not there before.
    bool Insert(std::uint64_t key) {
        std::size_t i = key & _mask;
        while (_slots[i] != 0) {
            if (_slots[i] == key) return false;
            i = (i + 1) & _mask;
        }
        _slots[i] = key;
        // One thread: no other can enter a key between the load and the store.
        const std::size_t k = _count.load(std::memory_order_relaxed);
        _count.store(k + 1, std::memory_order_relaxed);
        if (k < _capacity) _used[k] = static_cast<std::uint32_t>(i);
        return true;
    }
    // One thread's block of the list of used slots: [next, end) is still free.
    struct Block {
        std::size_t next = 0;
        std::size_t end = 0;
    };
    // The same, for tables that several threads enter keys in at once; each thread passes a block of its own.
    bool InsertShared(std::uint64_t key, Block& block) {
        std::size_t i = key & _mask;
        for (;;) {
            std::uint64_t seen = __atomic_load_n(_slots + i, __ATOMIC_RELAXED);
            if (seen == 0) {
                if (__atomic_compare_exchange_n(_slots + i, &seen, key, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
                    Record(i, block);
                    return true;
                }
                // Another thread took the slot first; `seen` is now its key.
            }
            if (seen == key) return false;
            i = (i + 1) & _mask;
        }
    }
    // With threads, the count includes the unfilled rest of each thread's block: full a few hundred keys early.
    bool Full() const {
        return _count.load(std::memory_order_relaxed) * 4 >= _size * 3;
    }

    // Only while no thread enters keys.
    void Clear() {
        const std::size_t count = _count.load(std::memory_order_relaxed);
        if (count <= _capacity && count * 8 < _size) {
            // The unfilled rest of a thread's block holds 0s, which clear slot 0 once more.
            for (std::size_t k = 0; k < count; ++k) _slots[_used[k]] = 0;
        } else {
            std::memset(_slots, 0, _size * sizeof(std::uint64_t));
        }
        _count.store(0, std::memory_order_relaxed);
    }

private:
    static constexpr std::size_t kBlock = 256;
    // Notes where a key went, so that a small search clears cheaply (past the capacity Clear wipes the whole table).
    void Record(std::size_t slot, Block& block) {
        if (block.next == block.end) {
            const std::size_t k = _count.fetch_add(kBlock, std::memory_order_relaxed);
            block.next = k;
            block.end = k + kBlock;
            // Zeroed first, so that Clear may read the whole block however little of it was filled.
            for (std::size_t j = k; j < block.end && j < _capacity; ++j) _used[j] = 0;
        }
        const std::size_t k = block.next++;
        if (k < _capacity) _used[k] = static_cast<std::uint32_t>(slot);
    }

    std::size_t _size;
    std::size_t _mask;
    std::size_t _capacity;
    std::unique_ptr<std::uint32_t[]> _used;
    // Apart from the fields every probe reads, so that a thread counting its keys does not take their line away.
    alignas(64) std::atomic<std::size_t> _count{0};
    std::uint64_t* _slots;
};

// The moves of a position, in the order the search tries them.
// Which moves the generator offers. SHIPPED and FAST offer every move a win could need (FAST prunes more of those
// it cannot); LEAN offers only the moves most wins are made of, for a search that wins quickly or not at all.
enum class Pruning { SHIPPED, FAST, LEAN };
void Generate(const State& s, int drawCount, Pruning pruning, MoveList& out);

bool Unreachable(const State& s);
State StateOf(const Table& table);

}  // namespace dealgen::solver
