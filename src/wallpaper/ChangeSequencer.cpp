#include "wallpaper/ChangeSequencer.h"

#include "imagelist/rows/ImageTree.h"
#include "settings/Settings.h"
#include "wallpaper/WallpaperSetter.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <random>

using std::chrono::milliseconds;

ChangeSequencer::ChangeSequencer(ImageTree& rows, Settings& options, SequencerView& view,
                                 Setter setWallpaper, Clock clock, RandomIndex random)
    : m_rows(rows), m_options(options), m_view(view), m_setWallpaper(std::move(setWallpaper)),
      m_clock(std::move(clock)), m_random(std::move(random))
{
    m_lastChangeTime = m_clock();
    m_rows.addListener(this);
}

ChangeSequencer::~ChangeSequencer() = default;

ChangeSequencer::Clock ChangeSequencer::bootClock()
{
    return [] {
        timespec ts{};
        ::clock_gettime(CLOCK_BOOTTIME, &ts);
        return milliseconds(int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
    };
}

ChangeSequencer::RandomIndex ChangeSequencer::defaultRandom()
{
    // Seeded once; the generator lives as long as the sequencer's copy of it.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return
        [engine](int count) { return std::uniform_int_distribution<int>(0, count - 1)(*engine); };
}

QString ChangeSequencer::countdownText(milliseconds remaining)
{
    const int64_t seconds = std::max<int64_t>(remaining.count(), 0) / 1000;
    // The clock face of a day, as a time of day would show it.
    const int64_t daySeconds = seconds % 86400;
    return QStringLiteral("%1:%2:%3 to change wallpaper")
        .arg(daySeconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(daySeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(daySeconds % 60, 2, 10, QLatin1Char('0'));
}

void ChangeSequencer::setCurrentImageNum(int index)
{
    m_options.currentImageNum = index;
    m_view.showImageNumber(QStringLiteral("Current image number : %1").arg(int64_t(index) + 1));
}

const ImageNode* ChangeSequencer::following(const ImageNode* row)
{
    if (row->childCount() > 0)
        return row->child(0);
    for (const ImageNode* node = row; node->parent(); node = node->parent()) {
        const ImageNode* parent = node->parent();
        const int next = node->row() + 1;
        if (next < parent->childCount())
            return parent->child(next);
    }
    return nullptr;
}

const ImageNode* ChangeSequencer::preceding(const ImageNode* row)
{
    const ImageNode* parent = row->parent();
    if (!parent)
        return nullptr;
    const int place = row->row();
    if (place == 0)
        return parent->parent() ? parent : nullptr;
    const ImageNode* node = parent->child(place - 1);
    while (node->childCount() > 0)
        node = node->child(node->childCount() - 1);
    return node;
}

const ImageNode* ChangeSequencer::walk(int64_t steps) const
{
    if (steps < 0 || m_rows.isEmpty())
        return nullptr;
    const ImageNode* row = m_rows.root()->child(0);
    for (; row && steps > 0; --steps)
        row = following(row);
    return row;
}

const ImageNode* ChangeSequencer::lastRow() const
{
    const ImageNode* last = m_rows.root();
    while (last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return last == m_rows.root() ? nullptr : last;
}

int ChangeSequencer::rowCount() const
{
    if (m_count < 0)
        m_count = int(std::min<size_t>(m_rows.totalCount(), INT_MAX));
    return m_count;
}

int ChangeSequencer::positionOf(const ImageNode& row) const
{
    int position = 0;
    for (const ImageNode* node = walk(0); node && node != &row; node = following(node))
        ++position;
    return position;
}

void ChangeSequencer::forget()
{
    m_current = nullptr;
    m_currentPosition = -1;
    m_count = -1;
}

void ChangeSequencer::setRow(const ImageNode& row, int position)
{
    try {
        m_setWallpaper(row.entry());
    } catch (const PictureNotLoadedError&) {
        // The row was reached though its picture cannot be shown: the next
        // step goes past it instead of trying it again and again.
        takeAsCurrent(row, position);
        m_lastChangeTime = m_clock();
        throw;
    }
    // Any other error leaves the current entry and the countdown as they were.
    takeAsCurrent(row, position);
}

void ChangeSequencer::takeAsCurrent(const ImageNode& row, int position)
{
    setCurrentImageNum(position);
    m_current = &row;
    m_currentPosition = position;
}

void ChangeSequencer::changeImage(ChangeDirection direction)
{
    if (direction == ChangeDirection::Random) {
        changeToRandom();
        return;
    }
    if (m_rows.isEmpty())
        return;
    const bool next = direction == ChangeDirection::Next;
    const bool previous = direction == ChangeDirection::Previous;
    int64_t target = m_options.currentImageNum;
    if (next)
        ++target;
    else if (previous)
        --target;
    const ImageNode* row = nullptr;
    const bool fromCurrent = m_current && m_currentPosition == m_options.currentImageNum;
    if (fromCurrent && next)
        row = following(m_current);
    else if (fromCurrent && previous)
        row = preceding(m_current);
    else
        row = target > INT32_MAX ? nullptr : walk(target);
    if (!row) {
        if (next) {
            row = walk(0);
            target = 0;
        } else if (previous) {
            row = lastRow();
            target = rowCount() - 1;
        }
    }
    if (row)
        setRow(*row, int(target));
    m_lastChangeTime = m_clock();
}

void ChangeSequencer::changeInAutoDirection()
{
    if (const auto direction = automaticStep(m_options.autoChangeDirection))
        changeImage(*direction);
}

void ChangeSequencer::changeToRandom()
{
    if (m_rows.isEmpty())
        return;
    const int position = m_random(rowCount());
    const ImageNode* row = walk(position);
    if (!row)
        return;
    setRow(*row, position);
    m_lastChangeTime = m_clock();
}

void ChangeSequencer::setFocusedRow(const ImageNode* focused)
{
    if (!focused)
        return;
    setRow(*focused, positionOf(*focused));
    m_lastChangeTime = m_clock();
}

void ChangeSequencer::startAutoChange()
{
    if (m_rows.isEmpty())
        return;
    m_running = true;
    m_view.setAutoChangeRunning(true);
    m_lastChangeTime = m_clock();
    m_view.setTimerActive(true);
    m_options.isAutoChangeStarted = true;
}

void ChangeSequencer::stopAutoChange()
{
    m_view.setTimerActive(false);
    m_running = false;
    m_view.setAutoChangeRunning(false);
    m_options.isAutoChangeStarted = false;
    m_view.showCountdown(QString());
}

void ChangeSequencer::onAutoChangeTimeout()
{
    m_view.setTimerActive(false);
    const milliseconds interval = m_options.autoChangeInterval;
    const milliseconds elapsed = m_clock() - m_lastChangeTime;
    m_view.showCountdown(countdownText(interval - elapsed));
    if (elapsed >= interval) {
        // An error propagates from here and leaves the timer off, so that it
        // is not repeated every tick.
        changeInAutoDirection();
        m_lastChangeTime = m_clock();
    }
    m_view.setTimerActive(true);
}
