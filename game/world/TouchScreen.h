// The game world's screen input: one scene singleton reads the touches (handheld) or the mouse (desktop) each frame,
// whichever the player used last, tells the advert rules the screen was touched and sends TouchEvents, with an
// outside-the-UI variant for gestures that began and stay off the UI, and zoom events for pinches and the wheel.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

enum class ScreenTouchType : int {
    None = 0,
    TouchStart = 1,
    TouchMoving = 2,
    TouchEnd = 3,
    TouchStartWithOutUI = 4,
    TouchMovingWithOutUI = 5,
    TouchEndWithOutUI = 6,
    EnlargeScreen = 7,
    ShrinkScreen = 8,
};

// `touchPos` is the screen position (z = 0); zero for the zoom types.
struct TouchEvent {
    ScreenTouchType type = ScreenTouchType::None;
    engine::Vector3 touchPos{};
};

class TouchScreen : public SingletonComponent<TouchScreen> {
public:
    // Touches instead of the mouse: set each frame from the pointer the player used last (a phone's page takes
    // touches, a desktop window the mouse, a touch screen with a mouse the one that acted last); kept until then.
    bool handheld = false;

    // The two finger positions at the last pinch step; kept between gestures.
    engine::Vector2 oldPos1{};
    engine::Vector2 oldPos2{};
    bool isScale = false;
    bool isWithOutUI = false;

    void Update() override;
    // Whether `position` is over a UI element; false without a UI event system.
    bool CheckTouchUI(engine::Vector2 position) const;
    static bool isEnLarge(engine::Vector2 old1, engine::Vector2 old2, engine::Vector2 new1, engine::Vector2 new2);

private:
    void TouchPath();
    void MousePath();
    void Pinch();
    void TouchStart(engine::Vector2 position);
    void TouchMoving(engine::Vector2 position);
    void TouchEnd(engine::Vector2 position);
    void Send(ScreenTouchType type, engine::Vector2 position) const;
};

}  // namespace ringmerge
