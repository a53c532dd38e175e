/*
 * Builds and runs the right-half action boxes: the task menu, rest choices, mini-game choice and
 * outro, job listing, task list and personal projects. Each factory starts from NewBox and adds
 * named buttons at fixed places; most kinds also load the separation layer and emote faces.
 * actiontype then picks what DrawActionDialog draws: 1 the job listing, 2 the task list, 3
 * projects. Manage drives the face from the hovered button and turns a click into an ACTION_ code
 * through ButtonReaction. Browsing moves te or pe, sets CurrentTask from the player's maps, and
 * refreshes the progress bar, title position and cached text lines.
 */
#include "ActionDialog.h"

#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "Counter.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "IniFile.h"
#include "Loaders.h"
#include "MainScreen.h"
#include "MainScreenHooks.h"
#include "Menu.h"
#include "Player.h"
#include "Shadow.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "platform/Display.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the emote faces and their blink strips are centred: where the
// mail centres them, so the face in them lies on hers in the mirror (the
// pictures hold the face right of their middle, on the line of its eyes).
constexpr float kEmoteX = 255, kEmoteY = 281;
// Top-left corner of the boxes of every kind but Create's.
constexpr int kBoxX = 402, kBoxY = 25;
// The box of Create, mode 0.
constexpr int kOutingBoxX = 442, kOutingBoxY = 8;
// The menu origin is handed to TMenu::Create in NewBox, while each button's SetPosition gives its
// own place.
constexpr float kMenuOriginX = 642, kMenuOriginY = 257;

// Face pictures are listed in emote order. ee indexes both this list and emotes, and LoadEmotes
// reads one name per emotes slot.
const char* const kEmoteFaces[8] = {"emotes_accept",    "emotes_cancel_no_selection",
                                    "emotes_decline01", "emotes_decline02",
                                    "emotes_decline03", "emotes_fail",
                                    "emotes_ponder",    "emotes_select"};

// The task of that key in a task map, or none.
std::shared_ptr<TTask> FindTask(const std::shared_ptr<TTaskMap>& map, const std::string& key) {
    // A null map and a key not in it both give null, so callers need not check either separately.
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

// A plain substring test, used to sort project keys by kind.
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::shared_ptr<TGameObject> TopLeftObject(const std::string& file, float x, float y) {
    auto image = TGameImage::Create(Game->ImagePath + file + ".png", -1, 0);
    // MidHandle(0) is set before the object is made at (x, y). The progress back and cover are
    // both made at one point so they line up.
    image->MidHandle(0);
    return TGameObject::Create(image, x, y);
}

std::shared_ptr<TSprite> EmoteStrip(const std::string& name) {
    auto image = ImageBank.Find(name);
    // A missing picture gives null, which each user checks. The sprite starts inactive so it is
    // not drawn until its wait ends.
    if (!image) return nullptr;
    auto sprite = TSprite::Create(image, kEmoteX, kEmoteY);
    sprite->active = 0;
    return sprite;
}

// A new box of one of the right-half kinds.
std::shared_ptr<TActionDialog> NewBox(const std::string& pictureFile, int x, int y, int w, int h) {
    // Every kind shares this setup: the picture from the built-in graphics path, an empty menu at
    // the menu origin, and the same shadow and transition timings. The caller then sets Kind and
    // adds buttons.
    auto d = std::make_shared<TActionDialog>();
    d->BoxPicture = pictureFile;
    d->Init("", LoadImageOrStop("incbin::Data/graphics/" + pictureFile, 0), w, h, x, y);
    d->Centre = 0;
    d->DrawHighlight = 0;
    d->FixedWidth = 0;
    d->Menu = TMenu::Create("", "buttonclick", kMenuOriginX, kMenuOriginY, 0);
    d->Shadow = TShadow::Create(3, 4, 0.5f);
    d->SetTransitions(300, 300, 0, 1);
    return d;
}

} // namespace

std::shared_ptr<TButton> TActionDialog::AddButton(const std::string& picture,
                                                  const std::string& key, float bx, float by,
                                                  const std::string& hover) {
    // The key is the click name that ButtonReaction later matches upper-cased. With no hover
    // picture given, the picture name plus "_mo" is used.
    auto b = Menu->AddNew(picture, hover.empty() ? picture + "_mo" : hover, key, 0, 0, 1);
    b->SetPosition(bx, by);
    return b;
}

void TActionDialog::ActivateButton(const std::string& name) {
    if (auto b = Menu ? Menu->FindButton(name) : nullptr) b->Active = 1;
}

void TActionDialog::DeactivateButton(const std::string& name) {
    if (auto b = Menu ? Menu->FindButton(name) : nullptr) {
        // Hover and click are cleared too, so a hidden button keeps no state from when it was
        // shown.
        b->Active = 0;
        b->MouseOver = 0;
        b->Clicked = 0;
    }
}

bool TActionDialog::ButtonShown(const std::string& name) const {
    // False when there is no menu or no button of that name.
    auto b = Menu ? Menu->FindButton(name) : nullptr;
    return b && b->Active;
}

