#pragma once
#include <string>

// The store transactions already granted, kept in the preference store (InappManager::kGrantedKey) and written in
// the same commit as the grant they belong to. A redelivered transaction found here is finished, not granted again.
// The newest kMaxKept are kept: a store finishes a delivery within a run or two, so an older one never returns.
struct InappGrantedRecord {
    static constexpr size_t kMaxKept = 256;
    static constexpr size_t kMaxIdLength = 256;

    static bool Contains(const std::string& transactionId);
    // Adds the id (ids that are empty, too long or hold a line break are not store ids and are refused).
    static bool Add(const std::string& transactionId);
};
