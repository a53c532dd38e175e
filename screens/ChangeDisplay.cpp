// The statistic bars of the main screen's change display: the members of
// TMainScreen that set up, run and draw TStatBarDisplay.
#include "MainScreen.h"

#include "ChannelArray.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameImage.h"
#include "GameSound.h"
#include "ImageBank.h"
#include "Player.h"
#include "SimLog.h"
#include "StatBarDisplay.h"
#include "platform/Display.h"

#include <array>
#include <map>
#include <string>

namespace {

constexpr float kBarX = 483;
constexpr std::array<float, TStatBarDisplay::BARS> kBarY = {104, 150, 196, 242, 288, 334};
constexpr float kCaptionX = 572, kCaptionY = 288;

// The bar pictures, handle at the top-left corner so a fill grows to the
// right; loaded once.
struct BarPictures {
    std::shared_ptr<TGameImage> back, fill, yellow, red, caption;
    // The level pictures shown, by the level they show.
    std::array<int32_t, 3> level{-1, -1, -1};
    std::array<std::shared_ptr<TGameImage>, 3> levelPicture;
};

std::shared_ptr<TGameImage> TopLeftPicture(const std::string& name) {
    auto image = TGameImage::Create(Game->ImagePath + name + ".png", -1, 0);
    if (image) image->MidHandle(0);
    return image;
}

BarPictures& Pictures() {
    static BarPictures pictures;
    if (!pictures.back) {
        pictures.back = TopLeftPicture("statbar_back");
        pictures.fill = TopLeftPicture("statbar_bar");
        pictures.yellow = TopLeftPicture("statbar_bar_yellow");
        pictures.red = TopLeftPicture("statbar_bar_red");
        pictures.caption = ImageBank.Find("statbar_text");
    }
    return pictures;
}

std::shared_ptr<TGameImage> LevelPicture(int32_t level) {
    const std::string name = level < 10 ? "statbar_text_leveler0" + std::to_string(level)
                                        : "statbar_text_leveler" + std::to_string(level);
    return ImageBank.Find(name);
}

// The display's own channels: the slide sounds', the meter's (stopped when
// the bars stop scaling) and one for each level picture's sound.
struct DisplayChannels {
    std::shared_ptr<TGameChannel> slide, meter, techlevel, sociallevel, renownlevel;
};

DisplayChannels& Channels() {
    static DisplayChannels channels;
    return channels;
}

void StopChannel(std::shared_ptr<TGameChannel>& channel) {
    if (channel) channel->Kill();
    channel.reset();
}

// Plays a sound of the sound folder on `channel` (made when missing).
void PlaySound(const std::string& file, std::shared_ptr<TGameChannel>& channel) {
    // Loaded on first use and kept: the display plays them again and again.
    static std::map<std::string, std::shared_ptr<TGameSound>> sounds;
    auto& sound = sounds[file];
    if (!sound) sound = TGameSound::Create(Game->SoundPath + file, 0);
    if (!sound) return;
    if (!channel) channel = TGameChannel::Create();
    if (Game->Channels)
        Game->Channels->PlayGameSound(sound, channel, 1.0f, 0);
    else
        sound->PlayInChannel(channel->Channel, 0);
}

float Width(const std::shared_ptr<TGameImage>& image) {
    return image ? static_cast<float>(image->Width()) : 0.0f;
}

} // namespace

void TMainScreen::LoadStatusBars() {
    SimLog.Write("Entering TMainScreen.LoadStatusBars()");
    if (!StatBars) StatBars = std::make_shared<TStatBarDisplay>();
    Pictures();
    LoadSupportBars();
    SetUpStatBarsStartingScales();
    SetUpMeterAnimation();
    play_statbar_slide_sounds = 1;
    SimLog.Write("Exititng TMainScreen.LoadStatusBars()");
}

void TMainScreen::LoadSupportBars() {
    SimLog.Write("Entering TMainScreen.LoadSupportBars()");
    if (!StatBars) StatBars = std::make_shared<TStatBarDisplay>();
    // The support bars, their starting scales and the step rates all follow
    // from the snapshot and the player, so they are set up together.
    StatBars->Setup(*CopyPlayer, *Player, Game->FixedRateLogic.MS);
    onmove = HIDE_STATBARS;
}

void TMainScreen::SetUpStatBarsStartingPositions() {
    if (StatBars) StatBars->slide = 0;
}

