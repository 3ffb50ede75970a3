/*
 * Shows the state of the ads on screen and feeds the panel from the engine log. AutoBootstrap
 * starts the clock and creates the panel; Awake then subscribes to the log and reserves the strip
 * of screen that the folded panel needs. From then on OnLogMessage files tagged lines in a locked
 * queue, and the expanded panel draws from a copy of that queue. The reserved strip and the drawn
 * panel take their sizes from the same styles and constants, so they stay in step.
 */
#include "Effects/Ads/AdsDebugOverlay.h"

#include "Effects/Ads/AdManager.h"
#include "Engine/Base/Rect.h"
#include "Engine/Loop/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/DebugGui.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

namespace Kelvaro::Effects {

namespace {

using Engine::DebugGui;
using Engine::Rect;

constexpr int MaxPanelWidth = 720;
constexpr int MaxPanelHeight = 800;
// Floor for the log view: on a low screen, the rows above it can use up the panel's height and
// leave nothing or a negative rest.
constexpr int MinViewportHeight = 50;
constexpr int ScrollBarRoom = 20;
constexpr int RowGap = 4;
constexpr float PanelLeft = 8.0f;
constexpr float PanelTop = 8.0f;
// The backing reaches this far past the header's left and top edges.
constexpr float BackingOverhang = 4.0f;
constexpr int HeaderLinePadding = 6;
constexpr int FoldedPanelPadding = 12;
// Between the folded panel's bottom and the top of the scenes' canvases.
constexpr float SafeAreaGap = 4.0f;

int HeaderLineHeight(const AdsDebugOverlay::Styles& styles)
{
    // The row height follows the header font, the largest of the five, so the status rows in the
    // smaller font fit the same height.
    return styles.header.fontSize + HeaderLinePadding;
}

// The stored lines and their lock, shared by every thread that logs and the GUI pass.
struct CapturedLog {
    std::mutex lock;
    std::deque<AdsDebugOverlay::LogLine> lines;
};

CapturedLog& Captured()
{
    // Never destroyed: worker threads may still log while the process exits.
    static CapturedLog* log = new CapturedLog;
    return *log;
}

float SecondsSinceStart()
{
    // The origin is fixed by the first call, not by process start itself, which is why
    // AutoBootstrap calls this once and drops the result. Initialisation of a local static is
    // thread-safe, so a first call from a logging thread would also be sound.
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

Engine::GuiStyle Wrapped(int fontSize, Engine::Color color)
{
    Engine::GuiStyle style = DebugGui::LabelStyle();
    style.wordWrap = true;
    style.fontSize = fontSize;
    style.textColor = color;
    return style;
}

} // namespace

Engine::SingletonSlot<AdsDebugOverlay> AdsDebugOverlay::_instance;

Engine::Ref<AdsDebugOverlay> AdsDebugOverlay::Instance()
{
    return _instance.Get();
}

void AdsDebugOverlay::AutoBootstrap()
{
    // Sets the zero point of the time stamps before the panel exists and can capture a line.
    SecondsSinceStart();
    _instance.CreatePersistent(ObjectName);
}

void AdsDebugOverlay::Awake()
{
    // A second panel stops here with _subscription still 0, so lines are not captured twice.
    if (!_instance.ClaimPersistent(*this)) {
        return;
    }
    _subscription = Engine::Log::Subscribe(
        [](Engine::LogLevel level, const std::string& message, const std::string&) { OnLogMessage(level, message); });
    // Folded, the panel stays on screen over every scene: they draw below it.
    Engine::Canvas::ReserveTop(FoldedBottom(Engine::Screen::Dpi()));
}

void AdsDebugOverlay::OnDestroy()
{
    // Only the panel that subscribed undoes the reservation. Without this test, destroying a
    // duplicate would give the strip back while the real panel still covers it.
    if (_subscription != 0) {
        Engine::Log::Unsubscribe(_subscription);
        Engine::Canvas::ReserveTop(0.0f);
    }
    _instance.Release(*this);
}

void AdsDebugOverlay::OnLogMessage(Engine::LogLevel type, const std::string& condition)
{
    // The tag must open the message; a line with "[Ads]" further in is ignored. The stored text
    // keeps its tag.
    if (!condition.starts_with(Tag)) {
        return;
    }
    CapturedLog& log = Captured();
    std::lock_guard guard(log.lock);
    log.lines.push_back({condition, type, SecondsSinceStart()});
    // Trimmed under the same lock as the insertion, so a reader finds at most 12 lines: the 13th
    // pushes out the oldest.
    while (log.lines.size() > MaxLogLines) {
        log.lines.pop_front();
    }
}

std::vector<AdsDebugOverlay::LogLine> AdsDebugOverlay::StoredLines()
{
    CapturedLog& log = Captured();
    std::lock_guard guard(log.lock);
    // The copy is complete before the guard releases the lock, so callers can measure and draw
    // without holding up threads that log.
    return {log.lines.begin(), log.lines.end()};
}

AdsDebugOverlay::Styles AdsDebugOverlay::MakeStyles(float dpi)
{
    // Font size grows with pixel density but stays at 12 or more, which also covers a dpi reported
    // as 0. At 160 dpi, 160 * 0.085 = 13.6 is cut to 13, giving a header of 15 and log text of 11.
    const int base = std::max(12, static_cast<int>(dpi * 0.085f));
    Styles styles;
    styles.header = Wrapped(base + 2, {1.0f, 1.0f, 1.0f, 0.95f});
    styles.header.fontStyle = Engine::FontStyle::Bold;
    styles.ok = Wrapped(base, {0.5f, 1.0f, 0.5f, 0.95f});
    styles.warn = Wrapped(base, {1.0f, 0.85f, 0.4f, 0.95f});
    styles.err = Wrapped(base, {1.0f, 0.4f, 0.4f, 0.95f});
    styles.log = Wrapped(std::max(10, base - 2), {0.85f, 0.85f, 0.85f, 0.85f});
    return styles;
}

float AdsDebugOverlay::FoldedBottom(float dpi)
{
    // At 160 dpi the header line is 15 + 6 = 21 and the folded panel 33 high, so the result is 8 -
    // 4 + 33 + 4 = 41 pixels. OnGUI computes the same folded height; change both together.
    const float panelHeight = static_cast<float>(HeaderLineHeight(MakeStyles(dpi)) + FoldedPanelPadding);
    return PanelTop - BackingOverhang + panelHeight + SafeAreaGap;
}

void AdsDebugOverlay::EnsureStyles()
{
    // Built once per panel: a dpi that changes later does not alter the styles.
    if (_stylesReady) {
        return;
    }
    _styles = MakeStyles(Engine::Screen::Dpi());
    _stylesReady = true;
}

const Engine::GuiStyle& AdsDebugOverlay::StyleOf(Engine::LogLevel severity) const
{
    switch (severity) {
    case Engine::LogLevel::Error: return _styles.err;
    case Engine::LogLevel::Warning: return _styles.warn;
    case Engine::LogLevel::Info: break;
    }
    return _styles.log;
}

void AdsDebugOverlay::OnGUI()
{
    EnsureStyles();
    const Engine::Ref<AdManager> ads = AdManager::Instance();
    // The 16 pixels are the 8 of PanelLeft on both sides.
    const int width = std::min(MaxPanelWidth, Engine::Screen::Width() - 16);
    const float x = PanelLeft;
    float y = PanelTop;
    const int lineH = HeaderLineHeight(_styles);
    const int fullHeight = std::min(Engine::Screen::Height() / 2, MaxPanelHeight);
    const int panelHeight = _collapsed ? lineH + FoldedPanelPadding : fullHeight;
    const float w = static_cast<float>(width);
    const float line = static_cast<float>(lineH);

    // The tint applies to what is drawn next, so it goes back to white before the header and the
    // text.
    DebugGui::color = Engine::Color(0.0f, 0.0f, 0.0f, 0.65f);
    DebugGui::DrawTexture(Rect(x - BackingOverhang, y - BackingOverhang, w + 2.0f * BackingOverhang,
                               static_cast<float>(panelHeight)),
                          DebugGui::WhiteTexture());
    DebugGui::color = Engine::Color::White();
    const char* header = _collapsed ? "[Ads Debug · TAP to expand]" : "[Ads Debug · TAP to collapse]";
    // A tap flips the state after the backing and header text were chosen, so those two still show
    // the old state for this pass. On an expanding tap panelHeight is still the folded one, and
    // the minimum height in the DrawLog call takes over.
    if (DebugGui::Button(Rect(x, y, w, line), header, _styles.header)) {
        _collapsed = !_collapsed;
    }
    y += line;
    if (_collapsed) {
        return;
    }
    if (!ads) {
        DebugGui::Label(Rect(x, y, w, line), "AdManager.Instance == null — bootstrap FAILED", _styles.err);
        return;
    }
    StatusRow(x, y, w, line, ads->IsInitialized(), "SDK Init: OK", "SDK Init: pending...");
    StatusRow(x, y, w, line, ads->IsBannerLoaded(), "Banner: LOADED", "Banner: pending...");
    StatusRow(x, y, w, line, ads->IsInterstitialReady(), "Interstitial: READY", "Interstitial: pending...");
    StatusRow(x, y, w, line, ads->IsRewardedReady(), "Rewarded: READY", "Rewarded: pending...");
    y += RowGap;
    DebugGui::Label(Rect(x, y, w, line), "── Recent [Ads] log (wrapped) ──", _styles.header);
    y += line;
    // y is an absolute screen position here. With a panel of 800 and lines of 21, it has reached 8
    // + 6 * 21 + 4 = 138, which leaves a view of 662.
    DrawLog(x, y, w, std::max(static_cast<float>(MinViewportHeight), static_cast<float>(panelHeight) - y));
}

void AdsDebugOverlay::StatusRow(float x, float& y, float width, float lineH, bool flag, const char* whenTrue,
                                const char* whenFalse)
{
    DebugGui::Label(Rect(x, y, width, lineH), flag ? whenTrue : whenFalse, flag ? _styles.ok : _styles.warn);
    // y is the caller's own variable, so consecutive calls stack their rows without further
    // arithmetic.
    y += lineH;
}

// Rows are measured and drawn from a copy of the lines, taken under the lock; the view follows the newest.
void AdsDebugOverlay::DrawLog(float x, float y, float width, float viewportHeight)
{
    struct Row {
        std::string text;
        // Points into _styles, which stays unchanged while the rows are in use.
        const Engine::GuiStyle* style;
        float height;
    };
    // Text is wrapped to the width left beside the scroll bar; measuring at the full width would
    // give heights too small for the drawn rows.
    const float rowWidth = width - ScrollBarRoom;
    std::vector<Row> rows;
    float content = 0.0f;
    for (const LogLine& line : StoredLines()) {
        const Engine::GuiStyle& style = StyleOf(line.Severity);
        std::string text = Engine::TextFormat::Format("{0:F1}s · {1}", line.TimeStamp, line.Text);
        const float height = static_cast<float>(static_cast<int>(style.CalcHeight(text, rowWidth)));
        content += height + RowGap;
        rows.push_back({std::move(text), &style, height});
    }
    _scroll = DebugGui::BeginScrollView(Rect(x, y, width, viewportHeight), _scroll,
                                        Rect(0.0f, 0.0f, rowWidth, std::max(content, viewportHeight)));
    float top = 0.0f;
    for (const Row& row : rows) {
        DebugGui::Label(Rect(0.0f, top, rowWidth, row.height), row.text, *row.style);
        top += row.height + RowGap;
    }
    DebugGui::EndScrollView();
    if (DebugGui::CurrentEvent() == Engine::GuiEventType::Layout && content > viewportHeight) {
        // Runs on layout events only, and puts the view at the end of the list: content of 900 in
        // a view of 662 scrolls to 238. A manual scroll position therefore lasts until the next
        // layout event, and a list that fits is left alone.
        _scroll.y = std::max(0.0f, content - viewportHeight);
    }
}

} // namespace Kelvaro::Effects
