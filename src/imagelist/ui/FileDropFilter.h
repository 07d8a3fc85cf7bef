#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

// Takes files and folders dropped from outside the program (the desktop's
// "text/uri-list") on a widget and hands their paths on once the drop has
// ended, so that the program that started the drag is not kept waiting
// while they are searched and added. Drags that start inside the program,
// and drops without local files, are left to the widget.
class FileDropFilter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QStringList& paths)>;
    // Whether a drop at that point of the widget may land there.
    using PlaceJudge = std::function<bool(const QPoint& at)>;

    FileDropFilter(QWidget* target, Handler handler, QObject* parent = nullptr,
                   PlaceJudge placeJudge = {});

    // The local paths of a drop, in its order; links to anything else are left out.
    static QStringList localPaths(const QMimeData& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool accepts(const QMimeData* data, QObject* source);

    QWidget* m_target;
    Handler m_handler;
    PlaceJudge m_placeJudge;
};