void TMainScreen::SetUpStatBarsStartingScales() {
    // Set by LoadSupportBars.
}

void TMainScreen::SetUpMeterAnimation() {
    // Set by LoadSupportBars.
}

void TMainScreen::StartStatBarMovement() {
    SimLog.Write("Entering TMainScreen.StartStatBarMovement()");
    if (!StatBars) LoadStatusBars();
    StatBars->Start();
    onmove = StatBars->onmove;
    SimLog.Write("Exiting TMainScreen.StartStatBarMovement()");
}

void TMainScreen::ManageStatusBarsAnimation() {
    if (!StatBars) {
        onmove = HIDE_STATBARS;
        return;
    }
    DisplayChannels& channels = Channels();
    // The bars slide in with their sound once the screen has faded in and
    // the slide channel is free.
    if (onmove == 0 && play_statbar_slide_sounds == 1 &&
        !(channels.slide && channels.slide->Playing())) {
        PlaySound("slider01.ogg", channels.slide);
        play_statbar_slide_sounds = 0;
    }
    const bool pressed = Game->Mouse.b1 != 0 || Game->Mouse.b2 != 0;
    const unsigned events = StatBars->Advance(Delta, pressed);
    if (events & TStatBarDisplay::EV_METER_STOP) StopChannel(channels.meter);
    if (events & TStatBarDisplay::EV_METER) {
        // Each scaling step has a meter channel of its own.
        StopChannel(channels.meter);
        PlaySound("wood_meter_02.wav", channels.meter);
    }
    if (events & TStatBarDisplay::EV_TECH_LEVEL)
        PlaySound("bell_positive_25.wav", channels.techlevel);
    if (events & TStatBarDisplay::EV_SOCIAL_LEVEL)
        PlaySound("bell_positive_25.wav", channels.sociallevel);
    // Only renown has a level to lose.
    if (events & TStatBarDisplay::EV_RENOWN_LEVEL)
        PlaySound(events & TStatBarDisplay::EV_LEVEL_DOWN ? "wood_negative_04.wav"
                                                          : "bell_positive_25.wav",
                  channels.renownlevel);
    if (events & TStatBarDisplay::EV_EXIT) PlaySound("slider01.ogg", channels.slide);
    onmove = StatBars->onmove;
}

void TMainScreen::DrawStatusBars() {
    if (!StatBars || !StatBars->Running()) return;
    const TStatBarDisplay& s = *StatBars;
    BarPictures& p = Pictures();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    for (int i = 0; i < TStatBarDisplay::BARS; ++i) {
        const auto& bar = s.bars[static_cast<size_t>(i)];
        const float x = s.SlideX(kBarX, 800 + Width(p.back));
        const float y = kBarY[static_cast<size_t>(i)];
        if (p.back) p.back->Draw(x, y);
        const auto& support = bar.kind == TStatBarDisplay::RED ? p.red : p.yellow;
        if (bar.kind != TStatBarDisplay::NONE && support && bar.support > 0) {
            platform::SetScale(bar.support, 1);
            support->Draw(x, y);
        }
        if (bar.fillvisible && p.fill && bar.fill > 0) {
            platform::SetScale(bar.fill, 1);
            p.fill->Draw(x, y);
        }
        platform::SetScale(1, 1);
    }
    if (const auto& caption = p.caption) {
        caption->Draw(s.SlideX(kCaptionX, 800 + Width(caption)), kCaptionY);
    }
    const std::array<std::array<float, 2>, 3> at = {
        {{kCaptionX + 60, 127}, {kCaptionX + 30, 172}, {kCaptionX + 30, 356}}};
    for (size_t i = 0; i < at.size(); ++i) {
        // Looked up again only when the level shown changes.
        if (p.level[i] != s.levelshown[i]) {
            p.level[i] = s.levelshown[i];
            p.levelPicture[i] = LevelPicture(s.levelshown[i]);
        }
        // Each slides from just off the right edge, as wide as it is.
        if (const auto& level = p.levelPicture[i])
            level->Draw(s.SlideX(at[i][0], 800 + Width(level)), at[i][1]);
    }
}

void TMainScreen::KillStatusBars() {
    SimLog.Write("Entering TMainScreen.KillStatusBars()");
    // The level and spill flags go with the display, so no later display
    // replays a level change; a meter still running falls silent.
    if (StatBars) StatBars->Stop();
    StopChannel(Channels().meter);
    onmove = HIDE_STATBARS;
}
