#pragma once

#include <QFrame>
#include <QString>

// Shows a path on one line; one too long for the width loses its middle to
// an ellipsis, so that both the start and the file name stay visible.
class PathEllipsisLabel : public QFrame
{
    Q_OBJECT
public:
    explicit PathEllipsisLabel(QWidget* parent = nullptr);

    const QString& path() const { return m_path; }
    void setPath(const QString& path);
    // The text as painted at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
};
