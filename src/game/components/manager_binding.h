// The one place that ties the managers' calls to each other, and the one
// that reads their single instances. It fills the services record
// (game/shared/services.h) through which every other file reaches a manager.
// A manager that needs one above its own folder (src/layers.txt) declares
// what it needs as Links; BindManagers fills them too, each reaching the
// other side through its single instance at the moment of the call, so the
// binding holds for every scene built after it (the game's and each test's).
#pragma once

// Binds the services record and every manager's Links;
// RegisterGameComponents calls it.
void BindManagers();
