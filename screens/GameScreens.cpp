/*
 * Owns every screen of the game as a global object and pairs each with the short name that
 * scripts, dumps and FindScreen use. AllScreens builds its table once, on first call, from the
 * screens' addresses; FindScreen walks it and NameScreens copies each name into the screen's
 * AutomationName. A new screen needs its definition here, its declaration in the header and a row
 * in the table.
 */
#include "GameScreens.h"

#include "ClosingScreen.h"
#include "CraftGameScreen.h"
#include "CreditsScreen.h"
#include "EndSaveOptionScreen.h"
#include "GalleryScreen.h"
#include "Game.h"
#include "InventoryScreen.h"
#include "HelpScreen.h"
#include "ItineraryScreen.h"
#include "JobListingResultScreen.h"
#include "LoadingScreen.h"
#include "LocationScreens.h"
#include "MainScreen.h"
#include "MemoryMatchScreen.h"
#include "OpeningScreen.h"
#include "OptionsScreen.h"
#include "PagePlayerScreen.h"
#include "PhoneCallScreen.h"
#include "SleepScreen.h"
#include "TitleScreen.h"
#include "WorkResultsScreen.h"
#include "WritingGameScreen.h"
#include "WritingGameTopicScreen.h"

// Defined in one translation unit, in this order, so the list below can
// take their addresses during static initialisation.
TTitleScreen TitleScreen;
TOptionsScreen OptionsScreen;
TCreditsScreen CreditsScreen;
TGalleryScreen GalleryScreen;
TMainScreen MainScreen;
TOpeningScreen OpeningScreen;
TClosingScreen ClosingScreen;
TEndSaveOptionScreen EndSaveOptionScreen;
TPhoneCallScreen PhoneCallScreen;
THelpScreen HelpScreen;
TInventoryScreen InventoryScreen;
TJobListingResultScreen JobListingResultScreen;
TWorkResultsScreen WorkResultsScreen;
TItineraryScreen ItineraryScreen;
TLibraryScreen LibraryScreen;
TMuseumScreen MuseumScreen;
TParkScreen ParkScreen;
TSleepScreen SleepScreen;
TMemoryMatchScreen MemoryMatchScreen;
TCraftGameScreen CraftGameScreen;
TWritingGameTopicScreen WritingGameTopicScreen;
TWritingGameScreen WritingGameScreen;
TPagePlayerScreen PagePlayerScreen;

const std::vector<TScreenEntry>& AllScreens() {
    // Built once, on first call; the entries hold only addresses and names, so no screen is used
    // while the table is made.
    static const std::vector<TScreenEntry> screens = {
        {&TitleScreen, "title"},
        {&OptionsScreen, "options"},
        {&CreditsScreen, "credits"},
        {&GalleryScreen, "gallery"},
        {&MainScreen, "main"},
        {&OpeningScreen, "opening"},
        {&ClosingScreen, "closing"},
        {&EndSaveOptionScreen, "endsave"},
        {&PhoneCallScreen, "phone"},
        {&HelpScreen, "help"},
        {&InventoryScreen, "inventory"},
        {&JobListingResultScreen, "jobresult"},
        {&WorkResultsScreen, "workresult"},
        {&ItineraryScreen, "itinerary"},
        {&LibraryScreen, "library"},
        {&MuseumScreen, "museum"},
        {&ParkScreen, "park"},
        {&SleepScreen, "sleep"},
        {&MemoryMatchScreen, "memorymatch"},
        {&CraftGameScreen, "craft"},
        {&WritingGameTopicScreen, "writingtopic"},
        {&WritingGameScreen, "writing"},
        {&PagePlayerScreen, "pageplayer"},
    };
    return screens;
}

TScreen* FindScreen(const std::string& scriptName) {
    // A linear search over the 23 entries, comparing names by content; the first match wins.
    for (const auto& entry : AllScreens()) {
        if (scriptName == entry.scriptName) return entry.screen;
    }
    return nullptr;
}

void NameScreens() {
    for (const auto& entry : AllScreens()) entry.screen->AutomationName = entry.scriptName;
    // The loading screen belongs to Game rather than to this list, so it is named separately, only
    // when it exists, and FindScreen never returns it.
    if (Game && Game->LoadingScreen) Game->LoadingScreen->AutomationName = "loading";
}
