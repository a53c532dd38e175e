/*
 * Plays a single page chosen by name, starting from PagePlayerStart, on the library background
 * with the blink animations of every place loaded. When the conversation ends with sales made, a
 * receipt is shown first and the ending resumes once it closes. Rewards are given when the screen
 * is killed, and the exit always leads to the title.
 */
#include "PagePlayerScreen.h"

#include "DebugLog.h"
#include "Game.h"
#include "GameScreens.h"

#include "DifFile.h"
#include "ReceiptDialog.h"

#include "Player.h"
#include "SaleItemList.h"

std::string PagePlayerStart = "opening01";

std::string PagePlayerFile(const std::string& page) {
    // Adds ".dif" unless the name already ends with it: "opening01" becomes "opening01.dif".
    if (page.size() >= 4 && page.compare(page.size() - 4, 4, ".dif") == 0) return page;
    return page + ".dif";
}

TPagePlayerScreen::TPagePlayerScreen() {
    name = "pageplayer";
}

int TPagePlayerScreen::Load() {
    constartx = 230;
    selstartx = 260;
    lineat = 0;
    ImageLoad("BACKGROUNDS_LIBRARY.jpg", 0);
    backgroundname = "BACKGROUNDS_LIBRARY.jpg";
    bgr = bgg = bgb = 255;
    OrigMusicVolume = Game->MusicVolume;
    // The museum's sale limits: a page's sale can earn up to 500 and no
    // floor is guaranteed.
    venuemax = 0;
    earningscap = 500;
    earningsfloor = 0;
    LoadOpeningBlinkAnims();
    LoadLibraryBlinkAnims();
    LoadMuseumBlinkAnims();
    LoadParkBlinkAnims();
    const std::string page = PagePlayerFile(PagePlayerStart);
    if (!BeginConversation(TDIF_File::LoadDifFile(page))) {
        DialogLog.Write("The page player has no page '" + page + "'.");
        missingpage = page;
        LeaveTo(FindScreen("title"), true);
    }
    return 0;
}

void TPagePlayerScreen::EndConversation(bool anywhere) {
    // The receipt is shown only once per run; when it closes, its callback calls this method
    // again, and receiptShown_ then lets the base ending go ahead.
    if (receiptShown_ || ModalOpen() || (SaleList->Items.empty() && Player->lotsalemade == 0)) {
        TDialogScreen::EndConversation(anywhere);
        return;
    }
    receiptShown_ = true;
    if (capup && SaleList->totalearned < earningsfloor) CapUpSales();
    capup = nullptr;
    OpenModal(TReceiptDialog::Create(), [this, anywhere](int) { EndConversation(anywhere); });
}

int TPagePlayerScreen::Kill() {
    // Cleared here so the next run shows its receipt again.
    receiptShown_ = false;
    // Rewards go to the player as she leaves the last page.
    if (df) GiveReward();
    return TDialogScreen::Kill();
}

TScreen* TPagePlayerScreen::EndDestination(bool) {
    return FindScreen("title");
}
