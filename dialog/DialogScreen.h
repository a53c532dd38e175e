#pragma once

#include "GameScreen.h"

#include "DifFile.h"
#include "PageCommand.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TCounter;
class TCrossFade;
class TDebugLog;
class TGameImage;
class TGameObject;
class TKeyPadDialog;
class TSaleItem;
class TSprite;
class TWritingAnimation;

class TAutomation;

// The page being played.
extern std::shared_ptr<TDIF_File> df;
// The developer log of the dialog engine (pages, commands, blinks).
extern TDebugLog DialogLog;

// The millisecond length of one logic tick.
float DialogTickMs();

// A copy of a page, so commands that rewrite links never touch a stored
// directory entry.
std::shared_ptr<TDIF_File> CopyDialog(const std::shared_ptr<TDIF_File>& page);

// The renown levels a phone call's stored requirement names: 510 is 5 to 10
// (the leading digit is the lowest level, the rest the highest). False for a
// negative requirement, which no renown meets.
bool ExtractRenownRange(int32_t n, int32_t& minLevel, int32_t& maxLevel);

// The memory of one page's random follow-up choice: which listed pages were
// already chosen in this cycle, and which one opens the next cycle.
struct TRandIfData {
    std::vector<uint8_t> blocked_dif;
    int32_t last_e = 0;
};

// Plays dialog pages: the typed lines, the speaker and support pictures with
// blinking eyes, up to four options with their conditions, the page
// commands, the page-change fades, and the end of a conversation. Concrete
// dialog screens derive from it, pick the first page in their Load and say
// where a conversation ends.
class TDialogScreen : public TGameScreen {
public:
    static constexpr int SEL_1 = 1, SEL_2 = 2, SEL_3 = 3, SEL_4 = 4;
    static constexpr int QUIT_JOB = 2;
    static constexpr int DOLESSCHECK = 1;
    static constexpr int LINES = TDIF_File::LINES;

    TDialogScreen();

    int Start() override;
    int Kill() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
    nlohmann::json DumpState() override;

    // Sale limits of the place (set by the location screens).
    int32_t venuemax = 0;
    int32_t earningscap = 0;
    int32_t earningsfloor = 0;
    int32_t totalcapitems = 0;
    std::vector<std::string> capitemnames;
    std::shared_ptr<std::map<std::string, std::shared_ptr<TSaleItem>>> capup;

    std::array<std::shared_ptr<TWritingAnimation>, LINES> Conversation;
    uint16_t lineat = 0;
    std::array<std::array<float, 2>, LINES> conXY{};
    float constartx = 230;
    float selstartx = 260;
    uint8_t alwaysskipwritinganimation = 0;
    uint8_t clickskipped = 0;
    std::array<std::array<std::string, 3>, 4> Selections;
    std::array<std::array<std::array<float, 2>, 2>, 4> selXY{};
    std::array<uint8_t, 4> SelActive{};
    std::string chosenlink;
    int16_t overselection = 0;
    std::map<std::string, TRandIfData> blocked_dif_map;

    std::shared_ptr<TGameObject> speaker, avatar, phoneavatar;
    std::shared_ptr<TCounter> speakerblinktimer, avatarblinktimer, phoneavatarblinktimer;
    int32_t speakerblinkminwait = 0, speakerblinkmaxwait = 0, speakerblinkminframelength = 0,
            speakerblinkmaxframelength = 0;
    int32_t avatarblinkminwait = 0, avatarblinkmaxwait = 0, avatarblinkminframelength = 0,
            avatarblinkmaxframelength = 0;
    int32_t phoneavatarblinkminwait = 0, phoneavatarblinkmaxwait = 0,
            phoneavatarblinkminframelength = 0, phoneavatarblinkmaxframelength = 0;
    std::string speakerblinkname, avatarblinkname;

    uint8_t mousewasdown = 0;
    // The mortgage keypad: shown, and the amount typed ("0" when empty).
    uint8_t keypadisrunning = 0;
    std::string keypadinput = "0";
    std::shared_ptr<TKeyPadDialog> keypad;
    std::shared_ptr<TGameObject> background_overlay;

    uint8_t dofadetowhite = 0, faderunning = 0;
    float fadealpha = 1.0f;
    int32_t fadeduration = 0;
    float faderate = 0, whitein = 0, whiteout = 0;
    std::shared_ptr<TGameImage> blackout;
    float blackalpha = 1.0f, blackdelta = 0;
    uint8_t isfadetoblack = 0, dofadetoblack = 0;
    uint8_t docrossfade = 0, iscrossfade = 0;
    std::shared_ptr<TCrossFade> crossfade;
    uint8_t crossfaderunning = 0;
    float crossfaderate = 0;
    std::shared_ptr<TDIF_File> futurepage;
    std::string PreviousPage;
    uint8_t clickanywheretoprogress = 0;
    int16_t goback = 0;
    uint8_t playergainedmoney = 0, playergavesellables = 0;
    int32_t turnspassed = 1;
    uint8_t commissiondisplaycheck = 0;

