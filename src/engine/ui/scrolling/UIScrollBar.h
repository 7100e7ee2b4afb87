#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/input/UIInput.h"

namespace engine {

class UIWidget;

// A bar that shows where a scroll view's view lies in its content: value 0..1 along the bar, and barSize, the
// share of the bar the thumb covers. The thumb (foreground widget) is laid out inside the widget on the bar's
// own object; dragging the bar moves the value, and listeners hear every change.
class UIScrollBar : public Component, public IPointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return _value; }
    // Clamped to 0..1; listeners hear of a change.
    void SetValue(float value);
    float barSize() const { return _barSize; }
    void SetBarSize(float size);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    bool isHorizontal() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft; }
    UIWidget* foregroundWidget() const { return _foreground.Get(); }
    void SetForegroundWidget(UIWidget* widget);

    // Answers an id for RemoveOnChange.
    int AddOnChange(std::function<void()> callback);
    void RemoveOnChange(int id);
    // The bar whose change is being reported (null outside one).
    static UIScrollBar* current();

    void OnDrag(Vector2 delta) override;

    // Template fields: value, barSize, direction ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"),
    // foreground (path of the thumb's object, relative to this one).
    void ReadFields(const Fields& fields) override;
    void Awake() override;

private:
    void UpdateThumb();
    void Notify();

    float _value = 0;
    float _barSize = 1;
    Direction _direction = Direction::LeftToRight;
    Ref<UIWidget> _foreground;
    std::string _foregroundPath;
    std::vector<std::pair<int, std::function<void()>>> _onChange;
    int _nextCallback = 1;
};

}  // namespace engine
