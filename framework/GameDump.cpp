/*
 * Registers sources with an automation object: the click targets and input-wait text of the
 * topmost dialog, or else of the current screen, plus named dump sections that turn game state
 * into JSON. Every lambda reads the global Game and OpenDialogs when it is called, not at
 * registration, so the output reflects the current frame. Text is passed through Utf8 before it
 * goes into JSON.
 */
#include "Automation.h"

#include "Dialog.h"
#include "DialogTextInput.h"
#include "Label.h"
#include "TextInput.h"
#include "ErrorReport.h"
#include "Game.h"
#include "LoadingScreen.h"

namespace {

// Latin-1 text as UTF-8, so the dump is valid JSON text.
std::string Utf8(const std::string& latin1) {
    // Bytes below 0x80 are copied as they are, and each higher byte becomes two bytes: 0xE9 gives
    // 0xC3 0xA9. The reserved size is only a lower bound.
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

void RegisterFrameworkDump(TAutomation& automation) {
    automation.SetTargetSource([] {
        std::vector<TClickTarget> targets;
        // An open dialog takes the pointer; the screen's targets wait.
        if (!OpenDialogs.empty()) {
            OpenDialogs.back()->ClickTargets(targets);
        } else if (Game->CurrentTScreen) {
            Game->CurrentTScreen->ClickTargets(targets);
        }
        // Names are converted after collection, so the dialog and screen code fill them in their
        // own encoding.
        for (auto& t : targets) t.name = Utf8(t.name);
        return targets;
    });
    automation.SetInputWaitSource([] {
        // Returns an empty string when there is neither a dialog nor a screen.
        if (!OpenDialogs.empty()) return OpenDialogs.back()->InputWait();
        return Game->CurrentTScreen ? Game->CurrentTScreen->InputWait() : std::string();
    });
    // automation is captured by reference, so it must outlive these sections. A non-empty
    // interlude takes the place of the screen name and is not converted. With no screen the value
    // is null.
    automation.AddDumpSection("screen", [&automation] {
        if (!automation.Interlude().empty()) return nlohmann::json(automation.Interlude());
        return Game->CurrentTScreen ? nlohmann::json(Utf8(Game->CurrentTScreen->ScriptName()))
                                    : nlohmann::json(nullptr);
    });
    automation.AddDumpSection("fade", [] {
        const TGameFade& f = Game->GameFade;
        return nlohmann::json{{"Active", f.Active},
                              {"Out", f.Out},
                              {"Ratio", f.Ratio},
                              {"Counter", f.Counter},
                              {"Length", f.Length},
                              {"AllowAnim", f.AllowAnim},
                              {"FadeInAborted", f.FadeInAborted},
                              {"AbortKey", f.AbortKey}};
    });
    automation.AddDumpSection("Game", [] {
        const TGame& g = *Game;
        // FlipSync and StartupStage here are globals, not members of the game.
        return nlohmann::json{
            {"Paused", g.Paused},
            {"Suspended", g.Suspended},
            {"FullScreen", g.FullScreen},
            {"ForceWindowedMode", g.ForceWindowedMode},
            {"Depth", g.Depth},
            {"VSync", g.VSync},
            {"FlipSync", FlipSync},
            {"Driver", g.Driver},
            {"Fast", g.Fast},
            {"SlowMotion", g.SlowMotion},
            {"CurrentSpeed", g.CurrentSpeed},
            {"Music", g.Music},
            {"Sound", g.Sound},
            {"Speech", g.Speech},
            {"MusicVolume", g.MusicVolume},
            {"SoundVolume", g.SoundVolume},
            {"SpeechVolume", g.SpeechVolume},
            {"SoundDriver", Utf8(g.SoundDriver)},
            {"OSVersion", Utf8(g.OSVersion)},
            {"SubPath", Utf8(g.SubPath)},
            {"ProfilePath", Utf8(g.ProfilePath)},
            {"ProfileName", Utf8(g.ProfileName)},
            {"StartupStage", StartupStage},
            {"LogicTicks", g.LogicTicks},
            {"Mouse",
             {{"x", g.Mouse.x}, {"y", g.Mouse.y}, {"b1", g.Mouse.b1}, {"Active", g.Mouse.Active}}},
            {"LastTScreen", g.LastTScreen ? Utf8(g.LastTScreen->ScriptName()) : std::string()},
        };
    });
    automation.AddDumpSection("LoadingBar", [] {
        // Reads the loading bar that belongs to the game's loading screen.
        const TLoadingBar& bar = Game->LoadingScreen->LoadingBar;
        return nlohmann::json{{"CurrentStep", bar.CurrentStep},
                              {"Steps", bar.Steps},
                              {"Position", bar.Position},
                              {"Finished", bar.Finished},
                              {"x", bar.x},
                              {"y", bar.y},
                              {"w", bar.w},
                              {"h", bar.h}};
    });
    automation.AddDumpSection("Settings", [] {
        nlohmann::json s = nlohmann::json::object();
        // Each settings line becomes one key, so a later line with the same name overwrites an
        // earlier one.
        for (const auto& line : Game->Ini.Lines) s[Utf8(line.Name)] = Utf8(line.Value);
        return s;
    });
    automation.AddDumpSection("dialogs", [] {
        nlohmann::json list = nlohmann::json::array();
        // Dialogs come out in OpenDialogs order, so the last entry is the topmost one. A dialog
        // without a caption label gets an empty caption.
        for (const TDialog* d : OpenDialogs) {
            nlohmann::json entry{{"caption", d->Caption ? Utf8(d->Caption->Text) : ""},
                                 {"Active", d->Active},
                                 {"Transitioning", d->Transitioning},
                                 {"CloseResult", d->CloseResult}};
            // A dialog's own state is added only when it returns something other than null, and
            // text-input dialogs also report their field.
            if (auto own = d->DumpState(); !own.is_null()) entry["state"] = std::move(own);
            if (auto* input = dynamic_cast<const TDialogTextInput*>(d)) {
                entry["TextInput"] = {{"Text", Utf8(input->TextInput->Text)},
                                      {"MaxLength", input->TextInput->MaxLength},
                                      {"Active", input->TextInput->Active}};
            }
            list.push_back(entry);
        }
        return list;
    });
    automation.AddDumpSection("messages", [] {
        nlohmann::json m = nlohmann::json::array();
        // Messages keep the order in which they were recorded.
        for (const auto& text : ErrorMessagesShown) m.push_back(Utf8(text));
        return m;
    });
}
