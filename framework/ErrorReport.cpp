/*
 * Reports errors to the player and records them. Every message goes into ErrorMessagesShown.
 * ShowError then either draws a wrapped box in the game window and waits for a key or a button,
 * or, before ErrorsOnScreen is set or with no display, shows a system message box and throws
 * TRaisedError. On the window path it then rewrites the error log and, when the error is fatal,
 * finishes the recording and calls FatalExit, which tests can replace.
 */
#include "ErrorReport.h"

#include "Game.h"
#include "Input.h"
#include "Replay.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

int ErrorsOnScreen = 0;
int FatalErrorReported = 0;
std::string ErrorLogFolder;
std::vector<std::string> ErrorMessagesShown;

namespace {

// Flushes every C output stream, then ends without running atexit handlers or static destructors.
[[noreturn]] void DefaultFatalExit(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

std::string TwoDigits(int n) {
    char buf[8];
    // Zero-pads to two digits, e.g. 7 becomes "07".
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

void DrawErrorBox(const std::vector<std::string>& lines) {
    // A fixed 600 by 100 box at (100, 250); since ShowErrorOnScreen wraps at 580, lines keep a
    // 10-pixel margin on each side.
    const int boxX = 100, boxY = 250, boxW = 600, boxH = 100;
    const int lineH = platform::DefaultTextHeight();
    platform::SetRotation(0);
    platform::SetScale(1, 1);
    platform::SetAlpha(1.0f);
    platform::SetBlend(platform::Blend::Solid);
    platform::SetColor(0, 0, 0);
    // A black copy offset by 4 pixels gives a drop shadow, then the grey fill and a pale outline
    // go over it.
    platform::DrawRect(boxX + 4, boxY + 4, boxW, boxH, true);
    platform::SetColor(150, 150, 150);
    platform::DrawRect(boxX, boxY, boxW, boxH, true);
    platform::SetColor(220, 220, 200);
    platform::DrawRect(boxX, boxY, boxW, boxH, false);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(0, 220, 220);
    int y = boxY + 10;
    for (const auto& line : lines) {
        const int w = platform::DefaultTextWidth(line);
        // Each line is centred: a 400-pixel line starts at 100 + (600 - 400) / 2 = 200.
        platform::DrawDefaultText(static_cast<float>(boxX + (boxW - w) / 2), static_cast<float>(y),
                                  line);
        y += lineH;
    }
    const std::string prompt = "<press any key>";
    platform::SetColor(0, 220, 0);
    platform::DrawDefaultText(
        static_cast<float>(boxX + (boxW - platform::DefaultTextWidth(prompt)) / 2),
        static_cast<float>(boxY + boxH - 10 - lineH), prompt);
}

// Shows the box until a key or a mouse button is pressed (or the window is
// asked to close). A headless run shows it for one frame and goes on.
void ShowErrorOnScreen(const std::string& message) {
    const auto lines = WrapDefaultText(message, 580);
    // Drops events queued before the box appears, so a key already pressed does not dismiss it at
    // once.
    platform::FlushEvents();
    for (;;) {
        DrawErrorBox(lines);
        platform::Flip(1);
        if (RunsHeadless()) break;
        bool pressed = false;
        platform::Event e;
        // Drains every event of this frame; any key down, mouse down or quit ends the wait.
        while (PollInput(e)) {
            if (e.type == platform::EventType::KeyDown ||
                e.type == platform::EventType::MouseDown || e.type == platform::EventType::Quit) {
                pressed = true;
            }
        }
        if (pressed) break;
        platform::Delay(10);
    }
    platform::SetColor(255, 255, 255);
    // Input goes back to the main loop's own path, with nothing left over
    // from the box and no catch-up for the time it stood.
    platform::FlushEvents();
    FlushKeysAndMouse();
    if (Game) Game->FixedRateLogic.Init();
}

} // namespace

FatalExitFunction FatalExit = DefaultFatalExit;

void RaiseError(const std::string& text) {
    throw TRaisedError(text);
}

std::vector<std::string> WrapDefaultText(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t end = i;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end == i) break;
        const std::string word = text.substr(i, end - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word that does not fit starts a new line; the first word on a line is kept even when
        // it is wider than width.
        if (!line.empty() && platform::DefaultTextWidth(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = end;
    }
    // Empty or all-blank text still gives one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

void WriteErrorLog(const std::string& message) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const platform::DateTime now = platform::Now();
    std::vector<std::string> lines = {
        "Date: " + TwoDigits(now.day) + " " + kMonths[(now.month + 11) % 12] + " " +
            std::to_string(now.year),
        "Time: " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second),
        message};
    std::string bytes;
    // The session's recording plays the run up to the error again.
    if (Recording.Active()) {
        Recording.Flush();
        lines.push_back("Recording: " + Recording.Path());
    }
    // Lines end with CR LF.
    for (const auto& line : lines) bytes += line + "\r\n";
    // Never through a link planted at the log's name.
    platform::WriteLogFile(ErrorLogFolder + "ErrorLog.txt", bytes);
}

void ReportFatalError(const std::string& message) {
    // Set first, so the clean-exit marker is skipped even when there is no folder to log into.
    FatalErrorReported = 1;
    if (!ErrorLogFolder.empty()) WriteErrorLog(message);
}

void ShowSystemMessage(const std::string& message) {
    ErrorMessagesShown.push_back(message);
    platform::ShowMessageBox("Pelmora", message);
}

void ShowError(const std::string& message, int fatal) {
    // Recorded before either path, so the state dump lists it even when the raise below ends the
    // call.
    ErrorMessagesShown.push_back(message);
    if (ErrorsOnScreen && platform::DisplayOpen()) {
        std::fprintf(stderr, "Error: %s\n", message.c_str());
        ShowErrorOnScreen(message);
    } else {
        platform::ShowMessageBox("Error", message);
        // RaiseError throws, so the log write and the fatal exit below run only on the window
        // path.
        RaiseError(message);
    }
    WriteErrorLog(message);
    if (fatal) {
        // The recording is closed with the message before the process ends.
        Recording.Finish("fatal error: " + message);
        FatalExit(1);
    }
}
