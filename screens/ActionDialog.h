#pragma once

#include "Dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBitmapFont;
class TButton;
class TCounter;
class TGameImage;
class TGameObject;
struct TJobListing;
class TMenu;
class TSprite;
class TTask;

// What a click in the action dialog asks of the main screen: Manage()'s
// result, 0 while nothing is asked.
enum TActionCode : int {
    ACTION_NONE = 0,
    ACTION_OUTRO_OK = 1,
    ACTION_ITINERARY = 4,
    ACTION_MEMORY_MATCH = 5,
    ACTION_CRAFT_GAME = 6,
    ACTION_SLEEP = 7,
    ACTION_SAVE = 8,
    ACTION_CLOSE = 9,
    ACTION_JOB_LISTING = 10,
    ACTION_TASK_LIST = 11,
    ACTION_PERSONAL_PROJECTS = 12,
    ACTION_JOB_RESULT = 13,
    ACTION_WORK_RESULTS = 14,
    ACTION_QUIT_JOB = 15,
    ACTION_QUIT_GAME = 50,
    ACTION_WRITING_GAME = 57,
};

// The box of choices over the right half of the main screen: the task menu,
// the job listing, the current tasks and pending applications with their
// progress, the personal projects with their cost, the rest box, the
// mini-game box, the outing box and the memory match's result boxes. Beside
// it the avatar's face reacts to the button under the pointer. Each click
// becomes an action code that the main screen carries out.
class TActionDialog : public TDialog {
public:
    static constexpr int TITLE_WIDTH_MAX = 342;
    static constexpr int COST_WIDTH_MAX = 342;
    static constexpr int TASK_ACTIVE = 0;
    static constexpr int TASK_PENDING = 1;
    // Emote faces; DECLINE picks one of MIN_DECLINE ... MAX_DECLINE.
    static constexpr int ACCEPTED = 0;
    static constexpr int CANCEL = 1;
    static constexpr int MIN_DECLINE = 2;
    static constexpr int MAX_DECLINE = 4;
    static constexpr int FAILED = 5;
    static constexpr int PONDER = 6;
    static constexpr int CHOOSE = 7;
    static constexpr int DECLINE = 12;
    // Result kinds.
    static constexpr int AVERAGE = 0;
    static constexpr int DONE = 1;
    static constexpr int GOOD = 2;
    static constexpr int POOR = 3;
    static constexpr int TROUBLE = 4;

    // Which box this is, for the dump: "box" (a box of Create, mode 0),
    // "result" (mode 1), "outing", "taskmenu", "rest", "minigame",
    // "minigame-outro", "joblisting", "tasklist", "projects".
    std::string Kind = "box";
    // The box's picture file, for the dump.
    std::string BoxPicture;
    // 1 job listing, 2 task list, 3 personal projects, 0 other.
    int16_t actiontype = 0;
    std::shared_ptr<TGameObject> progress_back, progress_bar, progress_cover;
    uint8_t dodrawprogressbar = 0;
    std::vector<std::string> todolist;
    uint16_t te = 0;
    float titleX = 418, titleoffsetX = 418, titleY = 120;
    float donebyX = 495, donebyY = 156;
    float moneyX = 495, moneyY = 176;
    float costX = 495, costY = 146, costoffsetX = 418;
    std::array<std::array<float, 2>, 10> detailsXY{};
    int16_t pickedtask = 0;
    uint8_t ontasklist = 0;
    std::vector<std::string> pending_list;
    uint8_t pe = 0;
    uint8_t jobtaskcombo = 0;
    uint8_t taskoffset = 0, pendingoffset = 0;
    std::array<std::shared_ptr<TGameObject>, 8> emotes;
    int16_t ee = 0, lee = -1;
    uint8_t no_emotes = 0;
    std::shared_ptr<TCounter> emoteblinkwait, emoteticwait;
    int32_t emoteblinkminwait = 2000, emoteblinkmaxwait = 4000;
    int32_t emoteblinkminframelength = 200, emoteblinkmaxframelength = 500;
    int32_t emotecryframerate = 500;
    int16_t emoteticminwait = 470;
    int32_t emoteticmaxwait = 1200;
    int32_t emoteticframeminlength = 300, emoteticframemaxlength = 450;
    std::string jobworthless = "Super Easy", jobeasy = "Fairly Simple",
                jobnormal = "I Can Handle This", jobhard = "This Might Be Hard",
                jobimpossible = "No Chance";
    std::shared_ptr<TGameObject> seperation;
    std::string coststring;
    // Job listing state that the generic buttons touch.
    int upgradeinprogress = 0;
    int totalticks = 0;
    // The job listing's tabs, offers and purchase (listings only).
    std::shared_ptr<TJobListing> joblisting;
    // Free text a stand-in box shows under its title.
    std::vector<std::string> Notice;

