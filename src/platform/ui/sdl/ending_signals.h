#pragma once

// The signals that ask a program to end: SIGTERM (a session ending, a kill), SIGINT (Ctrl+C in
// a terminal) and SIGHUP (the terminal it was started from going away). Each asks the window
// system to close the main window, through SDL's own handler, which turns a signal into an
// event once SDL's wait is interrupted. A program that cannot finish closing in time (its
// display server stopped, say, with the program blocked writing to it) is ended at once after
// half a second with exit code 0: it stores nothing, so a prompt end loses nothing.
//
// A signal the program was started with ignored (SIGHUP under nohup) stays ignored.

namespace ui {

// After SDL_Init, which installs SDL's handler for SIGTERM and SIGINT: takes over the three
// signals, passing each on to SDL's handler as a SIGTERM.
void take_over_ending_signals();

// Whether one of the three signals has arrived since take_over_ending_signals(), so that an
// end SDL reports for no signal can be told apart (its display connection lost).
[[nodiscard]] bool ending_signal_received();

} // namespace ui
