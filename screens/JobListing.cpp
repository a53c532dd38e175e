// The job listing kind of the action dialog: three tabs of offers, the
// membership purchase, and the application filed when a listing closes
// after an offer was picked.
#include "JobListing.h"

#include "ActionDialog.h"
#include "BitmapFont.h"
#include "Button.h"
#include "ChannelArray.h"
#include "Counter.h"
#include "Fonts.h"
#include "Game.h"
#include "GameObject.h"
#include "GameSound.h"
#include "ImageBank.h"
#include "JobListingResultScreen.h"
#include "JobMail.h"
#include "Loaders.h"
#include "MainScreenHooks.h"
#include "Menu.h"
#include "Player.h"
#include "PlayerChanges.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "platform/Display.h"
#include "platform/Picture.h"

#include <nlohmann/json.hpp>

namespace {

// Plays at full volume; without the sound or the game's channels nothing happens.
void Play(const std::shared_ptr<TGameSound>& sound) {
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

void SetBox(TActionDialog& d, const std::string& picture) {
    // The same box picture is not loaded again, so repeated tab switches on one box cost nothing.
    if (d.BoxPicture == picture) return;
    d.BoxPicture = picture;
    d.Background = LoadImageOrStop("incbin::Data/graphics/" + picture, 0);
    // The box is drawn from its top-left corner.
    if (d.Background) d.Background->SetHandle(0, 0);
}

void SetTabPicture(TActionDialog& d, const std::string& key, const std::string& picture) {
    auto b = d.Menu ? d.Menu->FindButton(key) : nullptr;
    // A missing menu or button leaves the tab as it was.
    if (!b) return;
    b->LoadImages(picture, picture, 0, 0, 1);
}

void SetLock(std::shared_ptr<TGameObject>& lock, const std::string& picture, float x, float y) {
    // An existing lock keeps its place and only changes picture; a picture missing from the bank
    // leaves the lock untouched.
    if (auto image = ImageBank.Find(picture)) {
        if (lock)
            lock->SetImage(image);
        else
            lock = TGameObject::Create(image, x, y);
    }
}

const std::shared_ptr<TTaskMap>& Offered(int tab) {
    // Any other tab, HIDE_JOBS included, gives the basic offers.
    return tab == TJobListing::PREMIUM ? offeredpremiumtasks
           : tab == TJobListing::PRO   ? offeredprotasks
                                       : offeredbasictasks;
}

bool Member(int tab) {
    // A membership counts only when its flag is exactly 1; the basic tab needs none.
    if (tab == TJobListing::PREMIUM) return Player->has_premium_membership == 1;
    if (tab == TJobListing::PRO) return Player->has_professional_membership == 1;
    return true;
}

// Shows offer te of the open list (none when the list is hidden or empty).
void ShowOffer(TActionDialog& d) {
    TJobListing& l = *d.joblisting;
    // Cleared first, so a hidden list, a missing map, a te past the end or a key no longer in the
    // map shows no offer; the dialog is centred in every case, the colour set only for a found
    // task.
    CurrentTask = nullptr;
    if (l.joblisttype != TJobListing::HIDE_JOBS && l.offeredtasks && d.te < d.todolist.size()) {
        auto it = l.offeredtasks->find(d.todolist[d.te]);
        if (it != l.offeredtasks->end()) CurrentTask = it->second;
    }
    d.CenterTaskListActionDialog();
    if (CurrentTask) SetJobDifficultyColor(l, CurrentTask->rating);
}

// Loads the offers of a tab whose membership she holds.
void LoadJobList(TActionDialog& d, int tab) {
    TJobListing& l = *d.joblisting;
    const auto& source = Offered(tab);
    // The listing works on its own copy of the offered map, so AddJobApplication's erase leaves
    // the global offers as they are.
    l.offeredtasks = source ? std::make_shared<TTaskMap>(*source) : nullptr;
    d.todolist.clear();
    if (l.offeredtasks)
        for (const auto& [key, task] : *l.offeredtasks)
            if (task) d.todolist.push_back(key);
    SimLog.Write("TActionDialog.LoadJobList(): totalofferedtasks = " +
                 std::to_string(d.todolist.size()));
    // An empty tab hides the list and sets nojobs, which makes DrawJobListing show the coming-soon
    // line instead of an offer.
    if (d.todolist.empty()) {
        d.DeactivateButton("Job Offer Left");
        d.DeactivateButton("Job Offer Right");
        l.joblisttype = TJobListing::HIDE_JOBS;
        l.nojobs = 1;
    } else {
        d.ActivateButton("Job Offer Left");
        d.ActivateButton("Job Offer Right");
        l.joblisttype = static_cast<int16_t>(tab);
        l.nojobs = 0;
    }
}

void LoadJobData(TActionDialog& d, int tab) {
    TJobListing& l = *d.joblisting;
    const std::string buy = tab == TJobListing::PREMIUM ? "Buy Premium OK" : "Buy Pro OK";
    // Without the membership the upgrade box replaces the list: arrows and OK are off and the list
    // is emptied, and nojobs stays 0 so no coming-soon line is drawn over the box.
    if (!Member(tab)) {
        SimLog.Write("The player doesn't seem to have a membership.");
        SetBox(d, tab == TJobListing::PREMIUM ? "upgrade_premium.png" : "upgrade_pro.png");
        d.ActivateButton(buy);
        d.DeactivateButton("Job Offer Left");
        d.DeactivateButton("Job Offer Right");
        d.DeactivateButton("Job Offer OK");
        d.todolist.clear();
        l.offeredtasks.reset();
        l.joblisttype = TJobListing::HIDE_JOBS;
        l.nojobs = 0;
        return;
    }
    SetBox(d, "box_tasks_tabs.png");
    LoadJobList(d, tab);
    // OK is on even for an empty list; ManageJobListing then answers it with ACTION_CLOSE.
    d.ActivateButton("Job Offer OK");
}

void RefreshLocks(TActionDialog& d, int open) {
    TJobListing& l = *d.joblisting;
    // A member's lock is removed; otherwise the lock of the open tab shows the active picture and
    // the other the off picture.
    if (Player->has_premium_membership == 1)
        l.PremiumLock.reset();
    else
        SetLock(l.PremiumLock, open == TJobListing::PREMIUM ? "locks_active" : "locks_off", 538,
                41);
    if (Player->has_professional_membership == 1)
        l.ProLock.reset();
    else
        SetLock(l.ProLock, open == TJobListing::PRO ? "locks_active" : "locks_off", 685, 41);
    // The buy button of any tab not open is turned off, so switching from premium to basic removes
    // Buy Premium OK; with HIDE_JOBS both go.
    if (open != TJobListing::PREMIUM) d.DeactivateButton("Buy Premium OK");
    if (open != TJobListing::PRO) d.DeactivateButton("Buy Pro OK");
}

void HidePurchaseButtons(TActionDialog& d) {
    // All six purchase buttons sit at 499,453 with Job Offer OK, so they are switched off together
    // to leave none stacked there.
    for (const char* key : {"Buy Premium OK", "Confirm Buy Premium OK", "Buy Pro OK",
                            "Confirm Buy Pro OK", "Buy Complete OK", "Buy Error OK"})
        d.DeactivateButton(key);
}

// One tick of a purchase being processed: the please-wait picture blinks
// seven times, then the purchase is decided. An action code, or 0.
int ManageProcessing(TActionDialog& d) {
    TJobListing& l = *d.joblisting;
    // Idle until a confirmed purchase sets totalticks.
    if (l.totalticks == 0 || !l.supportanimation) return 0;
    // Each firing of the counter toggles the please-wait picture, plays the sound when it turns
    // visible, and re-arms the counter until the PROCESSING_BLINKS ticks are spent.
    if (l.ontick < l.totalticks && l.supportanimation->Manage() == 1) {
        if (l.supportimage) {
            l.supportimage->visible = l.supportimage->visible ? 0 : 1;
            if (l.supportimage->visible) Play(l.processingsound);
        }
        ++l.ontick;
        if (l.ontick < l.totalticks) l.supportanimation->Activate();
    }
    if (l.ontick < l.totalticks) return 0;
    // totalticks back to 0 ends processing; upgradeinprogress stays set, so the tabs remain frozen
    // until a Buy OK button is clicked.
    l.totalticks = 0;
    l.supportimage.reset();
    const bool listed = l.purchase == TJobListing::PREMIUM || l.purchase == TJobListing::PRO;
    // Only PREMIUM or PRO is bought; any other purchase value goes to the error box.
    if (listed && BuyMembership(l.purchase == TJobListing::PREMIUM ? TMembership::Premium
                                                                   : TMembership::Professional)) {
        l.moneychange = 1;
        SetBox(d, "upgrade_complete.png");
        d.ActivateButton("Buy Complete OK");
        // On success Buy Complete OK is the only way out; on error Close Dialog is offered as
        // well.
        d.DeactivateButton("Close Dialog");
        d.PickEmote(TActionDialog::ACCEPTED);
        Play(l.soundofsuccess);
        l.result = "complete";
    } else {
        SetBox(d, "upgrade_error.png");
        d.ActivateButton("Buy Error OK");
        d.ActivateButton("Close Dialog");
        d.PickEmote(TActionDialog::CANCEL);
        Play(l.soundoffailure);
        l.result = "error";
    }
    d.no_emotes = 1;
    // HIDE_JOBS as the open tab shows both locks off and turns both buy buttons off.
    RefreshLocks(d, TJobListing::HIDE_JOBS);
    return 0;
}

} // namespace

void SetJobDifficultyColor(TJobListing& l, const std::string& words) {
    struct Colour {
        const std::string* words;
        int16_t r, g, b;
    };
    const Colour colours[] = {{&DIFFICULTY_WORTHLESS, 106, 232, 151},
                              {&DIFFICULTY_EASY, 161, 244, 186},
                              {&DIFFICULTY_NORMAL, 237, 234, 215},
                              {&DIFFICULTY_HARD, 242, 194, 99},
                              {&DIFFICULTY_IMPOSSIBLE, 252, 87, 87}};
    for (const auto& c : colours) {
        // Matched against the difficulty constants; words matching none keep the previous colour.
        if (*c.words != words) continue;
        l.jr = c.r;
        l.jg = c.g;
        l.jb = c.b;
    }
}

void SwitchJobTab(TActionDialog& d, int tab) {
    TJobListing& l = *d.joblisting;
    // The tabs are frozen while a purchase is confirmed or processed.
    if (d.upgradeinprogress != 0 || l.totalticks != 0) return;
    SimLog.Write(tab == TJobListing::BASIC     ? "___________BASIC TAB CLICKED_____________"
                 : tab == TJobListing::PREMIUM ? "___________PREMIUM TAB CLICKED_____________"
                                               : "___________PRO TAB CLICKED_____________");
    // Exactly one flag is set; JobListingDump reads them to name the tab.
    l.clickedbasictab = tab == TJobListing::BASIC;
    l.clickedpremiumtab = tab == TJobListing::PREMIUM;
    l.clickedprotab = tab == TJobListing::PRO;
    SetTabPicture(d, "Basic Tab", tab == TJobListing::BASIC ? "basic_tab_active" : "basic_tab_off");
    SetTabPicture(d, "Premium Tab",
                  tab == TJobListing::PREMIUM ? "premium_tab_active" : "premium_tab_off");
    SetTabPicture(d, "Pro Tab", tab == TJobListing::PRO ? "pro_tab_active" : "pro_tab_off");
    // te goes back to 0 so the first offer of the new tab shows.
    d.te = 0;
    // The order matters: LoadJobData may turn the tab's buy button on, RefreshLocks turns the
    // other tab's off, and ShowOffer reads the list just loaded.
    LoadJobData(d, tab);
    RefreshLocks(d, tab);
    ShowOffer(d);
}

void BuildJobListing(TActionDialog& d) {
    SimLog.Write("Beginning CreateJobListingActionDialog()");
    // Created first, because every helper below dereferences d.joblisting.
    d.joblisting = std::make_shared<TJobListing>();
    TJobListing& l = *d.joblisting;
    d.AddButton("arrow_left", "Job Offer Left", 461, 70, "arrow_leftMO");
    d.AddButton("arrow_right", "Job Offer Right", 681, 70, "arrow_rightMO");
    d.AddButton("button_ok", "Job Offer OK", 499, 453);
    for (const char* key : {"Buy Premium OK", "Confirm Buy Premium OK", "Buy Pro OK",
                            "Confirm Buy Pro OK", "Buy Complete OK", "Buy Error OK"}) {
        d.AddButton("button_ok", key, 499, 453);
        d.DeactivateButton(key);
    }
    d.AddButton("close_text_dark", "Close Dialog", 549, 520, "close_text_light");
    // One click sound is shared by all three tab buttons.
    auto click = TGameSound::Create(Game->SoundPath + "wood_positive.wav", 0);
    const struct {
        const char* picture;
        const char* key;
        float x;
    } tabs[] = {{"basic_tab_active", "Basic Tab", 402},
                {"premium_tab_off", "Premium Tab", 522},
                {"pro_tab_off", "Pro Tab", 655}};
    for (const auto& t : tabs) {
        auto b = d.AddButton(t.picture, t.key, t.x, 26, t.picture);
        // A soft glow when the pointer comes onto a tab, fading as it goes.
        b->SetFixedGlowOnMO(0.2f, 0.01f, 0);
        b->SoundClick = click;
    }
    d.SetDescriptionLines(442, 256);
    l.processingsound = TGameSound::Create(Game->SoundPath + "wood_positive_timer.wav", 0);
    l.soundofsuccess = TGameSound::Create(Game->SoundPath + "wood_positive_60.wav", 0);
    l.soundoffailure = TGameSound::Create(Game->SoundPath + "wood_negative_04.wav", 0);
    // The SwitchJobTab steps without the freeze test or picture changes; the tabs were created
    // with the basic pictures already.
    LoadJobData(d, TJobListing::BASIC);
    RefreshLocks(d, TJobListing::BASIC);
    d.te = 0;
    ShowOffer(d);
    SimLog.Write("Exiting CreateJobListingActionDialog()");
}

int ManageJobListing(TActionDialog& d, const std::string& clicked) {
    if (!d.joblisting) return 0;
    TJobListing& l = *d.joblisting;
    // Without a click the call serves as the processing tick.
    if (clicked.empty()) return ManageProcessing(d);
    if (clicked == "BASIC TAB") SwitchJobTab(d, TJobListing::BASIC);
    if (clicked == "PREMIUM TAB") SwitchJobTab(d, TJobListing::PREMIUM);
    if (clicked == "PRO TAB") SwitchJobTab(d, TJobListing::PRO);
    // Taken after a possible tab switch, so it describes the tab now shown.
    const bool offers = l.joblisttype != TJobListing::HIDE_JOBS && !d.todolist.empty();
    if (clicked == "JOB OFFER LEFT" && offers && d.te > 0) {
        --d.te;
        ShowOffer(d);
    } else if (clicked == "JOB OFFER RIGHT" && offers && d.te + 1u < d.todolist.size()) {
        ++d.te;
        ShowOffer(d);
    } else if (clicked == "JOB OFFER OK") {
        SimLog.Write("Beginning JOB OFFER OK routine in TActionDialog.Manage()");
        // OK with nothing to pick just closes the dialog.
        if (!offers || !CurrentTask) return ACTION_CLOSE;
        d.pickedtask = 1;
        d.PickEmote(TActionDialog::CHOOSE);
        // The result screen is prepared with the offer's rating before the action code leads to
        // it.
        PrepJobApplicationResultScreen(CurrentTask->rating);
        return ACTION_JOB_RESULT;
    } else if (clicked == "BUY PREMIUM OK" || clicked == "BUY PRO OK") {
        const bool premium = clicked == "BUY PREMIUM OK";
        SetBox(d, premium ? "upgrade_premium_notify.png" : "upgrade_pro_notify.png");
        d.ActivateButton(premium ? "Confirm Buy Premium OK" : "Confirm Buy Pro OK");
        d.DeactivateButton(premium ? "Buy Premium OK" : "Buy Pro OK");
        // The purchase is fixed here, at confirmation, and upgradeinprogress freezes the tabs and
        // hides the offer text.
        l.purchase = premium ? TJobListing::PREMIUM : TJobListing::PRO;
        d.upgradeinprogress = 1;
    } else if (clicked == "CONFIRM BUY PREMIUM OK" || clicked == "CONFIRM BUY PRO OK") {
        HidePurchaseButtons(d);
        d.DeactivateButton("Job Offer Left");
        d.DeactivateButton("Job Offer Right");
        d.DeactivateButton("Close Dialog");
        SetBox(d, "action_dialog_blank.png");
        // Without the please_wait02 picture there is nothing to blink, but processing still runs
        // and decides the purchase.
        if (auto image = ImageBank.Find("please_wait02")) {
            l.supportimage = TGameObject::Create(image, 592, 225);
            if (auto star = ImageBank.Find("please_wait01"))
                l.supportimage->AttachedSprite = TSprite::Create(star, 592, 225);
        }
        l.supportanimation = TCounter::Create(TJobListing::PROCESSING_BLINK_MS, 1);
        l.ontick = 0;
        l.totalticks = TJobListing::PROCESSING_BLINKS;
        // The dialog keeps its own copy of the tick count.
        d.totalticks = l.totalticks;
    } else if (clicked == "BUY ERROR OK" || clicked == "BUY COMPLETE OK") {
        d.DeactivateButton(clicked == "BUY ERROR OK" ? "Buy Error OK" : "Buy Complete OK");
        // upgradeinprogress is cleared only here, as the dialog closes.
        d.upgradeinprogress = 0;
        return ACTION_CLOSE;
    }
    return 0;
}

void DrawJobListing(TActionDialog& d) {
    if (!d.joblisting) return;
    const TJobListing& l = *d.joblisting;
    d.RefreshLines();
    // While processing, the picture and its attached sprite take turns, the sprite drawn whenever
    // the picture is hidden.
    if (l.supportimage) {
        if (l.supportimage->visible)
            l.supportimage->Draw();
        else if (l.supportimage->AttachedSprite)
            l.supportimage->AttachedSprite->Draw();
    }
    for (const auto& lock : {l.PremiumLock, l.ProLock})
        if (lock) lock->Draw();
    // No offer text during a confirmation or processing, so it does not cover the purchase boxes.
    if (l.totalticks != 0 || d.upgradeinprogress != 0) return;
    if (l.nojobs == 1) {
        FontMenu18->Draw("New posts coming soon", d.detailsXY[0][0] + 60, d.detailsXY[0][1], 0, 0,
                         0, 0, 0);
        return;
    }
    if (l.joblisttype == TJobListing::HIDE_JOBS || !CurrentTask) return;
    const TTask& t = *CurrentTask;
    FontMenu18->Draw(t.name, d.titleX, 120, 0, 0, 0, 0, 0);
    FontMenu18->Draw(d.PageLine(), 525, 76, 0, 0, 0, 0, 0);
    FontMenu16->Draw(d.DaysLine(), 495, 156, 0, 0, 0, 0, 0);
    FontMenu16->Draw(d.PayLine(), 495, 176, 0, 0, 0, 0, 0);
    platform::SetColor(l.jr, l.jg, l.jb);
    FontMenu16->Draw(t.rating, 495, 204, 0, 0, 0, 0, 0);
    platform::SetColor(255, 255, 255);
    // One description line per entry of detailsXY; the task's description must have at least that
    // many lines.
    for (size_t i = 0; i < d.detailsXY.size(); ++i)
        FontDialog14->Draw(t.description[i], d.detailsXY[i][0], d.detailsXY[i][1], 0, 0, 0, 0, 0);
}

void AddJobApplication(TActionDialog& d, const std::string& rating) {
    if (!CurrentTask || !Player) return;
    // The name is copied before the offer is erased from the listing's own map, so it cannot be
    // picked again in this dialog.
    const std::string name = CurrentTask->name;
    FileJobApplication(*Player, name, rating);
    if (d.joblisting && d.joblisting->offeredtasks) d.joblisting->offeredtasks->erase(name);
    SimLog.Write("Exiting TActionDialog.AddJobApplication()");
}

nlohmann::json JobListingDump(const TActionDialog& d) {
    if (!d.joblisting) return nullptr;
    const TJobListing& l = *d.joblisting;
    // The premium flag is tested first; with no flag set the dump says basic.
    const int tab = l.clickedpremiumtab ? 1 : l.clickedprotab ? 2 : 0;
    static const char* const kTabs[] = {"basic", "premium", "pro"};
    return {{"tab", kTabs[tab]},
            {"joblisttype", l.joblisttype},
            {"nojobs", l.nojobs},
            {"colour", {l.jr, l.jg, l.jb}},
            {"rating", CurrentTask ? nlohmann::json(CurrentTask->rating) : nlohmann::json(nullptr)},
            {"upgradeinprogress", d.upgradeinprogress},
            {"ontick", l.ontick},
            {"totalticks", l.totalticks},
            {"purchase", l.purchase == TJobListing::PREMIUM ? "premium"
                         : l.purchase == TJobListing::PRO   ? "pro"
                                                            : ""},
            {"result", l.result},
            {"premiumlock", l.PremiumLock != nullptr},
            {"prolock", l.ProLock != nullptr}};
}
