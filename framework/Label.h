/*
 * Declares a label that draws Text through its inherited font at an offset, with scaling and
 * optional word wrap into TextArray.
 */
#pragma once

#include "Font.h"

#include <memory>
#include <string>
#include <vector>

// Text at a position, aligned, optionally word-wrapped to a width.
class TLabel : public TFont {
public:
    int CentreVertically = 0;
    int LineGap = 0;
    float Scale = 1.0f;
    float X = 0, Y = 0;
    int RoundCoords = 1;
    int Visible = 1;
    float W = 0;
    // 0 left, 1 centred, 2 right-aligned, as DrawTextLine reads it.
    int Alignment = 0;
    std::string Text;
    std::vector<std::string> TextArray;
    int TotalLines = 0;
    // Passed to WrapLines; 1 or more makes Draw use the TextArray lines.
    int WordWrap = 0;

    static std::shared_ptr<TLabel> CreateSpecial(const std::string& text, float x, float y,
                                                 int alignment, int wordWrap);
    void AutoScale(float maxWidth);
    void CalcSize();
    float CalcWidth();
    float CalcHeight() override;
    void Draw(float x, float y, int applyStyle);
    void DrawTextLine(const std::string& text, float x, float y, int applyStyle);
    void PreCalcWordWrap();
    void SetLineGap(int gap);
};