std::shared_ptr<TActionDialog> TActionDialog::Create(const std::string& picture,
                                                     const std::string& button1,
                                                     const std::string& button2,
                                                     const std::string& button3, int16_t mode,
                                                     const std::string& prize, const std::string&,
                                                     const std::string&, const std::string&) {
    // Mode 1 is the result box: placed at 0,0 with height 100 and one button, which sits at
    // 315,430 without prize text and at 411,427 with it. Any other mode is the outing box, with up
    // to three stacked choices and an exit.
    const bool result = mode == 1;
    auto d = NewBox(picture + ".png", result ? 0 : kOutingBoxX, result ? 0 : kOutingBoxY, 0,
                    result ? 100 : 0);
    d->Kind = result ? "result" : "box";
    if (result) {
        d->AddButton(button1, button1, prize.empty() ? 315.0f : 411.0f,
                     prize.empty() ? 430.0f : 427.0f);
    } else {
        d->AddButton(button1, button1, 530, 330);
        if (!button2.empty()) {
            auto b = d->AddButton(button2, button2, 530, 0);
            // The second choice sits one button height below 355, so with 50-pixel buttons it is
            // at 405.
            b->SetPosition(530, static_cast<float>(b->h + 355));
        }
        if (!button3.empty()) {
            auto b = d->AddButton(button3, button3, 530, 0);
            // The third sits at 2*(h+25)+330, so with 50-pixel buttons it is at 480.
            b->SetPosition(530, static_cast<float>(2 * (b->h + 25) + 330));
        }
        d->AddButton("button_exit", "button_exit", 704, 494);
    }
    d->LoadActionDialogSeperationLayer();
    d->LoadEmotes();
    return d;
}

std::shared_ptr<TActionDialog> TActionDialog::CreateTaskOptionActionDialog() {
    auto d = NewBox("box_tasks_menu.png", kBoxX, kBoxY, 0, 0);
    d->Kind = "taskmenu";
    d->AddButton("button_lookforjobs", "Look for Jobs", 553, 116);
    d->AddButton("button_workonjob", "Work on Job", 445, 275);
    d->AddButton("button_projects", "Check Personal Projects", 556, 444);
    d->AddButton("close_text_dark", "Close Dialog", 549, 520, "close_text_light");
    d->LoadActionDialogSeperationLayer();
    d->LoadEmotes();
    return d;
}

std::shared_ptr<TActionDialog>
TActionDialog::CreateRestOptionActionDialog(const std::string& picture, const std::string& b1,
                                            const std::string& b2, const std::string& b3) {
    auto d = NewBox(picture + ".png", kBoxX, kBoxY, 0, 0);
    d->Kind = "rest";
    // Rows step by the first button's height plus 15. With a height of 60, the three rows are at
    // 315, 390 and 465.
    auto first = d->AddButton(b1, b1, 500, 315);
    const float h = static_cast<float>(first->h);
    d->AddButton(b2, b2, 500, 315 + h + 15);
    d->AddButton(b3, b3, 500, 315 + 2 * (h + 15));
    d->AddButton("close_text_dark", "Close Dialog", 549, 520, "close_text_light");
    d->LoadActionDialogSeperationLayer();
    d->LoadEmotes();
    return d;
}

std::shared_ptr<TActionDialog> TActionDialog::CreateMiniGameOptionActionDialog() {
    auto d = NewBox("box_gameselect.png", kBoxX, kBoxY, 0, 0);
    d->Kind = "minigame";
    d->AddButton("button_small_play", "PLAY MEMMATCH", 423, 196);
    d->AddButton("button_small_play", "PLAY TILESWAP", 606, 351);
    d->AddButton("button_small_play", "PLAY WORDGAME", 422, 505);
    d->AddButton("close_text_dark", "Close Dialog", 545, 555, "close_text_light");
    d->LoadActionDialogSeperationLayer();
    d->LoadEmotes();
    return d;
}

std::shared_ptr<TActionDialog> TActionDialog::CreateMiniGameOuttroActionDialog() {
    auto d = NewBox("finish02.png", 0, 0, 0, 100);
    d->Kind = "minigame-outro";
    d->AddButton("button_ok", "MM OUTTRO OK", 315, 430);
    // no_emotes makes Manage and Draw skip the face and separation layer, which this kind never
    // loads.
    d->no_emotes = 1;
    return d;
}

std::shared_ptr<TActionDialog> TActionDialog::CreateJobListingActionDialog() {
    auto d = NewBox("box_tasks_tabs.png", kBoxX, kBoxY, 0, 0);
    d->Kind = "joblisting";
    d->LoadEmotes();
    d->LoadActionDialogSeperationLayer();
    // BuildJobListing fills the box before pickedtask is cleared. Kill adds a job application only
    // when pickedtask is 1.
    BuildJobListing(*d);
    d->pickedtask = 0;
    d->Start();
    // actiontype 1 makes DrawActionDialog draw the job listing.
    d->actiontype = 1;
    MainScreen.parentdialog = 1;
    return d;
}

void TActionDialog::SetDescriptionLines(float dx, float y0) {
    for (size_t i = 0; i < detailsXY.size(); ++i) {
        // Line i sits 15 pixels below line i-1, so from y0 295 the lines fall at 295, 310, 325 and
        // so on.
        detailsXY[i] = {dx, y0 + 15.0f * static_cast<float>(i)};
    }
}

void TActionDialog::CreateProgressBar(float backX, float backY, float barX, float barY) {
    progress_back = TopLeftObject("progress_back", backX, backY);
    progress_cover = TopLeftObject("progress_cover", backX, backY);
    progress_bar = TopLeftObject("bar_progress", barX, barY);
    // DrawProgressBar draws nothing until this flag is set.
    dodrawprogressbar = 1;
}

