/*
 * Keeps one self-rewriting status line on a stream, using a carriage return and the
 * erase-to-end-of-line escape, and formats byte counts for the summary.
 */
#include "Progress.h"

#include <unistd.h>

// Whether to report is decided once here, from the stream's file descriptor or the force flag.
Progress::Progress(std::FILE* stream, bool force)
    : stream_(stream), enabled_(force || ::isatty(::fileno(stream)) == 1),
      start_(std::chrono::steady_clock::now()) {}

void Progress::Step(const char* verb, const std::string& what, int n, int total) {
    if (!enabled_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // A terminal redrawn for each of hundreds of pictures a second would
    // cost more than the drawing: every 50 ms and the last step only.
    const auto now = std::chrono::steady_clock::now();
    // lastDrawn_ starts at the clock's epoch, so the first step always draws. The final step (n ==
    // total) is never skipped.
    if (n != total && now - lastDrawn_ < std::chrono::milliseconds(50)) return;
    lastDrawn_ = now;
    // Pads n to the number of digits in total: with total 828, step 12 prints as "[ 12/828]".
    const int width = static_cast<int>(std::to_string(total).size());
    std::fprintf(stream_, "\r\033[K[%*d/%d] %s %s", width, n, total, verb, what.c_str());
    std::fflush(stream_);
}

void Progress::Finish(const std::string& summary) {
    if (!enabled_) return;
    std::fprintf(stream_, "\r\033[K%s\n", summary.c_str());
    std::fflush(stream_);
}

double Progress::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Whole kilobytes are truncated, so 1536 gives "1 KB". 1572864 gives "1.5 MB".
std::string HumanSize(unsigned long long bytes) {
    char text[32];
    if (bytes >= 1024ull * 1024) {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024));
    } else if (bytes >= 1024) {
        std::snprintf(text, sizeof text, "%llu KB", bytes / 1024);
    } else {
        std::snprintf(text, sizeof text, "%llu bytes", bytes);
    }
    return text;
}
