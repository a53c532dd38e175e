#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TButtonShift;
class TGameImage;
class TMenu;
struct TClickTarget;

// The amount shown after a key of the keypad ("BUTTON_7", "BUTTON_DEL",
// "BUTTON_BACKSPACE", "BUTTON_0", upper case) is pressed on input, limited
// to the money she has and then to the mortgage left.
std::string KeyPadInput(const std::string& input, const std::string& key, int32_t money,
                        int32_t mortgage);

// The calculator keypad on which the player types a mortgage payment while a
// conversation runs: twelve keys, the amount typed ("0" when empty).
class TKeyPadDialog {
public:
    static std::shared_ptr<TKeyPadDialog> Create();

    // Reads this tick's key; returns 1 when a key was pressed.
    int Manage();
    void Draw();
    void Kill();
    void ClickTargets(std::vector<TClickTarget>& out) const;
    // Whether a point lies on one of the keys (a click there is the
    // keypad's, not a choice of the page's options beneath).
    bool OnKey(float px, float py) const;

    std::string userinput = "0";
    float inputx = 275, inputy = 208;
    // Where the calculator picture is drawn (top-left).
    float x = 268, y = 108;

private:
    std::shared_ptr<TMenu> menu_;
    std::shared_ptr<TButtonShift> buttonshift_;
    std::shared_ptr<TGameImage> image_;
    // Each key's label, drawn large over its picture.
    std::vector<std::string> labels_;
};