std::shared_ptr<TActionDialog> TActionDialog::CreateTaskListActionDialog(uint8_t phonecall) {
    SimLog.Write("Entering TActionDialog.CreateTaskListActionDialog()...");
    SimLog.Write("Pre TallyTasks, Player.totaltasks = " + std::to_string(Player->totaltasks));
    // The totals are tallied fresh before they choose the picture and buttons.
    Player->TallyTasks();
    SimLog.Write("Post TallyTasks() Player.totaltasks = " + std::to_string(Player->totaltasks));
    Player->TallyJobApplications();
    const bool tasks = Player->totaltasks > 0;
    const bool applications = Player->totaljobapplications > 0;
    const bool any = tasks || applications;

    auto d = NewBox(any ? "box_tasks_no_tabs.png" : "action_dialog_blank.png", kBoxX, kBoxY, 0, 0);
    d->Kind = "tasklist";
    // With applications but no tasks, browsing starts on the pending list.
    if (any && !tasks) d->ontasklist = 1;
    if (any) {
        d->AddButton("arrow_left", "Task Left", 461, 70, "arrow_leftMO");
        d->AddButton("arrow_right", "Task Right", 681, 70, "arrow_rightMO");
    }
    // A phone call with tasks gets no OK button and a higher Cancel, at 430 rather than 467.
    if (!(phonecall == 1 && tasks)) d->AddButton("button_ok", "Task OK", 499, 422);
    d->AddButton("button_cancel", "Task Cancel", 499, phonecall == 1 ? 430.0f : 467.0f);
    if (any) d->AddButton("close_text_dark", "Close Dialog", 549, 520, "close_text_light");
    d->SetDescriptionLines(422, 295);
    d->CreateProgressBar(430, 190, 465, 239);
    SimLog.Write("Loaded the task list!");
    d->Start();
    SimLog.Write("approaching TActionDialog.LoadEmotes()");
    d->LoadEmotes();
    d->LoadActionDialogSeperationLayer();
    SimLog.Write("Exiting TActionDialog.CreateTaskListActionDialog().");

    d->LoadTaskList();
    d->LoadPendingJobList();
    // jobtaskcombo is the page total, and taskoffset and pendingoffset feed PageNumber. With 2
    // tasks and 3 applications, the first task is page 0+0+0+1 = 1 of 5, and the first
    // application, reached from te 1, is 1+0+1+1 = 3.
    d->jobtaskcombo = static_cast<uint8_t>(Player->totaltasks + Player->totaljobapplications);
    d->taskoffset = tasks ? 1 : 0;
    // An empty box keeps only OK, which then closes it because totaltasks is 0.
    if (!any) d->DeactivateButton("Task Cancel");
    if (applications && !tasks) d->pendingoffset = 1;
    // actiontype 2 selects DrawTaskList and the task-list page numbering.
    d->actiontype = 2;
    MainScreen.parentdialog = 1;
    return d;
}

void TActionDialog::LoadTaskList() {
    if (Player->totaltasks == 0) return;
    SimLog.Write("Running TActionDialog.LoadTaskList: Player.totaltasks = " +
                 std::to_string(Player->totaltasks));
    Player->TallyTasks();
    todolist.clear();
    // Only tasks being worked on are listed, in the map's order. The first becomes current, and
    // the title and bar follow it.
    for (const auto& [key, task] : *Player->tasks)
        if (task && task->isworkingon == 1) todolist.push_back(key);
    te = 0;
    CurrentTask = todolist.empty() ? nullptr : FindTask(Player->tasks, todolist.front());
    CenterTaskListActionDialog();
    SimLog.Write("Cleared everything up to UpdateProgressBar()");
    UpDateProgressBar();
}

void TActionDialog::LoadPendingJobList() {
    SimLog.Write("Entering TActionDialog.LoadPendingJobList()");
    Player->TallyJobApplications();
    if (Player->totaljobapplications > 0) {
        SimLog.Write("Running TActionDialog.LoadPendingJobList: Player.totaljobapplications = " +
                     std::to_string(Player->totaljobapplications));
        pending_list.clear();
        // Only pending applications are listed, and pe restarts at 0.
        for (const auto& [key, task] : *Player->jobapplications)
            if (task && task->ispending == 1) pending_list.push_back(key);
        pe = 0;
        // Without tasks, the first application is current and OK and Cancel are hidden, as
        // BrowseTasks does on the pending list. Otherwise the first task stays current with both
        // shown.
        if (Player->totaltasks == 0) {
            CurrentTask = FindTask(Player->jobapplications, pending_list.front());
            DeactivateButton("Task OK");
            DeactivateButton("Task Cancel");
        } else {
            CurrentTask = todolist.empty() ? nullptr : FindTask(Player->tasks, todolist.front());
            ActivateButton("Task OK");
            ActivateButton("Task Cancel");
        }
        CenterTaskListActionDialog();
    }
    SimLog.Write("Exiting TActionDialog.LoadPendingJobList()");
}

