#pragma once
#include <map>
#include <utility>
#include <vector>

// The grouped tables (main missions, tutorials, how-to pages) are maps from a group key to the rows of the group.
// The rows are expected sorted by `category` with categories 0, 1, 2, … without gaps, so that the key equals the
// category. The key is not the category itself, though: it starts at 0 and rises by exactly one each time a row's
// category differs from the current key, whatever the categories are. Callers take the key for the category (the
// main-mission progress is saved under it), so the rule stays as it is: categories 0, 2, 2 give three groups of one row
// each, a first row of category 1 leaves an empty group 0, and an empty table gives one empty group 0.
template <class Row>
std::map<int, std::vector<Row>> GroupByCategory(std::vector<Row> rows) {
    std::map<int, std::vector<Row>> groups;
    int key = 0;
    std::vector<Row> current;
    for (Row& row : rows) {
        if (row.category != key) {
            groups[key] = std::move(current);
            current = {};
            ++key;
        }
        current.push_back(std::move(row));
    }
    groups[key] = std::move(current);
    return groups;
}
