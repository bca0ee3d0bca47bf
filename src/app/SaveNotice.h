#pragma once
// The player is told once when the progress cannot be saved (read-only folder, locked store,
// disk full, a file that is no store of this game), and purchases stay closed while nothing can
// be saved, so nothing is paid for that vanishes on the next start.
namespace zel::savenotice {

constexpr int TEXT_CANNOT_SAVE = 315;      // "|0|" stands for the cause
constexpr int TEXT_PURCHASES_CLOSED = 316;

// Shows the pending notice as a tip on the running scene; waits while scenes change. Runs every
// frame (scheduled by GameContext::init).
void update();

// True when a purchase may go on; otherwise the player is told why and nothing is charged.
bool purchasesOpen();

}  // namespace zel::savenotice