std::shared_ptr<TActionDialog> TActionDialog::CreatePersonalProjectActionDialog() {
    SimLog.Write("Entering TActionDialog.CreatePersonalProjectActionDialog()");
    // Every project's description is refreshed, and only active projects are counted into
    // totalpersonaltasks before the list is built.
    uint16_t active = 0;
    for (auto& [key, task] : *Player->personaltasks) {
        if (!task) continue;
        Player->UpdatePersonalTaskDescription(*task);
        if (task->active == 1) ++active;
    }
    Player->totalpersonaltasks = active;

    auto d = NewBox("action_dialog_blank.png", kBoxX, kBoxY, 0, 0);
    d->LoadPersonalTaskList();
    // A project of no known kind is not listed, so only a list with entries
    // counts as having projects.
    const bool any = !d->todolist.empty();
    if (any) {
        d->BoxPicture = "box_tasks_no_tabs.png";
        // The background is reloaded because NewBox already loaded the blank picture.
        d->Background = LoadImageOrStop("incbin::Data/graphics/" + d->BoxPicture, 0);
    }
    d->Kind = "projects";
    if (any) {
        // The arrows and close button exist only when there is a project; Task OK P is always
        // added.
        d->AddButton("arrow_left", "Task Left P", 461, 70, "arrow_leftMO");
        d->AddButton("arrow_right", "Task Right P", 681, 70, "arrow_rightMO");
        d->AddButton("close_text_dark", "Close Dialog", 549, 520, "close_text_light");
    }
    d->AddButton("button_ok", "Task OK P", 499, 453);
    d->CreateProgressBar(430, 186, 465, 235);
    d->UpDateProgressBar();
    SimLog.Write(CurrentTask ? "Loaded the task list!" : "TASK = NULL!");
    d->Start();
    // Task OK P must already exist here, since UpdateTaskOkP shows or hides it according to the
    // current project.
    d->UpdateTaskOkP();
    d->SetDescriptionLines(422, 285);
    d->LoadEmotes();
    d->LoadActionDialogSeperationLayer();
    SimLog.Write("Exiting TActionDialog.CreatePersonalProjectActionDialog().");
    // actiontype 3 selects DrawPersonalTaskList and te+1 page numbers.
    d->actiontype = 3;
    MainScreen.parentdialog = 1;
    // The cost text is set before CenterPersonalProjectActionDialog measures it.
    d->UpdateCostDisplay();
    d->CenterPersonalProjectActionDialog();
    return d;
}

void TActionDialog::LoadPersonalTaskList() {
    SimLog.Write("Running TActionDialog.LoadPersonalTaskList: Player.totalpersonaltasks = " +
                 std::to_string(Player->totalpersonaltasks));
    // One project of each story kind in this order, then every new look.
    // A kind the player has no active project of takes no place, so the
    // list never holds an empty key.
    std::array<std::string, 3> kinds;
    std::vector<std::string> newLooks;
    for (const auto& [key, task] : *Player->personaltasks) {
        if (!task || task->active != 1) continue;
        SimLog.Write("loading task link " + task->name);
        SimLog.Write("task's key = " + key);
        // Writing and Request keys share slot 0, comics or keys with "#" slot 1, and masterpieces
        // slot 2. A later key of the same kind replaces an earlier one. A Writing project is made
        // not selectable, so Task OK P stays hidden for it and its bar is not drawn.
        if (Contains(key, "Writing") || Contains(key, "Request")) {
            if (Contains(key, "Writing")) task->selectable = 0;
            kinds[0] = key;
        } else if (Contains(key, "Comic") || Contains(key, "#")) {
            kinds[1] = key;
        } else if (Contains(key, "Masterpiece")) {
            kinds[2] = key;
        } else if (Contains(key, "New Look")) {
            SimLog.Write("TActionDialog.LoadPersonalTaskList(): ondress = " +
                         std::to_string(3 + newLooks.size()));
            newLooks.push_back(key);
        }
    }
    todolist.clear();
    // Empty slots are skipped, so a comic and two new looks give the list comic, look, look.
    for (const auto& key : kinds)
        if (!key.empty()) todolist.push_back(key);
    todolist.insert(todolist.end(), newLooks.begin(), newLooks.end());
    te = 0;
    // te restarts at the first project, which becomes current.
    CurrentTask = todolist.empty() ? nullptr : FindTask(Player->personaltasks, todolist.front());
    CenterTaskListActionDialog();
    UpDateProgressBar();
}

void TActionDialog::UpdateTaskOkP() {
    const auto& t = CurrentTask;
    // A project is choosable only when it is active and selectable and its cost is covered or
    // affordable. For example, cost 200 with 150 money and no cover hides the button.
    const bool choosable = t && t->active == 1 && t->selectable == 1 &&
                           (t->costcovered != 0 || Player->money >= t->cost);
    // Without projects the button stays: it closes the box.
    if (todolist.empty() || choosable)
        ActivateButton("Task OK P");
    else
        DeactivateButton("Task OK P");
}

void TActionDialog::UpdateCostDisplay() {
    // A missing or inactive project shows no cost, a covered one says so, and any other shows its
    // price.
    if (!CurrentTask || CurrentTask->active != 1) {
        coststring.clear();
    } else if (CurrentTask->costcovered != 0) {
        coststring = "Cost: Covered";
    } else {
        coststring = "Cost: $" + std::to_string(CurrentTask->cost);
    }
}

void TActionDialog::UpDateProgressBar() {
    if (!progress_bar) return;
    float scale = 0;
    // A task without work points (or with a negative count from bad
    // content) shows an empty bar instead of dividing by it.
    if (CurrentTask && CurrentTask->pointstaken > 0 && CurrentTask->hitpoints > 0)
        scale = CurrentTask->pointstaken / CurrentTask->hitpoints;
    // The scale is clamped to 0..1, so points past the total still draw a full bar.
    progress_bar->ScaleX = std::clamp(scale, 0.0f, 1.0f);
}

