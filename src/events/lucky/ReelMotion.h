#pragma once

// One reel of the lucky cards as numbers, frame by frame. x is the content coordinate at the window's centre; the
// item with content index r sits at r * itemSize and shows entry r mod itemCount. A spin runs at a constant speed,
// jumps once so that its braking ends centred on an item showing the chosen entry, then brakes linearly. A move of
// the content by v changes x by -v.
namespace lucky {

// r mod n brought into [0, n); 0 when n is not positive.
int Wrap(int r, int n);
// The one move, in the frame braking starts, that makes a braking of `finalDistance` from x end centred on an item
// showing `selectIndex`.
float ReelAlignment(float x, float finalDistance, float itemSize, int itemCount, int selectIndex);

class ReelMotion {
public:
    float itemSize = 200;
    int itemCount = 0;
    float speedStart = -100;  // units per frame
    float speedEnd = 0;
    float stopTime = 3.5f;  // seconds
    // The braking plan of the running spin, and the braking distance run so far.
    int stopFrameCount = 0;
    float speedAdd = 0;
    float finalDistance = 0;
    float currentDistance = 0;

    // Starts a spin from x; false (and nothing moves) without entries or with an entry that is not one.
    bool Start(float x, int selectIndex, float duration, float delay);
    // One frame; true in the frame the spin ends.
    bool Step(float dt);

    float X() const { return _x; }
    bool Running() const { return _running; }
    // The content index under the window's centre.
    int CentreIndex() const;

private:
    void Move(float v) { _x -= v; }

    float _x = 0;
    int _select = 0;
    float _duration = 0, _delay = 0, _waited = 0, _elapsed = 0;
    bool _running = false, _braking = false;
    int _j = 0;
};

}  // namespace lucky
