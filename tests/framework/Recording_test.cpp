/*
 * Tests the text recording of a session: the byte escaping that lets any file content sit inside
 * one line, the refusal of damaged recordings with a reason that names the line, and a header that
 * goes through TRecording and comes back through TReplay intact. kHead is a valid header up to,
 * but not including, the start line, so cases can extend it, cut it or insert lines before start.
 */
#include "Recording.h"
#include "Replay.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kHead = "# Pelmora recording\nrecording 1\nversion 1\npack 0\ndata no\n"
                          "headless 1\nframe-ms 5\nseeds clock\n";

// Any bytes survive a line's escaping, and the escaped text is one word of
// printable characters.
TEST(Recording, EscapedBytesComeBackWhole) {
    // Covers empty input, a space, the escape character %, quotes and control characters, a high
    // byte and embedded NUL; the three-argument string keeps the NUL that a plain literal would
    // stop at.
    for (const std::string& bytes :
         {std::string(), std::string("plain"), std::string("two words"), std::string("100%"),
          std::string("\"quoted\"\n\r\t"), std::string("caf\xe9"), std::string("\0\x01\xff", 3)}) {
        const std::string text = EscapeBytes(bytes);
        for (char c : text) EXPECT_TRUE(c > ' ' && c < 127 && c != '"') << text;
        std::string back;
        ASSERT_TRUE(UnescapeBytes(text, back)) << text;
        EXPECT_EQ(back, bytes);
    }
    std::string out;
    // A lone %, a single hex digit and non-hex digits are each refused.
    for (const char* broken : {"%", "%4", "%G0", "a%zz"}) EXPECT_FALSE(UnescapeBytes(broken, out));
}

// A damaged recording is refused with the line and what is wrong with it,
// never played; the well-formed one is read.
TEST(Recording, DamagedRecordingsAreRefusedNamingTheLine) {
    struct Case {
        std::string text;
        // The reason only has to appear somewhere in the error text.
        const char* reason; // nullptr: read
    };
    const Case cases[] = {
        {kHead + "start\nclock =0 5*3\n", nullptr},
        {kHead + "start\n\f\v\n", nullptr},
        {"not a recording\n", "is not a recording of this game"},
        {kHead, "ends inside its header"},
        {kHead + "wobble 1\nstart\n", "line 9: unknown header line 'wobble'"},
        {kHead + "file ../escape x\nstart\n", "bad file name"},
        {kHead + "file /etc/passwd x\nstart\n", "bad file name"},
        {kHead + "file a/../../b x\nstart\n", "bad file name"},
        {kHead + "start\nclock 5\n", "bad first reading"},
        {kHead + "start\nclock =0 1*100000000 1*100000000\n", "more readings than"},
        {kHead + "start\nat 5 10 0\nat 6 9 0\n", "input out of order"},
        {"# Pelmora recording\nrecording 2\n", "format 2 is not the format"},
        {kHead + "file a b c\nstart\n", "'file' takes 2 values"},
        {kHead + "defaults a b\nstart\n", "'defaults' takes 1 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TReplay replay;
        std::string error;
        const bool read = replay.Parse(c.text, "r.txt", error);
        EXPECT_EQ(read, c.reason == nullptr) << error;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

// The starting files come back as they were, an empty one (the clean-exit
// marker of any earlier session) and empty default settings too.
TEST(Recording, StartingFilesComeBackWholeEmptyOnesToo) {
    // One file is empty and one holds a NUL and a space; both must come back byte for byte and in
    // order, and hasDefaults with empty defaults must come back as set rather than absent.
    TRecording::Header header;
    header.version = "1";
    header.pack = "0";
    header.frameMs = 5;
    header.files = {{"GoodExit.dat", ""}, {"profiles/Bea.dat", std::string("\0x y", 4)}};
    header.hasDefaults = true;
    const std::string path = platform::SharedDataRoot() + "/recording-empty-files.txt";
    TRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(path, header, error)) << error;
    // Finish closes the recording so Load reads a complete file.
    recording.Finish("quit");
    TReplay replay;
    ASSERT_TRUE(replay.Load(path, error)) << error;
    ASSERT_EQ(replay.Header().files.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(replay.Header().files[i].name, header.files[i].name);
        EXPECT_EQ(replay.Header().files[i].bytes, header.files[i].bytes);
    }
    EXPECT_TRUE(replay.Header().hasDefaults);
    EXPECT_EQ(replay.Header().defaults, "");
}

} // namespace
