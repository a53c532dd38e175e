#pragma once

#include "DialogScreen.h"

#include "Outings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDialogDirectory;
class TDialogYesNo;
class TPlayer;

// A place she visits: one conversation, started from the first entry page of
// the place's directory that qualifies now. Leaving costs a turn and grants
// the rewards of the page shown last.
class TLocationScreen : public TDialogScreen {
public:
    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // Picks the first qualifying entry page of the directory; false when none
    // qualifies (df is then none).
    bool CorrectOpening();
    // The entry page this visit started from ("" when none qualified).
    const std::string& EntryPage() const { return entryPage_; }
    // Whether entering this time read music from disk (shown over the
    // loading picture, with the pointer hidden).
    bool LoadedMusic() const { return loadedMusic_; }

protected:
    // How a place differs from the others besides its settings: whether the
    // dress's stress and health bonuses come before the turn passes, whether
    // it fades in a second time once started, and whether leaving for the
    // title cuts the music at once.
    struct TPlaceRules {
        bool bonusesBeforeTurn = false;
        bool secondFadeIn = false;
        bool stopMusicForTitle = false;
    };

    TLocationScreen(const std::string& place, std::string background,
                    std::vector<std::string> music, TPlaceRules rules);

    virtual std::shared_ptr<TDialogDirectory> Directory() const = 0;
    virtual void LoadPlaceBlinks() = 0;

private:
    bool IndoorSoundTrackLoaded() const;
    void LoadIndoorSoundTrack();
    // Reads the outdoor and indoor music not read yet; true when any was.
    bool LoadMissingMusic();

    std::string place_;
    std::string background_;
    std::vector<std::string> music_;
    TPlaceRules rules_;
    std::string entryPage_;
    bool entered_ = false;
    bool loaded_ = false;
    bool loadedMusic_ = false;
    std::shared_ptr<TDialogYesNo> DialogYesNo;
};

class TLibraryScreen final : public TLocationScreen {
public:
    TLibraryScreen();

protected:
    std::shared_ptr<TDialogDirectory> Directory() const override;
    void LoadPlaceBlinks() override { LoadLibraryBlinkAnims(); }
};

class TMuseumScreen final : public TLocationScreen {
public:
    TMuseumScreen();

protected:
    std::shared_ptr<TDialogDirectory> Directory() const override;
    void LoadPlaceBlinks() override { LoadMuseumBlinkAnims(); }
};

class TParkScreen final : public TLocationScreen {
public:
    TParkScreen();

protected:
    std::shared_ptr<TDialogDirectory> Directory() const override;
    void LoadPlaceBlinks() override { LoadParkBlinkAnims(); }
};
