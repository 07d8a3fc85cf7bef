#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <functional>

class Bitmap32;
class ImageNode;
class TFXPlugins;
class TKApplicationOption;

// What the preview logic drives: the picture control and its two labels.
class PreviewView
{
public:
    virtual ~PreviewView() = default;
    // The size the picture is wanted at (the picture panel's size).
    virtual QSize pictureBox() const = 0;
    // The shown picture; pictureChanged() after writing it.
    virtual Bitmap32& picture() = 0;
    virtual void pictureChanged() = 0;
    virtual bool isPictureVisible() const = 0;
    virtual void setPictureVisible(bool visible) = 0;
    // "No preview" / "available."
    virtual void setNoPreviewVisible(bool visible) = 0;
};

// The preview pane's behaviour: a short moment after the list's focus or
// selection last changed, the focused row's picture is loaded at a reduced
// scale for the pane, with the row's effect when asked.
class PreviewController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDelayMs = 50;

    struct Parts
    {
        PreviewView& view;
        TKApplicationOption& options;
        // The list's focused row, or nullptr.
        std::function<const ImageNode*()> focusedRow;
        std::function<const TFXPlugins*()> pluginRegistry;
        // The program's error box.
        std::function<void(const QString&)> showError;
    };

    explicit PreviewController(Parts parts, QObject* parent = nullptr);

    QTimer& previewTimer() { return m_previewTimer; }

    // The list changed: update the pane once the changes have settled.
    void VSTChange();
    void previewTimerTimer();
    // "Preview" and "Apply Filter" clicked: the settings follow the boxes.
    void prevCkClick(bool checked);
    void FXCkClick(bool checked);

signals:
    // A picture file was read for the pane (successfully or not).
    void pictureLoaded(const QString& fileName);
    // The timer's work is done.
    void previewUpdated();

private:
    void updatePreview();

    Parts m_parts;
    QTimer m_previewTimer;
};
