#pragma once

namespace brivell {

// SIGINT and SIGTERM ask the game to quit. The handler only sets a flag; the main loop reads it
// between frames and ends through the game's quit command, which saves first.
void CatchQuitSignals();
bool QuitSignalReceived();

}  // namespace brivell