float CenterTextInWidth(const std::string& text, float x0, int width,
                        const std::shared_ptr<TBitmapFont>& font) {
    // Without a font the text starts at x0.
    if (!font) return x0;
    const int spare = static_cast<int>(static_cast<double>(width) - font->StringWidth(text));
    if (spare == 0) return x0;
    // Half the spare width, truncated, is added to x0. For example, 181 pixels of text in 300
    // leaves 119 and starts at x0+59. Text wider than the width starts left of x0.
    return static_cast<float>(spare / 2) + x0;
}

float TActionDialog::CenterText(const std::string& text, float x0, int width) const {
    return CenterTextInWidth(text, x0, width, FontMenu18);
}

void TActionDialog::CenterTaskListActionDialog() {
    // The title is centred in TITLE_WIDTH_MAX from titleoffsetX; with no task it sits at the
    // offset.
    titleX = CurrentTask
                 ? CenterTextInWidth(CurrentTask->name, titleoffsetX, TITLE_WIDTH_MAX, FontMenu18)
                 : titleoffsetX;
}

void TActionDialog::CenterPersonalProjectActionDialog() {
    // The cost is centred the same way before the title.
    costX = CenterTextInWidth(coststring, costoffsetX, COST_WIDTH_MAX, FontMenu16);
    CenterTaskListActionDialog();
}

void TActionDialog::BrowseTasks(int direction) {
    const int tasks = static_cast<int>(todolist.size());
    const int applications = static_cast<int>(pending_list.size());
    if (ontasklist == 0) {
        if (direction < 0 && te > 0) {
            --te;
        } else if (direction > 0 && te + 1 < tasks) {
            ++te;
        } else if (direction > 0 && applications > 0) {
            ontasklist = 1;
            pe = 0;
            DeactivateButton("Task OK");
            DeactivateButton("Task Cancel");
            if (taskoffset == 1) pendingoffset = 1;
        } else {
            // At either end the call changes nothing, not even the title position.
            return;
        }
    } else {
        if (direction < 0 && pe > 0) {
            --pe;
        } else if (direction < 0 && tasks > 0) {
            ontasklist = 0;
            ActivateButton("Task OK");
            ActivateButton("Task Cancel");
            if (taskoffset == 1) pendingoffset = 0;
        } else if (direction > 0 && pe + 1 < applications) {
            ++pe;
        } else {
            return;
        }
    }
    if (ontasklist == 0) {
        // The bar follows tasks only. An application leaves it as it was, and DrawTaskList does
        // not draw it then.
        if (te < todolist.size()) CurrentTask = FindTask(Player->tasks, todolist[te]);
        UpDateProgressBar();
    } else if (pe < pending_list.size()) {
        CurrentTask = FindTask(Player->jobapplications, pending_list[pe]);
    }
    CenterTaskListActionDialog();
}

void TActionDialog::BrowseProjects(int direction) {
    // Projects stop at both ends with no wrap.
    const int count = static_cast<int>(todolist.size());
    if (direction < 0 && te > 0) {
        --te;
    } else if (direction > 0 && te + 1 < count) {
        ++te;
    } else {
        return;
    }
    SimLog.Write("te = " + std::to_string(te));
    SimLog.Write("todolist[te] = " + todolist[te] + ".");
    CurrentTask = FindTask(Player->personaltasks, todolist[te]);
    if (!CurrentTask) SimLog.Write("Task = Null!");
    UpdateTaskOkP();
    UpdateCostDisplay();
    // Moving right onto a project that is not selectable keeps the previous bar, which
    // DrawPersonalTaskList does not draw for such a project.
    if (direction < 0 || (CurrentTask && CurrentTask->selectable == 1)) UpDateProgressBar();
    CenterPersonalProjectActionDialog();
}

int TActionDialog::PageNumber() const {
    // On the task list, the offsets make tasks and applications number 1 up to jobtaskcombo. Other
    // kinds number te+1.
    if (actiontype == 2) return te + pe + pendingoffset + taskoffset;
    return te + 1;
}

std::string TActionDialog::PageText() const {
    if (actiontype == 2 && jobtaskcombo > 0)
        return "Page " + std::to_string(PageNumber()) + " of " + std::to_string(jobtaskcombo);
    // An empty list gives no page text.
    if (actiontype == 3 && !todolist.empty())
        return "Page " + std::to_string(PageNumber()) + " of " + std::to_string(todolist.size());
    return "";
}

void TActionDialog::RefreshLines() {
    const TTask* task = CurrentTask.get();
    const int page = PageNumber();
    const size_t count = actiontype == 2 ? jobtaskcombo : todolist.size();
    // The lines are rebuilt only when the task pointer, page or count changes. A current task
    // edited in place keeps its old lines until one of those moves.
    if (task == linesTask_ && page == linesPage_ && count == linesCount_) return;
    linesTask_ = task;
    linesPage_ = page;
    linesCount_ = count;
    pageLine_ = actiontype == 1 && count > 0
                    ? "Page " + std::to_string(page) + " of " + std::to_string(count)
                    : PageText();
    daysLine_ = task ? "Days to complete: " + std::to_string(task->daystocomplete) : "";
    payLine_ = task ? "Pay: $" + std::to_string(task->rewardmoney[0]) : "";
    // These difficulty words are what ManageEmotes compares with the job* strings.
    difficultyLine_ = task ? RateTaskDifficulty(*task) : "";
}

