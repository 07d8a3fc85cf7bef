#include "settings/OptionEditor.h"

#include "common/StrToInt.h"
#include "platform/AutostartEntry.h"
#include "settings/HotkeyClash.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace {

// choice: the list's row, which is the stored number.
template <typename Choice> void keepUnlessChosen(Choice& stored, int choice)
{
    if (choice != OptionControls::NoChoice)
        stored = static_cast<Choice>(choice);
}

template <typename Choice> int listRow(Choice stored)
{
    return int(static_cast<std::underlying_type_t<Choice>>(stored));
}

} // namespace

OptionEditor::OptionEditor(std::unique_ptr<AutostartEntry> autostart, const QString& program)
    : m_autostart(std::move(autostart)), m_program(program),
      m_workingCopy(std::make_unique<Settings>())
{}

OptionEditor::~OptionEditor() = default;

void OptionEditor::onShown(const Settings& mainOptions)
{
    m_workingCopy->assign(mainOptions);
}

void OptionEditor::onResetClicked()
{
    m_workingCopy = std::make_unique<Settings>();
}

void OptionEditor::setFont(const FontData& font)
{
    *m_workingCopy->VTFont = font;
}

OptionControls OptionEditor::initOptionControl() const
{
    const Settings& o = *m_workingCopy;
    OptionControls c;
    c.runAtStartup = m_autostart->exists();
    if (o.placement >= Placement::Tile && o.placement <= Placement::Span)
        c.position = o.placement;
    else
        c.position.reset();
    c.xText = QString::number(o.pX);
    c.yText = QString::number(o.pY);
    c.autoFit = o.pAutoSize;
    c.monitors = o.monitorMode <= MonitorMode::PicturePerMonitor ? listRow(o.monitorMode)
                                                                  : OptionControls::NoChoice;
    c.matchOrientation = o.pMatchOrientation;
    c.background = o.pBackground;
    c.runAfterChange = o.runAfterChange;
    c.changeOnStartup = o.isAutoChangeOnStartup;
    c.hotkeys = {{
        {o.isHtNextSetActive, o.isHtNextSetWin, o.nextHotkey},
        {o.isHtPrevSetActive, o.isHtPrevSetWin, o.previousHotkey},
        {o.isHtRandSetActive, o.isHtRandSetWin, o.randomHotkey},
    }};
    c.exitAfterChange = o.isExitAfterSet;
    c.includeSubFolder = o.isIncludeSubFolder;
    c.includeHiddenFiles = o.isIncludeHiddenFiles;
    c.direction = listRow(o.autoChangeDirection);
    c.dblClickList = listRow(o.listDoubleClickAction);
    c.clickTray = listRow(o.trayClickAction);
    c.dblClickTray = listRow(o.trayDoubleClickAction);
    splitInterval(o.autoChangeInterval, c.hour, c.minute, c.second);
    c.restoreAutoChange = o.isSaveAutoChangeOnExit;
    c.resampler = o.stretchFilter;
    c.evenRowColor = o.evenRowColor;
    c.oddRowColor = o.oddRowColor;
    c.selectionColor = o.selectionColor;
    return c;
}

OptionEditor::OkResult OptionEditor::onOkClicked(const OptionControls& c)
{
    const int seconds = c.hour * 3600 + c.minute * 60 + c.second;
    if (seconds < MinimumIntervalSeconds)
        return OkResult::IntervalTooShort;
    if (findHotkeyClash(c.hotkeys))
        return OkResult::HotkeysClash;
    // Converted before anything is stored: a bad number leaves the working
    // copy and the start-up entry as they were.
    const bool xy = c.position == Placement::XY;
    const int32_t x = xy ? parseInt32(c.xText) : 0;
    const int32_t y = xy ? parseInt32(c.yText) : 0;

    Settings& o = *m_workingCopy;
    o.autoChangeInterval = std::chrono::seconds(seconds);

    if (c.runAtStartup)
        m_autostart->write(m_program, startSwitch(c.exitAfterChange, c.changeOnStartup));
    else
        m_autostart->remove();

    o.pAutoSize = c.autoFit;
    keepUnlessChosen(o.monitorMode, c.monitors);
    o.pMatchOrientation = c.matchOrientation;
    o.pBackground = c.background;
    o.runAfterChange = c.runAfterChange.trimmed();
    if (c.position) {
        o.placement = *c.position;
        o.pTile = c.position == Placement::Tile ? 1 : 0;
    }
    if (xy) {
        o.pX = x;
        o.pY = y;
    }

    const OptionControls::Hotkey& next = c.hotkeys[OptionControls::NextRow];
    const OptionControls::Hotkey& prev = c.hotkeys[OptionControls::PrevRow];
    const OptionControls::Hotkey& random = c.hotkeys[OptionControls::RandomRow];
    o.isHtNextSetActive = next.active;
    o.isHtPrevSetActive = prev.active;
    o.isHtRandSetActive = random.active;
    o.isHtNextSetWin = next.withWin;
    o.isHtPrevSetWin = prev.withWin;
    o.isHtRandSetWin = random.withWin;
    o.nextHotkey = next.shortcut;
    o.previousHotkey = prev.shortcut;
    o.randomHotkey = random.shortcut;

    o.isExitAfterSet = c.exitAfterChange;
    o.isIncludeSubFolder = c.includeSubFolder;
    o.isIncludeHiddenFiles = c.includeHiddenFiles;
    keepUnlessChosen(o.autoChangeDirection, c.direction);
    o.isAutoChangeOnStartup = c.changeOnStartup;
    o.isSaveAutoChangeOnExit = c.restoreAutoChange;

    keepUnlessChosen(o.listDoubleClickAction, c.dblClickList);
    keepUnlessChosen(o.trayClickAction, c.clickTray);
    keepUnlessChosen(o.trayDoubleClickAction, c.dblClickTray);
    keepUnlessChosen(o.stretchFilter, c.resampler);
    o.evenRowColor = c.evenRowColor;
    o.oddRowColor = c.oddRowColor;
    o.selectionColor = c.selectionColor;
    return OkResult::Accepted;
}

QString OptionEditor::startSwitch(bool exitAfterChange, bool changeOnStartup)
{
    if (exitAfterChange)
        return QStringLiteral("-2");
    return changeOnStartup ? QStringLiteral("-1") : QStringLiteral("-0");
}

QString OptionEditor::fontText(const FontData& font)
{
    // A system colour (high byte 0xFF) shows as its unsigned 32-bit value.
    const QString hex =
        QStringLiteral("%1").arg(uint32_t(font.color.stored()), 6, 16, QLatin1Char('0')).toUpper();
    return font.name + QLatin1Char(',') + QString::number(font.size) + QLatin1Char(',') + hex;
}

void OptionEditor::splitInterval(std::chrono::milliseconds interval, int& hour, int& minute,
                                 int& second)
{
    const int64_t s = std::abs(interval.count()) % 86400000 / 1000;
    hour = int(s / 3600);
    minute = int(s / 60 % 60);
    second = int(s % 60);
}
