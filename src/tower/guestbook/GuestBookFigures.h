#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct ExportCookGuest;

// The few things the guest book asks of a guest figure: the book's figures stand still, take no taps and are
// lent to whichever row or page shows them.
namespace guestbook {

// The figure's animation states, numbered as the figures' controllers number them.
enum class FigureAni : int { Idle = 0, Greeting = 3 };

// A figure made from the guest's template "Prefab/Guest/{res}" under parent, keeping the template's name, its tap
// area off and set up; null when the guest has no template.
engine::GameObject* MakeFigure(const ExportCookGuest& row, engine::Transform* parent);
// Set up again (a figure sets itself up once), at speed 1, with its row.
void PrepareFigure(engine::GameObject& figure, const ExportCookGuest& row);
void SetFigureAni(engine::GameObject& figure, FigureAni ani);
// The drawing order of the figure's sprites: their template depths + depth.
void SetFigureDepth(engine::GameObject& figure, int depth);

}  // namespace guestbook

#include <memory>

#include "engine/timing/FrameTask.h"

namespace engine {
class Texture;
}  // namespace engine

namespace guestbook {
// Fills the share card with the guest and renders it into *picture (left null when the card cannot draw).
engine::FrameTask CaptureGuestCard(engine::GameObject& card, const ExportCookGuest& row,
                                   std::shared_ptr<std::shared_ptr<engine::Texture>> picture);
}  // namespace guestbook
