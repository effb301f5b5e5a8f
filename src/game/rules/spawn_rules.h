// When the next balloon is released and what it is. The caller makes the
// random draws, in the order that replays a seed: the action's, the size's,
// the colour's and the bonus column's; these functions turn them into a
// balloon by the tables of level_tables.h.
#pragma once

#include "game/rules/match_state.h"

namespace match_rules {

// Adds a frame to the wait since the last spawn. True when a balloon is due
// now: the phase's wait is over and fewer than its most balloons are alive.
// Then the wait starts over and a phase advance that was due takes effect
// (past the last row the match stays on it, and the speed-up stops).
bool SpawnDue(MatchState& match, float frame_delta);

// The action for a draw r in (0, 1]: the first column of the mode's row for
// the previous action whose threshold reaches r. The previous action again
// when none does, and always in a mode without a table (Relax).
quor::BalloonAction DrawnAction(quor::GameMode mode, quor::BalloonAction last, float r);

// The action kept once the caps are applied: a special balloon over its cap
// becomes a regular one; one under it takes a place on its counter. A life
// balloon's cap is the lives missing. Becomes the match's last action.
quor::BalloonAction TakeAction(MatchState& match, quor::BalloonAction action);

// The size for a draw r: a regular balloon's chances follow the previous
// size, a special one's its action. The previous size when no column is
// reached. Becomes the match's last size.
quor::BalloonSize TakeSize(MatchState& match, quor::BalloonAction action, float r);

// A new balloon's value (points, seconds or a skull's penalty) and bonus.
struct BalloonValue {
  int value = 0;
  int bonus = 0;
};
// `column` is the bonus column draw, 0 or 1.
BalloonValue ValueOf(quor::GameMode mode, quor::BalloonAction action, quor::BalloonSize size,
                     int column);

// How many tiny balloons a bunch of `size` releases, and what each is worth.
int BunchCount(quor::BalloonSize size);
int BunchBalloonValue();

// Counts a balloon the pools gave out (spawned or from a bunch); the one
// that takes the phase past its count makes the next spawn advance it.
void CountCreated(MatchState& match);

}  // namespace match_rules
