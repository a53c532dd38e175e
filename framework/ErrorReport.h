#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// How errors reach the player: a box drawn in the game window once the
// display exists, a system message box before that, and the error log.

// 0 until the display is about to be created; then errors are drawn in the
// window.
extern int ErrorsOnScreen;
// Folder of the error log (the shared data folder), with a trailing slash.
extern std::string ErrorLogFolder;
// Every message shown this run, in order, for the state dump.
extern std::vector<std::string> ErrorMessagesShown;

// An error the program cannot continue from, raised to the crash handler of
// the start-up sequence.
class TRaisedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws a TRaisedError carrying the text.
[[noreturn]] void RaiseError(const std::string& text);

// Reports an error. Before the display exists: a system message box, then
// the error is raised. Afterwards: a box in the window until a key or a
// button is pressed, the error log, and, when fatal, the end of the process
// without the clean-exit marker.
void ShowError(const std::string& message, int fatal);

// A system message that does not stop the program ("Default ini file
// restored!").
void ShowSystemMessage(const std::string& message);

// Rewrites the error log with this message, dated.
void WriteErrorLog(const std::string& message);

// Set when an error the program ends on has been reported; the clean-exit
// marker is then not written, so the next start knows this run crashed.
extern int FatalErrorReported;
// Reports an error that reached the crash handler (a raised error, running
// out of memory, any other exception): the error log, once the data folder
// is known, and no clean-exit marker at the end.
void ReportFatalError(const std::string& message);

// Ends the process after a fatal error; tests replace it to observe the end.
using FatalExitFunction = void (*)(int status);
extern FatalExitFunction FatalExit;

// Splits text into lines no wider than width pixels in the default font; a
// run of blanks separates words, and words longer than a line stand alone.
std::vector<std::string> WrapDefaultText(const std::string& text, int width);