void TActionDialog::MenuPosition() {
    // The buttons keep the places their box gives them.
    CalcAll();
    if (Menu) Menu->ManageNoSound();
}

int TActionDialog::Manage() {
    TDialog::Manage();
    // The face, its overlays and the separation layer follow the box's alpha, the layer at a fifth
    // of it.
    if (no_emotes == 0) {
        ManageEmotes();
        for (auto& face : emotes)
            if (face) face->Alpha = Alpha;
        if (seperation) seperation->Alpha = Alpha * 0.2f;
    }
    if (joblisting) {
        // A non-zero code from the job listing ends the call before buttons are read.
        const int code = ManageJobListing(*this, "");
        if (code != 0) return code;
    }
    if (!ButtonShift)
        SimLog.Write("shift = Null. we have a buttonshift error in TActionDialog.Manage().");
    if (!Menu) SimLog.Write("Menu = Null. We have a Menu Error in TActionDialog.Manage().");
    if (!ButtonShift || !Menu || Transitioning != 0) return 0;
    if (ButtonShift->Manage(*Menu, 1) == 0) return 0;
    // The name is upper-cased, so ButtonReaction compares upper-case keys such as "TASK OK" for a
    // button added as "Task OK".
    return ButtonReaction(IniUpperCase(ButtonShift->name));
}

int TActionDialog::ButtonReaction(const std::string& clicked) {
    if (clicked == "BUTTON_SLEEP") return ACTION_SLEEP;
    if (clicked == "BUTTON_OUTSIDE") return ACTION_ITINERARY;
    if (clicked == "BUTTON_SAVE") return ACTION_SAVE;
    if (clicked == "BUTTON_QUITGAME") return ACTION_QUIT_GAME;
    if (clicked == "BUTTON_EXIT") return ACTION_CLOSE;
    // A button keyed button_ok, as Create keys buttons by their picture names, opens the job
    // listing just as Look for Jobs does.
    if (clicked == "LOOK FOR JOBS" || clicked == "BUTTON_OK") return ACTION_JOB_LISTING;
    if (clicked == "WORK ON JOB") return ACTION_TASK_LIST;
    if (clicked == "CHECK PERSONAL PROJECTS") return ACTION_PERSONAL_PROJECTS;
    // Job offer, buy and confirm clicks go to the job listing. A name ending in " TAB" does so
    // only while a job listing exists.
    if (clicked.rfind("JOB OFFER", 0) == 0 || clicked.rfind("BUY ", 0) == 0 ||
        clicked.rfind("CONFIRM BUY", 0) == 0 ||
        (joblisting && clicked.size() > 4 && clicked.compare(clicked.size() - 4, 4, " TAB") == 0))
        return ManageJobListing(*this, clicked);
    // Browsing clicks update the box and then fall through to ACTION_NONE.
    if (clicked == "TASK LEFT") BrowseTasks(-1);
    if (clicked == "TASK RIGHT") BrowseTasks(1);
    if (clicked == "TASK LEFT P") BrowseProjects(-1);
    if (clicked == "TASK RIGHT P") BrowseProjects(1);
    if (clicked == "TASK OK") {
        // Working needs tasks and a current one; otherwise OK just closes, as on an empty list.
        if (Player->totaltasks > 0 && CurrentTask) {
            PrepWorkResultsScreen(*CurrentTask);
            return ACTION_WORK_RESULTS;
        }
        return ACTION_CLOSE;
    }
    if (clicked == "TASK CANCEL") return ACTION_QUIT_JOB;
    if (clicked == "TASK OK P") {
        if (!todolist.empty() && CurrentTask) {
            PrepWorkResultsScreen(*CurrentTask);
            return ACTION_WORK_RESULTS;
        }
        return ACTION_CLOSE;
    }
    if (clicked == "PLAY MEMMATCH") return ACTION_MEMORY_MATCH;
    if (clicked == "MM OUTTRO OK") return ACTION_OUTRO_OK;
    if (clicked == "PLAY TILESWAP") return ACTION_CRAFT_GAME;
    if (clicked == "PLAY WORDGAME") return ACTION_WRITING_GAME;
    if (clicked == "CLOSE DIALOG") {
        // Closing shows the cancel face and clears upgradeinprogress.
        PickEmote(CANCEL);
        upgradeinprogress = 0;
        return ACTION_CLOSE;
    }
    return ACTION_NONE;
}

void TActionDialog::LoadActionDialogSeperationLayer() {
    auto image = ImageBank.Find("seperation");
    // Without the picture there is no layer, and Manage and Draw skip it.
    if (!image) return;
    seperation = TGameObject::Create(image, 400, 300.2f);
    seperation->Alpha = 0.2f;
}

void TActionDialog::LoadEmotes() {
    for (size_t i = 0; i < emotes.size(); ++i) {
        // A missing face leaves a null slot, which DrawActionDialog skips.
        auto image = ImageBank.Find(kEmoteFaces[i]);
        emotes[i] = image ? TGameObject::Create(image, kEmoteX, kEmoteY) : nullptr;
    }
    blink01_ = EmoteStrip("emotes_blink01_320x140x5");
    blink02_ = EmoteStrip("emotes_blink02_320x144x5");
    twitch_ = EmoteStrip("emotes_tic01_320x100x1");
    tears_ = EmoteStrip("emotes_tears01_320x140x10");
    if (tears_) {
        // The tears run from the start but are advanced and drawn only for the failed face.
        tears_->SetupAnim(10, emotecryframerate * 10, 1, 0, 0, 0, 0);
        tears_->active = 1;
    }
    // lee -1 makes the PickEmote that follows run its setup even when ee already holds the ponder
    // face.
    lee = -1;
    PickEmote(PONDER);
}

