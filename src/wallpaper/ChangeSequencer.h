#pragma once

#include <QString>
#include <chrono>
#include <functional>

class ImageNode;
class ImageTree;
class TKApplicationOption;
struct TImageEntry;

// What the sequencer shows and switches in the window.
class SequencerView
{
public:
    virtual ~SequencerView() = default;
    // The second status panel.
    virtual void showImageNumber(const QString& text) = 0;
    // The third status panel; empty clears it.
    virtual void showCountdown(const QString& text) = 0;
    // "Start auto change" enabled when stopped, "Stop auto change" when running.
    virtual void setAutoChangeRunning(bool running) = 0;
    // The 500 ms tick of the automatic change.
    virtual void setTimerActive(bool active) = 0;
};

// Which list entry becomes the wallpaper next, and when: next and previous
// with wrap-around, random, the focused row, and the automatic change with
// its countdown. Time and chance are injected so that tests need not wait.
class ChangeSequencer
{
public:
    // Time that keeps counting while the machine sleeps, so that a change
    // due during a suspend comes at the first tick after it.
    using Clock = std::function<std::chrono::milliseconds()>;
    // A uniform index from 0 to count - 1.
    using RandomIndex = std::function<int(int count)>;
    // Makes an entry the wallpaper; throws ZintaraError.
    using Setter = std::function<void(const TImageEntry&)>;

    ChangeSequencer(ImageTree& rows, TKApplicationOption& options, SequencerView& view,
                    Setter setWallpaper, Clock clock = bootClock(),
                    RandomIndex random = defaultRandom());

    void SetCurrentImageNum(int index);
    // 0 next, 1 previous; other values set the current entry again.
    void changeImage(int direction);
    void changeImageHK(int tag) { changeImage(tag); }
    void DoChangeWallpaper();
    void randomActExecute();
    void setWallActExecute(const ImageNode* focused);
    void startACActExecute();
    void stopACActExecute();
    void aChangeTimerTimer();

    bool isRunning() const { return m_running; }
    std::chrono::milliseconds lastChangeTime() const { return m_lastChangeTime; }

    // "hh:nn:ss to change wallpaper" for what remains; whole seconds, never
    // below zero.
    static QString countdownText(std::chrono::milliseconds remaining);
    static Clock bootClock();
    static RandomIndex defaultRandom();

private:
    // The row reached after walking steps rows from the first, each parent
    // before its children; nullptr when the walk runs off the end.
    const ImageNode* walk(int steps) const;
    const ImageNode* lastRow() const;
    void setRow(const ImageNode& row);

    ImageTree& m_rows;
    TKApplicationOption& m_options;
    SequencerView& m_view;
    Setter m_setWallpaper;
    Clock m_clock;
    RandomIndex m_random;
    std::chrono::milliseconds m_lastChangeTime{0};
    bool m_running = false;
};
