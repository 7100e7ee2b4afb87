/*
 * Forwards the card engine's analytics calls to the static manager and passes its results back;
 * log records go on as pointers to the caller's own object.
 */
#include "cards/CardAnalytics.h"

#include "services/FireBaseAnalyticsManager.h"

std::string ICardAnalytics::GetPlayGameKey() {
    return FireBaseAnalyticsManager::GetPlayGameKey();
}

std::string ICardAnalytics::GetUserId() {
    return FireBaseAnalyticsManager::GetUserId();
}

void ICardAnalytics::SendGameStartLog(const Firebase_Game_Start_Log& log) {
    FireBaseAnalyticsManager::SendGameStartLog(&log);
}

bool ICardAnalytics::SendGameEndLog(const Firebase_Game_Data& data) {
    return FireBaseAnalyticsManager::SendGameEndLog(&data);
}
