// The one place that ties the managers' calls to each other. A manager that
// needs one above its own folder (src/layers.txt) declares what it needs as
// Links; BindManagers fills them, each reaching the other side through its
// single instance at the moment of the call, so the binding holds for every
// scene built after it (the game's and each test's).
#pragma once

// Binds every manager's Links; RegisterGameComponents calls it.
void BindManagers();
