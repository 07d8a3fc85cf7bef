#pragma once

#include <QObject>

class QEvent;

// Ends every modal box and dialog of the program when the process is asked
// to end (a logout, Ctrl+C, a closed terminal): those open close as with
// Cancel, so that the code that opened them goes on to save what it would
// save, and a box that opens after that closes as soon as it shows. One of
// these lives for the whole run; endAll() is what the ending signals
// trigger.
class EndingBoxes : public QObject
{
    Q_OBJECT
public:
    explicit EndingBoxes(QObject* parent = nullptr);
    ~EndingBoxes() override;
    EndingBoxes(const EndingBoxes&) = delete;
    EndingBoxes& operator=(const EndingBoxes&) = delete;

    // Every modal window shown now closes (QDialog::reject() for a dialog,
    // as a box with only Ok refuses a plain close), and every one shown
    // from now on.
    void endAll();
    // True once endAll() was called (until this goes): a box about to open
    // need not show.
    static bool ending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
