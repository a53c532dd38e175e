#include "MainScreenHooks.h"

#include "ActionDialog.h"
#include "BitmapFont.h"
#include "ChannelArray.h"
#include "Color.h"
#include "DialogDirectory.h"
#include "DialogOK.h"
#include "Fonts.h"
#include "Game.h"
#include "GameSound.h"
#include "Label.h"
#include "Loaders.h"
#include "MainScreen.h"
#include "Menu.h"
#include "Player.h"
#include "Shadow.h"
#include "SimLog.h"
#include "SoundBank.h"
#include "TaskOffers.h"
#include "platform/Display.h"

namespace {

// A plain message box with white text on the given picture, or on a plain
// box without one, for the stand-ins below.
template <typename Box>
std::shared_ptr<Box> StandInBox(const std::string& text, const std::string& picture) {
    auto box = std::make_shared<Box>();
    const bool plain = picture.empty();
    box->Init(text, plain ? nullptr : LoadImageOrStop(Game->ImagePath + picture, 0),
              plain ? 420 : 0, 0, 0, 0);
    box->MenuCreate();
    box->FixedWidth = 1;
    box->DrawHighlight = plain ? 1 : 0;
    box->CaptionCentreVert = plain ? 0 : 1;
    box->Shadow = TShadow::Create(3, 3, 0.4f);
    box->SetupCaption(
        0, plain ? TColor::Create(255, 255, 255, 1.0f) : TColor::Create(58, 42, 46, 1.0f),
        plain ? TShadow::Create(1, 1, 0.6f) : nullptr, FontDialog16);
    box->Start();
    return box;
}

// Stand-in of the mail: one box listing the letters. Reading it marks them
// read; the answers themselves (and the failure penalties) come with the
// announcement dialog.
class TMailStandIn final : public TDialogOK {
public:
    void Kill() override {
        if (Player) {
            Player->totalunreadresponses = 0;
            Player->readingapplicationmessage.clear();
            Player->aei = 0;
        }
        TDialogOK::Kill();
    }
};

// The offers the job listing stand-in shows: the basic listing.
std::vector<std::string> OfferKeys() {
    std::vector<std::string> keys;
    if (offeredbasictasks)
        for (const auto& [key, task] : *offeredbasictasks)
            if (task) keys.push_back(key);
    return keys;
}

void ShowOffer(TActionDialog& d) {
    CurrentTask = nullptr;
    if (d.te < d.todolist.size() && offeredbasictasks) {
        auto it = offeredbasictasks->find(d.todolist[d.te]);
        if (it != offeredbasictasks->end()) CurrentTask = it->second;
    }
    d.CenterTaskListActionDialog();
}

} // namespace

std::shared_ptr<TDialog> OpenMailDialog() {
    SimLog.Write("stand-in: the mail lists its letters; the answers are not read yet.");
    std::string text = std::to_string(Player->totalunreadresponses) + " unread message(s):";
    for (const auto& name : Player->readingapplicationmessage) text += " RE: " + name + ".";
    return StandInBox<TMailStandIn>(text, "");
}

bool MailChangedFigures(TDialog&) {
    return false;
}

void BuildJobListing(TActionDialog& d) {
    SimLog.Write("stand-in: the job listing shows the basic offers only.");
    d.todolist = OfferKeys();
    d.te = 0;
    d.SetDescriptionLines(442, 256);
    if (!d.todolist.empty()) {
        d.AddButton("arrow_left", "Job Offer Left", 461, 70, "arrow_leftMO");
        d.AddButton("arrow_right", "Job Offer Right", 681, 70, "arrow_rightMO");
    }
    d.AddButton("button_ok", "Job Offer OK", 499, 453);
    d.AddButton("close_text_dark", "Close Dialog", 549, 520, "close_text_light");
    ShowOffer(d);
}

int ManageJobListing(TActionDialog& d, const std::string& clicked) {
    if (clicked == "JOB OFFER LEFT" && d.te > 0) {
        --d.te;
        ShowOffer(d);
    } else if (clicked == "JOB OFFER RIGHT" && d.te + 1u < d.todolist.size()) {
        ++d.te;
        ShowOffer(d);
    } else if (clicked == "JOB OFFER OK") {
        if (d.todolist.empty() || !CurrentTask) return 9;
        d.pickedtask = 1;
        d.PickEmote(TActionDialog::CHOOSE);
        return 13;
    }
    return 0;
}

void DrawJobListing(TActionDialog& d) {
    d.RefreshLines();
    if (d.todolist.empty() || !CurrentTask) {
        FontMenu18->Draw("New posts coming soon", d.detailsXY[0][0] + 60, d.detailsXY[0][1], 0, 0,
                         0, 0, 0);
        return;
    }
    const TTask& t = *CurrentTask;
    FontMenu18->Draw(t.name, d.titleX, 120, 0, 0, 0, 0, 0);
    FontMenu18->Draw(d.PageLine(), 525, 76, 0, 0, 0, 0, 0);
    FontMenu16->Draw(d.DaysLine(), 495, 156, 0, 0, 0, 0, 0);
    FontMenu16->Draw(d.PayLine(), 495, 176, 0, 0, 0, 0, 0);
    FontMenu16->Draw(d.DifficultyLine(), 495, 204, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < d.detailsXY.size(); ++i)
        FontDialog14->Draw(t.description[i], d.detailsXY[i][0], d.detailsXY[i][1], 0, 0, 0, 0, 0);
}

void AddJobApplication(TActionDialog&, const std::string& rating) {
    SimLog.Write("stand-in: the application (" + rating + ") is not filed yet.");
}

void PrepWorkResultsScreen(TTask& task) {
    SimLog.Write("stand-in: the work screen is not prepared for " + task.name + ".");
}

// The statistic bars of the change display. Until they are built the
// display ends as soon as it starts: the bars stay hidden, so the money
// counter (which waits for them) runs at once.

void TMainScreen::LoadStatusBars() {
    SimLog.Write("stand-in: TMainScreen.LoadStatusBars() has no bars yet.");
    play_statbar_slide_sounds = 1;
}

void TMainScreen::LoadSupportBars() {}

void TMainScreen::SetUpStatBarsStartingPositions() {}

void TMainScreen::SetUpStatBarsStartingScales() {}

void TMainScreen::SetUpMeterAnimation() {}

void TMainScreen::StartStatBarMovement() {
    SimLog.Write("stand-in: the statistic bars are not shown yet.");
    onmove = HIDE_STATBARS;
}

void TMainScreen::ManageStatusBarsAnimation() {
    onmove = HIDE_STATBARS;
}

void TMainScreen::DrawStatusBars() {}

void TMainScreen::KillStatusBars() {
    onmove = HIDE_STATBARS;
}
