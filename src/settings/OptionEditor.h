#pragma once

#include "settings/OptionControls.h"
#include "settings/Settings.h"

#include <QString>
#include <chrono>
#include <memory>

class AutostartEntry;
class Settings;
struct FontData;

// The options dialog without its window: the working copy of the settings,
// the start-up entry, and what "OK" does with the controls' values.
class OptionEditor
{
public:
    static constexpr int MinimumIntervalSeconds = int(Settings::MinimumInterval.count());

    enum class OkResult
    {
        Accepted,
        // "Minimum interval is 3 s"; nothing has changed.
        IntervalTooShort,
        // Two active hot keys are the same keys (findHotkeyClash); nothing
        // has changed.
        HotkeysClash,
    };

    // program: the full path the start-up entry runs.
    OptionEditor(std::unique_ptr<AutostartEntry> autostart, const QString& program);
    ~OptionEditor();

    Settings& workingCopy() { return *m_workingCopy; }
    const Settings& workingCopy() const { return *m_workingCopy; }
    AutostartEntry& autostart() { return *m_autostart; }

    // Each showing starts from the main settings as they are now.
    void onShown(const Settings& mainOptions);
    // The controls as the working copy and the start-up entry say.
    OptionControls initOptionControl() const;
    // Back to the reset values; the main settings wait for OK.
    void onResetClicked();
    void setFont(const FontData& font);

    // Checks everything first, so a refused OK changes neither the working
    // copy nor the start-up entry. Throws ZintaraError (the conversion
    // error) for an X or Y that is not a whole number while "XY" is chosen.
    OkResult onOkClicked(const OptionControls& controls);

    // " -2", " -1" or " -0" without the space: what the start-up entry runs
    // the program with.
    static QString startSwitch(bool exitAfterChange, bool changeOnStartup);
    // Face, size in points and colour in upper-case hexadecimal (at least
    // six digits), joined by ",".
    static QString fontText(const FontData& font);
    // The time of day an interval comes to, milliseconds dropped.
    static void splitInterval(std::chrono::milliseconds interval, int& hour, int& minute,
                              int& second);

private:
    std::unique_ptr<AutostartEntry> m_autostart;
    QString m_program;
    std::unique_ptr<Settings> m_workingCopy;
};
