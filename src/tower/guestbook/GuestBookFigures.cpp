/*
 * Builds guest figures for the book and adjusts them through their GuestBase component. MakeFigure
 * guarantees that component; the other figure helpers do nothing on an object without it. The
 * share card is rendered by a task that has to be awaited before its picture is read.
 */
#include "tower/guestbook/GuestBookFigures.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UICollider.h"
#include "tower/guests/GuestBase.h"
#include "tower/guests/UIGuestCapture.h"

namespace guestbook {

namespace {
GuestBase* FigureOf(engine::GameObject& figure) {
    return figure.GetComponent<GuestBase>();
}

}  // namespace

engine::GameObject* MakeFigure(const ExportCookGuest& row, engine::Transform* parent) {
    auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/" + row.res);
    engine::GameObject* figure = tmpl ? tmpl->Instantiate(parent) : nullptr;
    if (!figure) return nullptr;
    // Guest templates are drawn on the tower's layer; in the book they belong to the popup's.
    if (parent) figure->SetLayerRecursively(parent->gameObject().layer);
    GuestBase* guest = FigureOf(*figure);
    // A template without a GuestBase still becomes a usable figure, since the later calls find it
    // through this component.
    if (!guest) guest = figure->AddComponent<GuestBase>();
    // Figures in the book take no taps: a tap belongs to the row or page behind them.
    if (auto* collider = figure->GetComponent<engine::UICollider>()) collider->SetEnabled(false);
    guest->Init();
    // The figure keeps the row's address, so the row must outlive it.
    guest->cookGuestData = &row;
    return figure;
}

void PrepareFigure(engine::GameObject& figure, const ExportCookGuest& row) {
    GuestBase* guest = FigureOf(figure);
    if (!guest) return;
    guest->Init();
    guest->SetSpeed(1);
    guest->cookGuestData = &row;
}

void SetFigureAni(engine::GameObject& figure, FigureAni ani) {
    // The number passes straight through, Greeting as 3, so FigureAni must stay in step with
    // AniState.
    if (GuestBase* guest = FigureOf(figure)) guest->SetAniState(CookUnitAnimator::AniState(int(ani)));
}

void SetFigureDepth(engine::GameObject& figure, int depth) {
    if (GuestBase* guest = FigureOf(figure)) guest->SetOrderDepth(depth);
}

engine::FrameTask CaptureGuestCard(engine::GameObject& card, const ExportCookGuest& row,
                                   std::shared_ptr<std::shared_ptr<engine::Texture>> picture) {
    engine::Ref<UIGuestCapture> capture(card.GetComponent<UIGuestCapture>());
    if (!capture) co_return;
    capture->SetGuestInfo(&row);
    co_await capture->ScreenCapture(nullptr);
    // The card may be destroyed while the capture runs, so it is looked up again and *picture is
    // then left untouched.
    if (UIGuestCapture* c = capture.Get()) *picture = c->Capture();
}

}  // namespace guestbook