    int32_t OrigMusicVolume = 0;
    int32_t FadeMusicVolume = 0;
    int32_t fadehelper = 0;
    uint8_t dofademusic = 0;
    int32_t fadephase = 0;
    std::string fadeintosong;
    uint8_t dofadeintosong = 0, letmusicplay = 0, doadjustmusicvolume = 0;
    int32_t musicvolumehelper = 0, musicvolumedelta = 0, NewMusicVolume = 0;
    std::string doplaysound;
    int16_t bgr = 255, bgg = 255, bgb = 255;
    // The background picture's name, for the dump.
    std::string backgroundname;
    // The last link that named no page, shown on the screen until the page
    // changes.
    std::string missingpage;

    // Blink sprites per place, filled by the place's screen; they survive
    // visits.
    std::shared_ptr<std::map<std::string, std::shared_ptr<TSprite>>> OpeningBlinks, LibraryBlinks,
        MuseumBlinks, ParkBlinks;

    // Puts a page on the screen as the first of a conversation: pictures,
    // commands, typing from line 0. False (logged) when the page is none.
    bool BeginConversation(std::shared_ptr<TDIF_File> page);

    // Page preparation and changes.
    void SetupTestScreenText();
    void SkipWritingAnim();
    std::string ScanforAvatar(const std::string& name) const;
    void ActivateGoBackMode();
    void LoadNewPage();
    // Follows a link to its page; a link that names no page keeps the
    // current page (logged, and noted on the screen). fromAnywhere: the
    // link came from a click anywhere.
    void FollowLink(const std::string& link, bool fromAnywhere);

    // Options.
    int16_t Selection_Over();
    std::string Selection_Is();
    uint16_t Qualified(uint16_t k);
    // Pays the amount typed on the keypad off the mortgage (choosing option
    // 4 while the keypad shows an amount); once per choice.
    void PayFromKeypad();
    static uint8_t CheckValues(int32_t required, int32_t actual, uint8_t less,
                               const std::string& name);
    void GiveReward();

    // Page commands.
    std::string CheckForCommands(const std::string& line);
    void AdvancedCommands(const std::string& upper, const std::string& written);
    // Runs one command token as read (display tokens are values, see
    // DisplayValue).
    void AdvancedCommands(const TPageCommand& command);
    // The text a display token stands for (and what showing it starts: the
    // keypad, the phone's task list).
    std::string DisplayValue(const TPageCommand& token);
    void CapUpSales();
    int32_t DetermineVisitors() const;
    uint8_t CheckIfSellableItem(const std::string& item);
    static uint8_t CheckIfKeyToMasterpieceTask(const std::string& item);
    static uint8_t CheckIfKeyToAGradePaintingTask(const std::string& item);
    uint8_t LoadComicPersonalTask(const std::string& item);
    std::string FindComicBooksName() const;
    void PrepMusic(const std::string& name);
    void PrepMusicVolume(const std::string& value);
    void ActivateFadeToBlackMode();
    void ManageFadeToBlack(bool& ended);
    // Reads the day and night music of the outdoors, over the loading
    // picture.
    void LoadOutdoorSoundtrack();

    // Blinking.
    void LoadOpeningBlinkAnims();
    void LoadLibraryBlinkAnims();
    void LoadMuseumBlinkAnims();
    void LoadParkBlinkAnims();
    std::shared_ptr<TSprite> PickBlink(const std::string& name, TGameObject& picture,
                                       uint8_t isavatar);
    void ManageSpeakerBlinkCycle();
    void ManageAvatarBlinkCycle();
    void ManagePhoneAvatarBlinkCycle();

    // Whether this screen has a task list for "&COMMISSIONS&" (the phone
    // call); elsewhere the command is logged and ignored.
    virtual bool HasCommissionDisplay() const { return false; }
    virtual void ShowCommissionDisplay() {}
    virtual bool ActiveCommissionDisplay() const { return false; }

protected:
    int MainLogic() override;
    int DrawScreen() override;

    // Ends the conversation: the fade-out, the sales floor, the destination
    // (anywhere: the conversation was ended by a click anywhere).
    virtual void EndConversation(bool anywhere);
    // Where a conversation goes when it ends.
    virtual TScreen* EndDestination(bool anywhere);
    // One tick of the music: the fade-out, pending speech, the volume glide
    // and the change of song.
    void RunMusic();

private:
    void StartTyping();
    void StartCrossFade();
    void ResetPageState();
    void SetPhoneAvatar(int n);
    void RandIf(const TPageCommand& command);
    void Sell(const TPageCommand& command);
    // "&ADDITEM" and "&SUBITEM": the count, the journal and the personal
    // projects some items open.
    void AddItem(const std::string& name, int32_t n);
    void SubItem(const std::string& name, bool all, int32_t n);
    void SellOneTo(const std::string& name);
    // Options opened by a random follow-up page while their page was set up.
    std::array<uint8_t, 4> randifActive_{};
    int64_t tick_ = 0;
    bool ending_ = false;
};

// The dump's "Dialog" section: the state of the dialog screen on show (the
// page, lineat, the typed lines, the options and their links), or null.
void RegisterDialogDump(TAutomation& automation);
