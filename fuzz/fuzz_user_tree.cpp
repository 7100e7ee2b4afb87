// Hostile text as the stored user-info tree, through the path of every start: parse, migrate, write back. Nothing
// may crash, overflow or read out of bounds, and the written tree must read and migrate again to the same text
// (a migrated tree is one the migration leaves as it is).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/saves/UserStore.h"
#include "data/user/UserInfoData.h"

// Signed overflow and bad enum loads are faults here, not warnings: stop at the first.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// A guest table that knows guests 1 to 200.
bool KnownGuest(int id) {
    return id >= 1 && id <= 200;
}

std::string Migrated(UserInfoData info) {
    info.VersionCheck(KnownGuest, AppLanguage::ENG);
    // What the lobby and the roulette read of the stored counts.
    (void)info.luckySpin->IsCanSpin();
    (void)info.luckySpin->remainCount();
    (void)info.luckySpin->IsFirstFree();
    (void)info.item->IsCoinDouble();
    return UserStore::ToJson(info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto info = UserStore::ParseUserInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!info) return 0;
    const std::string written = Migrated(*info);
    const auto again = UserStore::ParseUserInfo(written);
    Require(again.has_value());
    Require(Migrated(*again) == written);
    return 0;
}
