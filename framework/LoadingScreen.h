#pragma once

#include "Screen.h"

#include <functional>
#include <memory>

class TButton;
class TGameImage;

// The loading progress bar, revealed from the left one step at a time.
// Mode 0 draws a grey box under it, mode 1 the empty-bar picture, mode 2
// the bar alone.
class TLoadingBar {
public:
    int Mode = 0;
    std::shared_ptr<TGameImage> Image;
    std::shared_ptr<TGameImage> EmptyImage;
    std::shared_ptr<TGameImage> FinalImage;
    int x = 0, y = 0;
    int w = 0, h = 0;
    float Position = 0;
    float Steps = 0;
    float StepSize = 0;
    int CurrentStep = 0;
    int Finished = 0;
    int BgR = 50, BgG = 50, BgB = 50;
    int BorderR = 0, BorderG = 0, BorderB = 0;
    int DrawEmptyUnderFinal = 0;

    int Init(std::shared_ptr<TGameImage> image, std::shared_ptr<TGameImage> emptyImage,
             std::shared_ptr<TGameImage> finalImage);
    int Centre(int top);
    int SetSteps(int n);
    // The button shown once loading has finished, centred at height y.
    int SetClickHereButton(const std::string& image, const std::string& imageMouseOver,
                           const std::string& soundMouseOver, const std::string& soundClick, int y);
    int SetBackgroundColour(int r, int g, int b);
    int SetBorderColour(int r, int g, int b);
    int Progress();
    int Draw();
};

// The screen shown while the content loads; it ends on a click once
// loading has finished.
class TLoadingScreen : public TScreen {
public:
    TLoadingBar LoadingBar;
    std::shared_ptr<TButton> ClickHereButton;
    int Finished = 0;
    std::shared_ptr<TGameImage> LoadingTextImage;
    int LoadingX = 0, LoadingY = 0;
    int DrawLoadingTextImage2 = 0;
    std::shared_ptr<TGameImage> LoadingTextImage2;
    std::function<int()> CustomDrawFunction;
    std::function<int()> CustomKillFunction;

    int SpecialLoad(const std::string& background, const std::string& bar,
                    const std::string& caption);
    int SetSteps(int n);
    // The button shown once loading has finished, centred at height y.
    int SetClickHereButton(const std::string& image, const std::string& imageMouseOver,
                           const std::string& soundMouseOver, const std::string& soundClick, int y);
    int DrawLoading(int flip);
    int Progress();
    int Kill() override;
    int Logic() override;
    int Draw() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
};
