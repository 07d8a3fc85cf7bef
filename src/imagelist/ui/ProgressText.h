#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QString>
#include <QTimer>

// One line of text in a progress dialog that changes after every file. It
// holds the newest text at once but repaints at most once a frame, so that
// a fast run spends its time on files rather than on drawing numbers too
// quick to read; the last text always gets painted.
class ProgressText : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    explicit ProgressText(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // The text as painted at the current width.
    virtual QString shownText() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QElapsedTimer m_sincePaint;
    QTimer m_repaintTimer;
};
