// The floor's guests: who comes, where they walk, and what the floor does as they arrive and leave.
#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserEventRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/ui/input/UICamera.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"

namespace {
// A draw whose every candidate is refused or has no figure would otherwise try for ever.
constexpr int kGuestDrawTries = 8;
// Checked against the whole list, in which a staff guest counts too.
constexpr int kMaxFloorGuests = 2;

bool ManagerBoostRuns() {
    AppManager* app = AppManager::Existing();
    UserResManager* manager = app ? app->UserResManager() : nullptr;
    return manager && manager->IsValidatePointUpTime();
}
}  // namespace

// Adds to the random 0 to 3 seconds of CreateGuest, so the floor's first guest waits between 2 and
// 7 seconds.
void UICookStore::Start() {
    LoadCookGuest(engine::Random::Range(2.f, 4.f));
}

// Answers null when no guest should come now. Otherwise the answer points at the caller's storage
// and is valid only as long as that is. staff_draw tells CreateGuest which positions and order to
// use.
const std::vector<ExportCookGuest*>* UICookStore::GuestCandidates(std::vector<ExportCookGuest*>& storage,
                                                                  bool& staff_draw) {
    DataManager* data = DataManager::Existing();
    if (!data || !cookStoreData) return nullptr;
    const int theme = cookStoreData->theme;
    UIVellotide* tower = UIVellotide::Instance();
    staff_draw = false;
    if (ManagerBoostRuns() && tower && tower->CurrentCookeStore() == this) {
        // One staff guest at a time: the next can come only after the last has left and its
        // reference was reset.
        if (ui_cook_staff) return nullptr;
        storage = data->GetCookGuestKindList(GuestKind::Staff);
        staff_draw = true;
    } else {
        // References to destroyed guests must go first, or they would take up room under the
        // limit.
        std::erase_if(cookGuestList, [](const engine::Ref<CookGuest>& g) { return !g; });
        // A floor without a cleared menu draws no ordinary guests.
        if (cookStoreData->MenuClearCount() == 0 || int(cookGuestList.size()) >= kMaxFloorGuests) return nullptr;
        storage.clear();
        // A theme's own guests come first. The base theme, 0, leaves the list empty and so goes on
        // to the special and normal lists below.
        if (theme != 0) storage = data->GetCookGuestThemeList(theme);
    }
    if (storage.empty()) {
        if (engine::Random::Range(0, 100) < UIVellotide::SpecialGuestRandomPercent)
            storage = data->GetUserCookGuestSpecialList();
        // Also reached when the special draw succeeds but its list is empty.
        if (storage.empty()) storage = data->GetUserCookGuestNormalList();
    }
    return storage.empty() ? nullptr : &storage;
}

// Draws a candidate, checks that it may enter, and creates it, drawing afresh after each refusal.
// Ends early when there are no candidates at all, and gives up after kGuestDrawTries rounds until
// the next call.
void UICookStore::LoadCookGuest(float add_delay) {
    CookStoreGuestHelper& helper = storeGuestHelper();
    for (int attempt = 0; attempt < kGuestDrawTries; ++attempt) {
        std::vector<ExportCookGuest*> storage;
        bool staff_draw = false;
        const std::vector<ExportCookGuest*>* candidates = GuestCandidates(storage, staff_draw);
        if (!candidates) return;
        const ExportCookGuest* guest = (*candidates)[size_t(engine::Random::Range(0, int(candidates->size())))];
        if (!guest || !helper.IsEnterStoreGuest(*guest, cookStoreData->theme)) continue;
        // Entered only once its figure exists: a guest without one would stay counted as present for ever.
        if (!engine::Resources::LoadTemplate("Prefab/Guest/" + guest->res)) continue;
        helper.EnterStoreGuest(*guest);
        if (CreateGuest(*guest, staff_draw, add_delay)) return;
        // Takes back the entry made just above, since no figure stands for it.
        helper.ExitStoreGuest(*guest);
    }
}

