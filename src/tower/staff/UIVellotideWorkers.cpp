// The tower's rooftop workers: found under the rooftop group once, shown with the roof's ends as their bounds,
// hidden where they stand, and layered one above the other.
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/staff/CookWorker.h"

void UIVellotide::InitWorkerList() {
    // The search runs only while the list is empty. Later calls keep the workers already found and
    // just renew their visibility and depth.
    if (cookWorkerList.empty() && trans_rooftop) {
        std::vector<CookWorker*> found;
        trans_rooftop->gameObject().GetComponentsInChildren<CookWorker>(found, true);
        for (CookWorker* worker : found) {
            worker->Init();
            cookWorkerList.emplace_back(worker);
        }
    }
    // Without a current store the roof workers count as visible.
    UICookStore* top = CurrentCookeStore();
    SetRoofWorksVisible(top ? top->RoofWorksVisible : true);
    WorkerDepth(WorkDepthDefault);
}

void UIVellotide::SetRoofWorksVisible(bool visible) {
    for (auto& ref : cookWorkerList) {
        CookWorker* worker = ref.Get();
        if (!worker) continue;
        if (!visible) {
            worker->SetVisibleRender(false);
            // None stops the worker's task and also makes the Wait of a later showing a real
            // change of state; SetState would ignore a Wait that was already set.
            worker->SetState(CookWorker::WorkerState::None);
            worker->gameObject().SetActive(false);
            continue;
        }
        worker->SetVisibleRender(true);
        // The ends are read again at each showing, before the worker can start to walk.
        if (trans_roofLeft) worker->SetEnterPosition(trans_roofLeft->position());
        if (trans_roofRight) worker->SetExitPosition(trans_roofRight->position());
        worker->SetDirectionRight(engine::Random::Range(0, 2) == 0);
        worker->gameObject().SetActive(true);
        worker->SetState(CookWorker::WorkerState::Wait);
    }
}

// Neighbours lie ten depths apart: from a depth of 100 the third worker gets 120. A worker that is
// gone keeps its index, so the others do not shift.
void UIVellotide::WorkerDepth(int depth) {
    for (size_t i = 0; i < cookWorkerList.size(); ++i)
        if (CookWorker* worker = cookWorkerList[i].Get()) worker->SetOrderDepth(depth + 10 * int(i));
}
