#pragma once

#include "graphics/Bitmap32.h"
#include "imagelist/rows/ImageTreeListener.h"

#include <QSet>
#include <QSize>
#include <QString>
#include <functional>

class ImageNode;
class ImageTree;
class PluginRegistry;
class Settings;
struct ImageEntry;

// What the full preview shows and where it goes: one row's picture at the
// size of a screen, with its effect; the rows before and after it in the
// order next and previous change the wallpaper in, wrapping at the ends;
// and the shown row made the wallpaper on request. It keeps up with the
// rows: when the shown row goes, the row after it is shown instead.
class FullPreviewNavigator : private ImageTreeListener
{
public:
    struct Parts
    {
        ImageTree& rows;
        const Settings& options;
        std::function<const PluginRegistry*()> registry;
        // Makes the row the wallpaper as a row chosen in the list is; tells
        // its own errors.
        std::function<void(const ImageNode& row)> setWallpaper;
        // The shown row went or its entry changed. Called from inside the
        // change of the rows, which must not be touched from there: load
        // the picture again once the change is over.
        std::function<void()> rowChanged = {};
    };

    // One row's picture as the screen shows it.
    struct Shown
    {
        // Fitted into the screen, with the row's effect; empty when the
        // picture could not be loaded.
        Bitmap32 picture;
        // The corner line: the picture's name, size and effect.
        QString caption;
        // Why the picture or its effect is missing; empty when all is shown.
        QString error;
    };

    // start: the row shown first; nullptr starts at the first row.
    FullPreviewNavigator(Parts parts, const ImageNode* start, QSize screen);
    ~FullPreviewNavigator() override;
    FullPreviewNavigator(const FullPreviewNavigator&) = delete;
    FullPreviewNavigator& operator=(const FullPreviewNavigator&) = delete;

    // nullptr once the list has no rows.
    const ImageNode* row() const { return m_row; }
    QSize screen() const { return m_screen; }
    // The colour around the picture and under its transparent parts, as
    // the desktop has it (0xRRGGBB).
    uint32_t background() const;

    void next();
    void previous();
    // The shown row becomes the wallpaper. False, and nothing is set, when
    // there is no row or its picture could not be loaded when last shown.
    bool choose();

    // The row's picture loaded for the screen; its effect is run unless it
    // faulted for this picture before (a crash or a hang costs a new host
    // or the whole time limit each time it is run).
    Shown load();

    // A picture of size shown on screen: shrunk to fit, never enlarged,
    // except that a picture smaller than a quarter of the screen is
    // enlarged to fit; the aspect ratio is kept.
    static QSize fittedSize(QSize picture, QSize screen);
    // "name   1920x1200   2.50 MB   plugin.proc (params)"; size is what
    // the file holds, which may be newer than the list's record.
    static QString captionOf(const ImageEntry& entry, QSize size);

private:
    void moveTo(const ImageNode* row);
    void applyRowEffect(const ImageEntry& entry, Shown& shown);

    void rowsAboutToBeRemoved(const ImageNode* parent, int first, int last) override;
    void entryChanged(const ImageNode* row) override;
    void aboutToReplaceAll() override;

    Parts m_parts;
    QSize m_screen;
    const ImageNode* m_row = nullptr;
    // The shown row's picture loaded when last shown.
    bool m_loaded = false;
    // The effect runs that faulted, as effectRunKey gives them.
    QSet<QString> m_faultedEffects;
};
