/*
 * Runs espeak-ng as a child process, collects the WAV it writes to a pipe and turns it into
 * trimmed mono float samples. RunEspeak builds the argument and environment arrays, starts the
 * program with its standard output on a pipe, reads to end of file, then waits for the exit
 * status. ReadWav walks the RIFF chunks. Speak repeats the run through runner_ until two runs in a
 * row give identical bytes, then trims and levels the result.
 */
#include "SpeechMaker.h"

#include "Synth.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

extern char** environ;

namespace {

// Little-endian read of 1 to 4 bytes starting at `at`; every caller keeps at + bytes within b.
uint32_t LE(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// The sound server espeak-ng is pointed at: a path that is never a socket,
// so its client gives up at once, creating nothing and drawing no random
// numbers.
constexpr const char* kNoSoundServer = "PULSE_SERVER=unix:/dev/null";

} // namespace

SpeechRun SpeechMaker::RunEspeak(const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment) {
    SpeechRun run;
    std::vector<std::string> env;
    for (const auto& entry : environment) {
        // Any PULSE_SERVER the caller passes is dropped, so the child sees exactly one, this
        // tool's.
        if (entry.rfind("PULSE_SERVER=", 0) != 0) env.push_back(entry);
    }
    env.push_back(kNoSoundServer);
    std::vector<char*> envp;
    // argv and envp point into the strings of env and command, which stay alive and unchanged
    // until the spawn returns.
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> command = {"espeak-ng"};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec, so a program started at the same time by another
    // thread does not hold this pipe open (its end is duplicated onto the
    // child's standard output, which stays open).
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the write end becomes standard output, the read end is closed, and standard
    // error goes to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end at once, so read sees end of file when the child exits; left
    // open, the loop below would never end.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    run.started = true;
    char buffer[65536];
    // Output is read to the end before waiting, because a child that filled the pipe would block
    // on writing while the parent blocked in waitpid. A read interrupted by a signal is retried;
    // any other error ends reading with what was collected.
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0) {
            run.output.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports -1, which Speak treats as a failed run.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

SpeechRun SpeechMaker::RunEspeakHere(const std::vector<std::string>& args) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    return RunEspeak(args, environment);
}

bool SpeechMaker::ReadWav(const std::string& bytes, std::vector<float>& samples, int& rate) {
    samples.clear();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    int channels = 0, bits = 0;
    size_t pos = 12;
    // Each chunk is an id and a 32-bit size, then the body. A data chunk before fmt fails the
    // check below, because bits is still 0.
    while (pos + 8 <= bytes.size()) {
        const std::string id = bytes.substr(pos, 4);
        const uint32_t size = LE(bytes, pos + 4, 4);
        const size_t body = pos + 8;
        // The fmt fields read are channels at offset 2, sample rate at 4 and bits per sample at
        // 14.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            channels = static_cast<int>(LE(bytes, body + 2, 2));
            rate = static_cast<int>(LE(bytes, body + 4, 4));
            bits = static_cast<int>(LE(bytes, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) return false;
            // Written to a pipe, the data size is a placeholder: take what is there.
            const size_t end = std::min<size_t>(bytes.size(), body + static_cast<size_t>(size));
            // Frames that do not fit whole are left out. Stereo pairs are averaged into one
            // sample, and values are divided by 32768, so results lie in [-1, 1).
            for (size_t at = body; at + 2 * channels <= end; at += 2 * channels) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<float>(static_cast<int16_t>(LE(bytes, at + 2 * c, 2))) /
                           32768.0f;
                samples.push_back(sum / static_cast<float>(channels));
            }
            return !samples.empty();
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        pos = body + size + (size & 1);
    }
    return false;
}

bool SpeechMaker::Speak(const std::string& text, std::vector<float>& samples, int& rate,
                        std::string& error) const {
    const std::vector<std::string> args = {
        "--stdout", "-v", voice_, "-s", std::to_string(speed_), "-p", std::to_string(pitch_), text};
    // espeak-ng gives the same bytes for the same line unless something
    // outside this tool disturbs a run: the line is taken from the first two
    // runs in a row that agree.
    std::string previous;
    bool agreed = false;
    // A run that cannot start, exits nonzero or gives no readable WAV ends Speak at once; only a
    // disagreement leads to another run. With kMostRuns at 4, runs 1 and 2, then 2 and 3, then 3
    // and 4 are compared.
    for (int run = 0; run < kMostRuns && !agreed; ++run) {
        SpeechRun spoken = runner_(args);
        if (!spoken.started) {
            error = "cannot run espeak-ng (is it installed? scripts/setup installs it)";
            return false;
        }
        if (spoken.status != 0 || !ReadWav(spoken.output, samples, rate)) {
            error = "espeak-ng gave no speech for \"" + text + "\" with voice '" + voice_ + "'";
            return false;
        }
        // samples and rate hold the decoding of the latest run, which on agreement is the same as
        // the previous run's.
        agreed = run > 0 && spoken.output == previous;
        previous = std::move(spoken.output);
    }
    if (!agreed) {
        error = "espeak-ng spoke \"" + text + "\" differently in " + std::to_string(kMostRuns) +
                " runs (no two in a row alike), so the pack would not build the same twice";
        return false;
    }
    // Trim the silence around the words, keeping a breath at each end.
    const float quiet = 0.01f;
    size_t first = 0, last = samples.size();
    while (first < last && std::fabs(samples[first]) < quiet) ++first;
    while (last > first && std::fabs(samples[last - 1]) < quiet) --last;
    // rate / 20 samples is 50 ms: 1102 samples at 22050.
    const size_t margin = static_cast<size_t>(rate / 20);
    // The margins are clamped to the buffer at both ends.
    first = first > margin ? first - margin : 0;
    last = std::min(samples.size(), last + margin);
    samples = std::vector<float>(samples.begin() + static_cast<long>(first),
                                 samples.begin() + static_cast<long>(last));
    if (samples.empty()) {
        error = "espeak-ng gave only silence for \"" + text + "\"";
        return false;
    }
    Synth::Normalise(samples, 0.85f);
    Synth(rate).SoftenEnds(samples, 0.01);
    return true;
}
