#pragma once

// What a front end (the desktop window, the scenario runner, a phone or a browser build) calls in
// the running game besides the buttons it draws: it turns input into these calls and leaves the
// rules of walking and of the action button to the game.

#include "platform/Values.h"

namespace brivell {

class Scene;
class SceneObject;

// The action key: presses the action button, which in a fight strikes; while a pop-up with an
// OK is open, that OK instead, once a pop-up that came by itself (a victory's) has stood a
// moment. True when it clicked a button, for the click's sound.
bool PressAction(Scene& scene);
// Whether the action button (the object tagged "actionbtn") is up. While it is down it is sunk
// out of sight, and taps go through it to the ground.
bool IsActionButtonUp(const SceneObject& actionButton);
// A tap on the ground: the player walks to the spot, a point of the world; not while a pop-up
// waiting for an answer is open, as a tap beside it only misses it.
void WalkPlayerTo(Scene& scene, Vec3 spot);
// Every way out of the program other than the game's own quit button (a window closed, a
// signal, the end of a headless run): the game quits as that button does, saving first.
void QuitGame(Scene& scene);
// The first start's notice about notifications stands open; a browser asks for the permission
// to notify at the tap that closes it.
bool NotificationsNoticeShown(const Scene& scene);

}  // namespace brivell
