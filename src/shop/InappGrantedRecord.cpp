/*
 * Keeps the list as one id a line in a single preference entry. The entry is parsed anew on each
 * call, so there is no copy in memory that could differ from it. Add writes the whole list back,
 * oldest first, as part of whatever batch its caller has open.
 */
#include "shop/InappGrantedRecord.h"

#include <algorithm>
#include <vector>

#include "engine/system/PlayerPrefs.h"
#include "shop/InappManager.h"

namespace {

// One id a line. Lines that are not ids (a damaged entry) are skipped: the worst they cost is a redelivery that
// is granted again, never a crash.
std::vector<std::string> Load() {
    std::vector<std::string> ids;
    const std::string text = engine::PlayerPrefs::GetString(InappManager::kGrantedKey);
    size_t start = 0;
    // Stops at 512 ids, twice what Add keeps, so an overgrown entry stays cheap to read.
    while (start < text.size() && ids.size() < InappGrantedRecord::kMaxKept * 2) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start && end - start <= InappGrantedRecord::kMaxIdLength)
            ids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

}  // namespace

bool InappGrantedRecord::Contains(const std::string& transactionId) {
    if (transactionId.empty()) return false;
    const std::vector<std::string> ids = Load();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

bool InappGrantedRecord::Add(const std::string& transactionId) {
    if (transactionId.empty() || transactionId.size() > kMaxIdLength ||
        transactionId.find_first_of("\r\n") != std::string::npos)
        return false;
    std::vector<std::string> ids = Load();
    if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return true;
    ids.push_back(transactionId);
    // The newest ids are at the end: with 257 of them, the first one goes.
    if (ids.size() > kMaxKept) ids.erase(ids.begin(), ids.end() - kMaxKept);
    std::string text;
    for (const std::string& id : ids) text += id + "\n";
    engine::PlayerPrefs::SetString(InappManager::kGrantedKey, std::move(text));
    return true;
}
