#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "events/lucky/LuckyDraws.h"

namespace test {

// A generator that answers the numbers a test scripts, in order, and records the ranges it was asked for. An answer
// outside the asked range fails the test: the script would describe a draw the game cannot make.
class ScriptedRange {
public:
    explicit ScriptedRange(std::vector<int> answers) : _answers(answers.begin(), answers.end()) {}
    lucky::RangeFn Fn() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            if (_answers.empty()) {
                ADD_FAILURE() << "no scripted answer for [" << lo << ", " << hi << ")";
                return lo;
            }
            const int r = _answers.front();
            _answers.pop_front();
            EXPECT_TRUE(r >= lo && r < hi) << r << " outside [" << lo << ", " << hi << ")";
            return r;
        };
    }
    std::vector<std::pair<int, int>> asked;

private:
    std::deque<int> _answers;
};

}  // namespace test
