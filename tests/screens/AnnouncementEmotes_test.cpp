// Her faces in the morning mail, over the real pack's strips (the hub's
// fixture loads the bank): which strips each face carries and how the
// blink, the twitch and the tears run.
#include "AnnouncementDialog.h"

#include "HubTestSupport.h"
#include "Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TMailTest = HubTest;

// The mail with one face shown. A DECLINE draws one of three faces, so it
// is drawn again until the pouting one comes up.
std::shared_ptr<TAnnouncementDialog> MailShowing(int emote) {
    auto mail = TAnnouncementDialog::Create();
    for (int tries = 0; tries < 500 && mail->ee != emote; ++tries) {
        mail->PickEmote(TAnnouncementDialog::ACCEPTED);
        mail->PickEmote(emote);
    }
    return mail;
}

// The runs of ticks in which a strip was shown: their lengths and the
// gaps between them.
struct Runs {
    std::vector<int> shown, gaps;
};

Runs Watch(TAnnouncementDialog& mail,
           std::shared_ptr<TSprite> (TAnnouncementDialog::*strip)() const, int ticks) {
    Runs runs;
    int length = 0, gap = 0;
    bool seen = false;
    for (int tick = 0; tick < ticks; ++tick) {
        mail.Manage();
        const auto sprite = (mail.*strip)();
        if (sprite && sprite->active == 1) {
            if (length == 0 && seen) runs.gaps.push_back(gap);
            ++length;
            gap = 0;
            seen = true;
        } else {
            if (length > 0) runs.shown.push_back(length);
            length = 0;
            ++gap;
        }
    }
    return runs;
}

} // namespace

TEST_F(TMailTest, EachFaceCarriesItsStrips) {
    struct Row {
        int emote;
        bool blink, twitch, tears;
    };
    const Row rows[] = {
        {TAnnouncementDialog::ACCEPTED, false, false, false},
        {TAnnouncementDialog::CANCEL, true, false, false},
        {TAnnouncementDialog::MIN_DECLINE, false, false, false},
        {TAnnouncementDialog::DECLINE, true, true, false},
        {TAnnouncementDialog::MAX_DECLINE, true, false, false},
        {TAnnouncementDialog::FAILED, true, false, true},
        {TAnnouncementDialog::PONDER, true, false, false},
        {TAnnouncementDialog::CHOOSE, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.emote);
        auto mail = MailShowing(r.emote);
        ASSERT_EQ(mail->ee, r.emote);
        EXPECT_EQ(mail->EmoteBlink() != nullptr, r.blink);
        EXPECT_EQ(mail->EmoteTwitch() != nullptr, r.twitch);
        EXPECT_EQ(mail->EmoteTears() != nullptr, r.tears);
        // A face shows open eyes at first; the tears run at once.
        if (r.blink) {
            EXPECT_EQ(mail->EmoteBlink()->active, 0);
        }
        if (r.twitch) {
            EXPECT_EQ(mail->EmoteTwitch()->active, 0);
        }
        if (r.tears) {
            EXPECT_EQ(mail->EmoteTears()->active, 1);
        }
        mail->Kill();
    }
}

// The pouting face: the blink and the twitch each run their own cycle. The
// first pass runs at 500 ms a frame (five frames for the blink, the
// twitch's one frame); later passes last 200-500 ms (blink) and 300-550 ms
// (twitch); the waits 2000-4000 ms and 470-3000 ms. At 200 ticks a second.
TEST_F(TMailTest, ThePoutingFaceBlinksAndTwitchesOnTheirOwnCycles) {
    struct Row {
        const char* what;
        std::shared_ptr<TSprite> (TAnnouncementDialog::*strip)() const;
        int firstPass, passMin, passMax, waitMin, waitMax, atLeast;
    };
    const Row rows[] = {
        {"blink", &TAnnouncementDialog::EmoteBlink, 500, 40, 100, 400, 800, 4},
        {"twitch", &TAnnouncementDialog::EmoteTwitch, 100, 60, 110, 94, 600, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto mail = MailShowing(TAnnouncementDialog::DECLINE);
        ASSERT_EQ(mail->ee, TAnnouncementDialog::DECLINE);
        const Runs runs = Watch(*mail, r.strip, 200 * 30);
        ASSERT_GE(runs.shown.size(), static_cast<size_t>(r.atLeast));
        EXPECT_NEAR(runs.shown.front(), r.firstPass, 2);
        // The last run may be cut off by the end of the watch.
        for (size_t i = 1; i + 1 < runs.shown.size(); ++i) {
            EXPECT_GE(runs.shown[i], r.passMin - 2) << i;
            EXPECT_LE(runs.shown[i], r.passMax + 2) << i;
        }
        for (const int gap : runs.gaps) {
            EXPECT_GE(gap, r.waitMin - 2);
            EXPECT_LE(gap, r.waitMax + 2);
        }
        mail->Kill();
    }
}

TEST_F(TMailTest, TheCryingFaceBlinksOverRunningTears) {
    auto mail = MailShowing(TAnnouncementDialog::FAILED);
    ASSERT_EQ(mail->ee, TAnnouncementDialog::FAILED);
    auto tears = mail->EmoteTears();
    ASSERT_TRUE(tears);
    const Runs blinks = Watch(*mail, &TAnnouncementDialog::EmoteBlink, 200 * 12);
    EXPECT_GE(blinks.shown.size(), 2u);
    // The tears keep running, ten frames in a five-second loop.
    EXPECT_EQ(tears->active, 1);
    EXPECT_EQ(tears->FramesTotal, 10);
    EXPECT_EQ(tears->AnimLength, 1000);
    mail->Kill();
}

// Another face in between: coming back shows open eyes and waits the
// whole 2000-4000 ms again before the next blink.
TEST_F(TMailTest, AChangeOfFaceStartsItsBlinkWaitAfresh) {
    auto mail = MailShowing(TAnnouncementDialog::CANCEL);
    int ticks = 0;
    while (ticks < 2000 && mail->EmoteBlink()->active == 0) {
        mail->Manage();
        ++ticks;
    }
    ASSERT_EQ(mail->EmoteBlink()->active, 1) << "mid-blink";
    mail->PickEmote(TAnnouncementDialog::ACCEPTED);
    EXPECT_FALSE(mail->EmoteBlink());
    mail->PickEmote(TAnnouncementDialog::CANCEL);
    ASSERT_TRUE(mail->EmoteBlink());
    EXPECT_EQ(mail->EmoteBlink()->active, 0);
    int firstShown = -1;
    for (int tick = 0; tick < 1000 && firstShown < 0; ++tick) {
        mail->Manage();
        if (mail->EmoteBlink()->active == 1) firstShown = tick;
    }
    EXPECT_GE(firstShown, 399);
    EXPECT_LE(firstShown, 800);
    mail->Kill();
}
