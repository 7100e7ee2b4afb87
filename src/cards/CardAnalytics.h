#pragma once
#include <string>

#include "services/AnalyticsRecords.h"

// What the card engine asks of the analytics manager (FireBaseAnalyticsManager): a key for a new match and the
// match records it builds. The default hands them to the analytics manager; a test puts its own in.
class ICardAnalytics {
public:
    virtual ~ICardAnalytics() = default;
    // FireBaseAnalyticsManager::GetPlayGameKey.
    virtual std::string GetPlayGameKey();
    // FireBaseAnalyticsManager::GetUserId.
    virtual std::string GetUserId();
    // FireBaseAnalyticsManager::SendGameStartLog: "game_start".
    virtual void SendGameStartLog(const Firebase_Game_Start_Log& log);
    // FireBaseAnalyticsManager::SendGameEndLog: "game_end"; true when it was sent.
    virtual bool SendGameEndLog(const Firebase_Game_Data& data);
};