void TActionDialog::PickEmote(int n) {
    // DECLINE stands for a random face from MIN_DECLINE to MAX_DECLINE.
    if (n == DECLINE) n = platform::Rand(MIN_DECLINE, MAX_DECLINE);
    ee = static_cast<int16_t>(n);
    // Choosing the face already shown does nothing, so ManageEmotes can call this every frame
    // without restarting the waits.
    if (ee == lee) return;
    lee = ee;
    for (auto& strip : {blink01_, blink02_, twitch_})
        if (strip) strip->active = 0;
    emoteblinkwait.reset();
    emoteticwait.reset();
    // Only these faces blink, and each gets a fresh random wait. Face 3 also gets a wait before
    // its twitch, which starts hidden.
    if (ee == CANCEL || ee == 3 || ee == MAX_DECLINE || ee == FAILED || ee == PONDER) {
        emoteblinkwait = TCounter::Create(platform::Rand(emoteblinkminwait, emoteblinkmaxwait), 1);
    }
    if (ee == 3) {
        emoteticwait = TCounter::Create(platform::Rand(emoteticminwait, emoteticmaxwait), 1);
        twitchShown_ = false;
        SimLog.Write("TActionDialog.PickEmote() tic deactivated.");
    }
}

void TActionDialog::ManageEmotes() {
    // The face follows the hovered button and stays on ponder when nothing listed is hovered.
    int wanted = PONDER;
    static const std::string none;
    const std::string& over = Menu ? Menu->MouseOverName : none;
    if (over == "BUTTON_SLEEP" || over == "PLAY MEMMATCH" || over == "PLAY TILESWAP" ||
        over == "PLAY WORDGAME" || over == "LOOK FOR JOBS" || over == "WORK ON JOB" ||
        over == "CHECK PERSONAL PROJECTS" || over == "BUTTON_OUTSIDE") {
        wanted = CHOOSE;
    } else if (over == "BUTTON_SAVE" || over == "BUTTON_QUITGAME") {
        wanted = PONDER;
    } else if (over == "CLOSE DIALOG") {
        wanted = CANCEL;
    } else if (over == "JOB OFFER OK" && CurrentTask) {
        // RefreshLines brings difficultyLine_ up to date with the current offer before it is
        // compared. A difficulty matching none of the words keeps the ponder face.
        RefreshLines();
        const std::string& words = difficultyLine_;
        if (words == jobworthless)
            wanted = ACCEPTED;
        else if (words == jobeasy)
            wanted = CHOOSE;
        else if (words == jobnormal)
            wanted = MAX_DECLINE;
        else if (words == jobhard)
            wanted = MIN_DECLINE;
        else if (words == jobimpossible)
            wanted = 3;
    }
    PickEmote(wanted);
    ManageEmoteOverlays();
}

void TActionDialog::ManageEmoteOverlays() {
    // The ponder face uses the second blink strip; every other face uses the first.
    auto blink = ee == PONDER ? blink02_ : blink01_;
    const bool blinks =
        ee == CANCEL || ee == 3 || ee == MAX_DECLINE || ee == FAILED || ee == PONDER;
    if (blink && blinks) {
        if (blink->active) {
            blink->ManageAnim();
            // One pass of the strip is one blink; then a new wait.
            if (blink->Loop == 0) {
                blink->active = 0;
                emoteblinkwait =
                    TCounter::Create(platform::Rand(emoteblinkminwait, emoteblinkmaxwait), 1);
            }
        } else if (emoteblinkwait && emoteblinkwait->Manage() == 1) {
            // When the wait ends, the strip plays once with a random frame length.
            const int frameMs = platform::Rand(emoteblinkminframelength, emoteblinkmaxframelength);
            blink->Loop = 1;
            blink->SetupAnim(blink->image ? std::max(1, blink->image->Frames()) : 1, frameMs * 5, 1,
                             0, 0, 0, 1);
            blink->active = 1;
        }
    }
    if (ee == 3 && twitch_ && emoteticwait && emoteticwait->Manage() == 1) {
        // The twitch is one frame: it shows for one frame length, then hides
        // until the next wait ends.
        twitchShown_ = !twitchShown_;
        // Showing and hiding alternate, each with its own random length: a frame length while
        // shown and a tic wait while hidden.
        twitch_->active = twitchShown_ ? 1 : 0;
        const int ms = twitchShown_ ? platform::Rand(emoteticframeminlength, emoteticframemaxlength)
                                    : platform::Rand(emoteticminwait, emoteticmaxwait);
        emoteticwait = TCounter::Create(ms, 1);
    }
    // The tears advance only while the failed face is up.
    if (ee == FAILED && tears_) tears_->ManageAnim();
}

int TActionDialog::Draw() {
    return DrawActionDialog();
}

void TActionDialog::DrawProgressBar() {
    // The parts are drawn as back, bar, then cover, so the cover lies over the bar.
    if (!dodrawprogressbar || !progress_back) return;
    progress_back->Draw();
    progress_bar->Draw();
    progress_cover->Draw();
}

