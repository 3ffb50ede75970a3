#pragma once

#include "Engine/Base/Log.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/UI/DebugGuiBehaviour.h"
#include "Engine/UI/GuiStyle.h"

#include <string>
#include <vector>

namespace Kelvaro::Effects {

// The ads status panel on "AdsDebugOverlay_Auto", over every scene in the top-left corner: the ad
// manager's four flags and the last 12 "[Ads]" log lines, in a panel the player taps to expand or
// collapse. Taps on the panel are its own, never the UI's beneath it.
// The lines are captured from whatever thread logs them and belong to the class, not the panel.
class AdsDebugOverlay : public Engine::DebugGuiBehaviour {
public:
    struct LogLine {
        std::string Text;
        Engine::LogLevel Severity = Engine::LogLevel::Info;
        // Seconds since the process started, whatever the game's time scale.
        float TimeStamp = 0.0f;
    };

    // The five text styles of the panel for a screen of this dpi.
    struct Styles {
        Engine::GuiStyle header;
        Engine::GuiStyle ok;
        Engine::GuiStyle warn;
        Engine::GuiStyle err;
        Engine::GuiStyle log;
    };

    static constexpr const char* ObjectName = "AdsDebugOverlay_Auto";
    static constexpr const char* Tag = "[Ads]";
    static constexpr int MaxLogLines = 12;

    static Engine::Ref<AdsDebugOverlay> Instance();
    // Start-up hook, before the first scene loads: the panel, kept across scenes.
    static void AutoBootstrap();

    static Styles MakeStyles(float dpi);
    // Screen pixels from the top that the folded panel covers, with a small gap below it.
    static float FoldedBottom(float dpi);
    // The stored lines, oldest first.
    static std::vector<LogLine> StoredLines();

    bool IsCollapsed() const { return _collapsed; }

    void OnGUI() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::SingletonSlot<AdsDebugOverlay> _instance;

    // Any thread.
    static void OnLogMessage(Engine::LogLevel type, const std::string& condition);
    void EnsureStyles();
    const Engine::GuiStyle& StyleOf(Engine::LogLevel severity) const;
    void StatusRow(float x, float& y, float width, float lineH, bool flag, const char* whenTrue, const char* whenFalse);
    void DrawLog(float x, float y, float width, float viewportHeight);

    Styles _styles;
    bool _stylesReady = false;
    // Collapsed at start: expanded, the panel covers the top half of the screen in every build.
    bool _collapsed = true;
    Engine::Vector2 _scroll;
    int _subscription = 0;
};

} // namespace Kelvaro::Effects