// Places a new figure on the floor, gives it its route and starts its delay. It keeps a pointer to
// the row, which must therefore outlive the guest.
CookGuest* UICookStore::CreateGuest(const ExportCookGuest& guest, bool staff_draw, float add_delay) {
    auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/" + guest.res);
    engine::GameObject* object = tmpl ? tmpl->Instantiate(&transform()) : nullptr;
    if (!object) return nullptr;
    object->name = guest.res;
    object->transform().SetLocalPosition({});
    object->transform().SetLocalRotation(engine::Quaternion::Identity());
    object->transform().SetLocalScale({1, 1, 1});
    object->SetLayerRecursively(gameObject().layer);
    CookGuest* actor = object->GetComponent<CookGuest>();
    if (!actor) actor = object->AddComponent<CookGuest>();
    actor->Init();

    UIVellotide* tower = UIVellotide::Instance();
    if (isGuestScreenOut && tower && tower->ViewCamera() && trans_enter && trans_exit) {
        engine::UICamera* cam = tower->ViewCamera();
        engine::Vector3 e = trans_enter->position(), x = trans_exit->position();
        // Moves the floor's own markers a twentieth of the view's width beyond the left and right
        // edges, so guests appear and vanish off screen. Only x changes; y and z keep the guest on
        // its floor.
        trans_enter->SetPosition({cam->ViewportToWorldPoint({-0.05f, 0, 0}).x, e.y, e.z});
        trans_exit->SetPosition({cam->ViewportToWorldPoint({1.05f, 0, 0}).x, x.y, x.z});
    }
    actor->cookGuestData = &guest;
    actor->delay = engine::Random::Range(0.f, 3.f) + add_delay;
    actor->SetDirectionRight(true);
    const engine::Vector3 enter = trans_enter ? trans_enter->position() : transform().position();
    const engine::Vector3 exit = trans_exit ? trans_exit->position() : transform().position();
    engine::Vector3 wait = trans_wait ? trans_wait->position() : transform().position();
    std::erase_if(cookGuestList, [](const engine::Ref<CookGuest>& g) { return !g; });
    if (staff_draw) {
        // Staff start and end 0.05 further in than the markers, at the fixed order 1.
        actor->SetEnterPosition(enter + engine::Vector3{0.05f, 0, 0});
        actor->SetExitPosition(exit - engine::Vector3{0.05f, 0, 0});
        actor->SetOrderDepth(1);
        ui_cook_staff = actor;
    } else {
        actor->SetEnterPosition(enter);
        actor->SetExitPosition(exit);
        // The guest is not in the list yet, so the size is the index it will get. The renumbering
        // after an exit uses the same formula.
        actor->SetOrderDepth(int(cookGuestList.size()) + GuestStartDepth);
    }
    actor->SetWaitPosition(wait);
    // Half of the guests walk the other way: the ends are swapped, the figure is turned, and the
    // right-hand waiting place is used if the floor has one.
    if (engine::Random::Range(0, 2) == 0) {
        actor->SetDirectionRight(false);
        const engine::Vector3 in = actor->EnterPosition();
        actor->SetEnterPosition(actor->ExitPosition());
        actor->SetExitPosition(in);
        if (trans_wait_r) actor->SetWaitPosition(trans_wait_r->position());
    }
    actor->cookStore = this;
    actor->SetGuestState(CookGuest::GuestState::Delay);
    // The callback holds a reference, so a guest that outlasts its floor calls nothing.
    engine::Ref<UICookStore> self(this);
    actor->onGuestStateEvent = [self](CookGuest* g) {
        if (UICookStore* s = self.Get()) s->OnGuestStateEvent(g);
    };
    actor->SetVisibleRender(visibleRender);
    cookGuestList.emplace_back(actor);
    return actor;
}

// Acts on two states only: at Wait the clerk and an ordinary guest greet each other, and at Exit
// the guest is removed and a successor drawn.
void UICookStore::OnGuestStateEvent(CookGuest* guest) {
    if (!guest) return;
    const bool staff = guest->cookGuestData && guest->cookGuestData->kind == GuestKind::Staff;
    if (guest->state() == CookGuest::GuestState::Wait) {
        CookGuest* clerk = cookClerk.Get();
        if (!clerk || staff) return;
        // True when the clerk stands to the left of the guest, which turns the clerk towards it.
        clerk->SetDirectionRight(clerk->transform().position().x < guest->transform().position().x);
        guest->SetAniState(CookGuest::AnimationState::GreetingEvent);
        clerk->SetAniState(CookGuest::AnimationState::GreetingEvent);
        return;
    }
    if (guest->state() != CookGuest::GuestState::Exit) return;
    // The helper must learn of the exit before LoadCookGuest runs below, or it would still count
    // this guest as present when the next is drawn.
    if (guest->cookGuestData) storeGuestHelper().ExitStoreGuest(*guest->cookGuestData);
    if (ui_cook_staff.Get() == guest) ui_cook_staff.Reset();
    std::erase_if(cookGuestList, [guest](const engine::Ref<CookGuest>& g) { return !g || g.Get() == guest; });
    guest->onGuestStateEvent = nullptr;
    engine::GameObject::Destroy(&guest->gameObject());
    // Closes the gap in the drawing order: with guests at indices 0, 1 and the first gone, the
    // second moves down to GuestStartDepth. Staff keep their own order.
    for (size_t i = 0; i < cookGuestList.size(); ++i) {
        CookGuest* g = cookGuestList[i].Get();
        if (g && !(g->cookGuestData && g->cookGuestData->kind == GuestKind::Staff))
            g->SetOrderDepth(int(i) + GuestStartDepth);
    }
    LoadCookGuest(1);
}

// Starts or ends the jump for the clerk and all guests of the floor; a floor without a clerk holds
// no ceremony.
void UICookStore::ShowGeustCeremony(bool is_play) {
    CookGuest* clerk = cookClerk.Get();
    if (!clerk) return;
    auto each = [&](CookGuest* g) {
        if (!g) return;
        if (is_play)
            g->SetGuestState(CookGuest::GuestState::JumpEvent);
        else if (g->state() == CookGuest::GuestState::JumpEvent)  // an ended ceremony sends no one backwards
            g->SetGuestStatePrev();
    };
    each(clerk);
    // Copied: a guest that returns to its state may leave and change the list.
    const auto guests = cookGuestList;
    for (const auto& ref : guests) each(ref.Get());
}

void UICookStore::ShowClerkGreeting(bool is_play) {
    CookGuest* clerk = cookClerk.Get();
    if (!clerk) return;
    // Ending the greeting sets None outright and does not return to an earlier state, as the
    // ceremony does.
    clerk->SetGuestState(is_play ? CookGuest::GuestState::GreetingEvent : CookGuest::GuestState::None);
}
