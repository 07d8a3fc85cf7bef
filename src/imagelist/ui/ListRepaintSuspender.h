#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;

// While it lives, a list view neither repaints nor lays its rows out again.
// Rows added one at a time with events let through after each would
// otherwise make the view lay out every row it has after every addition;
// now it does so once, when this object goes.
class ListRepaintSuspender : public QObject
{
    Q_OBJECT
public:
    // view may be null: nothing is suspended then.
    explicit ListRepaintSuspender(QAbstractItemView* view);
    ~ListRepaintSuspender() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QAbstractItemView> m_view;
    bool m_wasEnabled = true;
};
