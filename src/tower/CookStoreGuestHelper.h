#pragma once
#include <cstdint>
#include <map>
#include <vector>

struct ExportCookGuest;

// When one guest last came and went, and how many of its figures are in the tower now.
struct StoreGuestLife {
    int32_t guest_id = 0;
    int32_t active_count = 0;
    int64_t enter_time = 0;  // UTC ticks, 0 until the first entry
    int64_t exit_time = 0;   // UTC ticks, 0 until the first exit
};

// The tower-wide register of the guests present on any floor: it keeps the event and special guests to two at once,
// never the same one twice, and in the base theme lets such a guest come back only two minutes after it left.
class CookStoreGuestHelper {
public:
    bool IsEnterStoreGuest(const ExportCookGuest& guest, int theme_id);
    void EnterStoreGuest(const ExportCookGuest& guest);
    void ExitStoreGuest(const ExportCookGuest& guest);
    StoreGuestLife& GetGuestLife(int guest_id);
    void ClearData();

    const std::vector<const ExportCookGuest*>& activeGuestList() const { return _activeGuestList; }

private:
    std::vector<const ExportCookGuest*> _activeGuestList;
    std::map<int, StoreGuestLife> _guestLifeInfoDic;
};
