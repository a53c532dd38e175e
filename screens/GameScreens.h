#pragma once

#include <string>
#include <vector>

class TScreen;
class TCraftGameScreen;
class TClosingScreen;
class TCreditsScreen;
class TEndSaveOptionScreen;
class TGalleryScreen;
class THelpScreen;
class TInventoryScreen;
class TItineraryScreen;
class TJobListingResultScreen;
class TLibraryScreen;
class TMainScreen;
class TMemoryMatchScreen;
class TMuseumScreen;
class TOpeningScreen;
class TOptionsScreen;
class TParkScreen;
class TPhoneCallScreen;
class TSleepScreen;
class TTitleScreen;
class TWorkResultsScreen;
class TWritingGameScreen;
class TWritingGameTopicScreen;
class TPagePlayerScreen;

// The game's screens, created once at start-up and reused. A screen's
// header gives its class; this list is the one place that owns them.
extern TTitleScreen TitleScreen;
extern TOptionsScreen OptionsScreen;
extern TCreditsScreen CreditsScreen;
extern TGalleryScreen GalleryScreen;
extern TMainScreen MainScreen;
extern TOpeningScreen OpeningScreen;
extern TClosingScreen ClosingScreen;
extern TEndSaveOptionScreen EndSaveOptionScreen;
extern TPhoneCallScreen PhoneCallScreen;
extern THelpScreen HelpScreen;
extern TInventoryScreen InventoryScreen;
extern TJobListingResultScreen JobListingResultScreen;
extern TWorkResultsScreen WorkResultsScreen;
extern TItineraryScreen ItineraryScreen;
extern TLibraryScreen LibraryScreen;
extern TMuseumScreen MuseumScreen;
extern TParkScreen ParkScreen;
extern TSleepScreen SleepScreen;
extern TMemoryMatchScreen MemoryMatchScreen;
extern TCraftGameScreen CraftGameScreen;
extern TWritingGameTopicScreen WritingGameTopicScreen;
extern TWritingGameScreen WritingGameScreen;
// Plays any page by name, for testing content (--play-page).
extern TPagePlayerScreen PagePlayerScreen;

// A screen of the game with the name scripts and dumps use for it.
struct TScreenEntry {
    TScreen* screen;
    const char* scriptName;
};

// Every screen of the game, the title screen first.
const std::vector<TScreenEntry>& AllScreens();
// The screen of that script name, or null.
TScreen* FindScreen(const std::string& scriptName);
// Gives every screen (and the loading screen) its script name.
void NameScreens();