void TActionDialog::DrawDescription(float) const {
    if (!CurrentTask) return;
    // Line i is drawn at detailsXY[i], and empty lines are skipped.
    for (size_t i = 0; i < detailsXY.size(); ++i) {
        const std::string& line = CurrentTask->description[i];
        if (!line.empty())
            FontDialog16->Draw(line, detailsXY[i][0], detailsXY[i][1], 0, 0, 0, 0, 0);
    }
}

void TActionDialog::DrawNoAssignments(float firstX, float firstY) const {
    FontMenu16->Draw("You have no assignments.", firstX + 68, firstY - 25, 0, 0, 0, 0, 0);
}

void TActionDialog::DrawTaskList() {
    // With no entries or no current task, only the no-assignments line is drawn.
    if (jobtaskcombo == 0 || !CurrentTask) {
        DrawNoAssignments(detailsXY[0][0], detailsXY[0][1]);
        return;
    }
    // The progress bar is drawn for tasks, not for pending applications.
    if (ontasklist == 0) DrawProgressBar();
    FontMenu18->Draw(pageLine_, 525, 76, 0, 0, 0, 0, 0);
    FontMenu18->Draw(CurrentTask->name, titleX, titleY, 0, 0, 0, 0, 0);
    FontMenu16->Draw(daysLine_, donebyX, donebyY, 0, 0, 0, 0, 0);
    FontMenu16->Draw(payLine_, moneyX, moneyY, 0, 0, 0, 0, 0);
    DrawDescription(detailsXY[0][1]);
    if (ontasklist == 1) {
        platform::SetColor(188, 205, 203);
        FontMenu16->Draw("Application Response Pending...", 467, 228, 0, 0, 0, 0, 0);
        platform::SetColor(255, 255, 255);
    }
}

void TActionDialog::DrawPersonalTaskList() {
    if (todolist.empty() || !CurrentTask) {
        DrawNoAssignments(detailsXY[0][0], detailsXY[0][1]);
        return;
    }
    if (CurrentTask->active == 1 && CurrentTask->selectable == 1) DrawProgressBar();
    FontMenu18->Draw(pageLine_, 525, 76, 0, 0, 0, 0, 0);
    FontMenu18->Draw(CurrentTask->name, titleX, titleY, 0, 0, 0, 0, 0);
    // An unaffordable cost is drawn red, by the same test that hides Task OK P in UpdateTaskOkP.
    const bool unaffordable = CurrentTask->costcovered == 0 && CurrentTask->cost > Player->money;
    if (unaffordable) platform::SetColor(190, 40, 20);
    FontMenu16->Draw(coststring, costX, costY, 0, 0, 0, 0, 0);
    platform::SetColor(255, 255, 255);
    DrawDescription(detailsXY[0][1]);
}

int TActionDialog::DrawActionDialog() {
    if (!Active) return 0;
    // The cached lines are refreshed before anything is drawn, so they match CurrentTask.
    RefreshLines();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    if (seperation && no_emotes == 0) seperation->Draw();
    // The face is drawn before the box itself. Tears, blink and twitch go over it, each only while
    // active and at the box's alpha.
    if (no_emotes == 0 && ee >= 0 && ee < static_cast<int16_t>(emotes.size()) &&
        emotes[static_cast<size_t>(ee)]) {
        emotes[static_cast<size_t>(ee)]->Draw();
        auto blink = ee == PONDER ? blink02_ : blink01_;
        for (const auto& overlay :
             {ee == FAILED ? tears_ : nullptr, blink, ee == 3 ? twitch_ : nullptr}) {
            if (!overlay || !overlay->active) continue;
            overlay->Alpha = Alpha;
            overlay->Draw();
        }
    }
    TDialog::Draw();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetAlpha(Alpha);
    if (actiontype == 1) DrawJobListing(*this);
    if (actiontype == 2) DrawTaskList();
    if (actiontype == 3) DrawPersonalTaskList();
    // Notices stack 20 pixels apart from y 200, at the first description line's x when that is
    // above 0, else at 440.
    for (size_t i = 0; i < Notice.size(); ++i) {
        FontDialog16->Draw(Notice[i], detailsXY[0][0] > 0 ? detailsXY[0][0] : 440.0f,
                           200.0f + 20.0f * static_cast<float>(i), 0, 0, 0, 0, 0);
    }
    platform::SetAlpha(1.0f);
    return 1;
}

void TActionDialog::Kill() {
    TDialog::Kill();
    no_emotes = 0;
    // A picked job becomes an application here, before pickedtask and the lists are cleared.
    if (pickedtask == 1 && CurrentTask) AddJobApplication(*this, CurrentTask->rating);
    joblisting.reset();
    progress_back.reset();
    progress_bar.reset();
    progress_cover.reset();
    seperation.reset();
    for (auto& face : emotes) face.reset();
    blink01_.reset();
    blink02_.reset();
    twitch_.reset();
    tears_.reset();
    emoteblinkwait.reset();
    emoteticwait.reset();
    todolist.clear();
    pending_list.clear();
    Notice.clear();
    // Indices, offsets and actiontype return to 0, so no list is drawn until a factory sets the
    // kind again.
    te = 0;
    pe = 0;
    jobtaskcombo = 0;
    taskoffset = pendingoffset = 0;
    ontasklist = 0;
    pickedtask = 0;
    dodrawprogressbar = 0;
    actiontype = 0;
    totalticks = 0;
    upgradeinprogress = 0;
    jobworthless.clear();
    jobeasy.clear();
    jobnormal.clear();
    jobhard.clear();
    jobimpossible.clear();
}
