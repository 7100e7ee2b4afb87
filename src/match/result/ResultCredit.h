#pragma once
#include <string>

#include "data/app/AppItemRecords.h"
#include "match/MatchNeighbours.h"

class AppManager;

// What one result pays: the wallet, the best coin result, the main and daily missions. Applied in one commit with
// the user record's save and the end of the crash-safe record, by the result screen's confirmation and by the
// start-up reader alike.
struct ResultCredit {
    int coin = 0;  // into the coins of `theme`
    int star = 0;
    int bestCoin = 0;
    int theme = 0;
    bool cleared = false;
    std::string missions;  // "1,4,17": main-mission categories, one count each
    int dailyCoin = 0;
    int dailyDoubledCoin = 0;
    int runs = 0;
    float time = 0;
    int noRetryWin = 1;
    bool adSkipMissions = false;
    bool raiseEvents = false;
    int recordId = 0;
};

// Pays a credit; a negative coin or star count pays nothing (a result never takes from the wallet).
void ApplyResultCredit(AppManager& app, const ResultCredit& credit);
struct StoredResult;
// What the start-up reader pays for a stored record whose damaged entries are kept aside: its theme absent
// meaning the current one, its mission list cut to the categories it can carry, each once.
ResultCredit StoredResultCredit(const StoredResult& stored, int currentTheme);
// The star events of a paid-out result, through the local analytics sink.
void SendResultAnalytics(int totalStar, int comboAndBaseStar, const ResultCoinStar& deckEffect);

// The start-up reader: a result left by a run that ended before its confirmation is paid once and forgotten. Its
// damaged entries (a check that fails, a value no match can pay, a theme that does not exist) are kept aside
// unpaid first.
class ResultRecordReader : public IMatchResultRecord {
public:
    void CheckNotSavedResult() override;
};