    // A box from Data/graphics/picture.png with up to three buttons; mode 0
    // is the outing-style box with an exit button, mode 1 a result box of
    // the memory match. The extra strings are not used.
    static std::shared_ptr<TActionDialog>
    Create(const std::string& picture, const std::string& button1, const std::string& button2,
           const std::string& button3, int16_t mode, const std::string& prize,
           const std::string& extra1 = "", const std::string& extra2 = "",
           const std::string& extra3 = "");
    static std::shared_ptr<TActionDialog> CreateTaskOptionActionDialog();
    static std::shared_ptr<TActionDialog> CreateRestOptionActionDialog(const std::string& picture,
                                                                       const std::string& b1,
                                                                       const std::string& b2,
                                                                       const std::string& b3);
    static std::shared_ptr<TActionDialog> CreateMiniGameOptionActionDialog();
    static std::shared_ptr<TActionDialog> CreateMiniGameOuttroActionDialog();
    // These three start themselves.
    static std::shared_ptr<TActionDialog> CreateJobListingActionDialog();
    static std::shared_ptr<TActionDialog> CreateTaskListActionDialog(uint8_t phonecall);
    static std::shared_ptr<TActionDialog> CreatePersonalProjectActionDialog();

    // Once per tick while open: the action code of a click, 0 for none.
    int Manage() override;
    // What a click of the button of that upper-case name does: browsing
    // stays in the box (0), anything else is an action code.
    int ButtonReaction(const std::string& clicked);
    int Draw() override;
    void Kill() override;
    void MenuPosition() override;

    int DrawActionDialog();
    void LoadActionDialogSeperationLayer();
    void LoadTaskList();
    void LoadPendingJobList();
    void LoadPersonalTaskList();
    void CenterTaskListActionDialog();
    void CenterPersonalProjectActionDialog();
    float CenterText(const std::string& text, float x, int width) const;
    void UpdateCostDisplay();
    void UpDateProgressBar();
    void LoadEmotes();
    void ManageEmotes();
    void PickEmote(int n);

    // The ten description lines from (x, y0), 15 pixels apart.
    void SetDescriptionLines(float x, float y0);
    // Shows (and lets the pointer at) or hides a button of the menu by name.
    void ActivateButton(const std::string& name);
    void DeactivateButton(const std::string& name);
    bool ButtonShown(const std::string& name) const;
    // Adds a button with its "_mo" picture and the click sound at (x, y).
    std::shared_ptr<TButton> AddButton(const std::string& picture, const std::string& key, float x,
                                       float y, const std::string& hover = "");
    // The page line of the list shown: "Page N of M", or "" without a list.
    std::string PageText() const;
    // Number of the entry shown, counted from 1 (the list's page).
    int PageNumber() const;
    // The lines of the entry shown ("Page N of M", "Days to complete: D",
    // "Pay: $P", the difficulty words), built again only when the entry or
    // the page changes, so drawing builds no text.
    void RefreshLines();
    const std::string& PageLine() const { return pageLine_; }
    const std::string& DaysLine() const { return daysLine_; }
    const std::string& PayLine() const { return payLine_; }
    const std::string& DifficultyLine() const { return difficultyLine_; }

private:
    void DrawTaskList();
    void DrawPersonalTaskList();
    void DrawProgressBar();
    void DrawDescription(float firstY) const;
    void DrawNoAssignments(float firstX, float firstY) const;
    void BrowseTasks(int direction);
    void BrowseProjects(int direction);
    void CreateProgressBar(float backX, float backY, float barX, float barY);
    void UpdateTaskOkP();
    void ManageEmoteOverlays();

    // The blink, twitch and tears strips over the faces.
    std::shared_ptr<TSprite> blink01_, blink02_, twitch_, tears_;
    bool twitchShown_ = false;
    const TTask* linesTask_ = nullptr;
    int linesPage_ = -1;
    size_t linesCount_ = 0;
    std::string pageLine_, daysLine_, payLine_, difficultyLine_;
};

// x moved right by half of what `width` leaves beside the text in font
// (the spare width truncated to whole pixels first); x itself when the text
// fills it exactly or there is no font.
float CenterTextInWidth(const std::string& text, float x, int width,
                        const std::shared_ptr<TBitmapFont>& font);
