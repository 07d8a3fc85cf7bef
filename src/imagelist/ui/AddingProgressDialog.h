#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class QPushButton;

// The common part of the two modal progress dialogs of adding: a tool
// window in the middle of the screen whose work starts 200 ms after it is
// shown, inside a timer tick, so that the dialog is painted first. Its
// "Cancel" button, Escape and the window's close button all end it as
// rejected (CancelAdding). It is shown with show(): modal, it leaves the
// event loop to its caller.
class AddingProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AddingProgressDialog(QWidget* parent);

    // Runs once, at the timer's first tick.
    void setStartCallback(std::function<void()> start) { m_start = std::move(start); }
    // Ends the modal state as done, unless it was cancelled already.
    void finish()
    {
        if (isVisible())
            done(QDialog::Accepted);
    }

    QPushButton* cancelButton() const { return m_cancelBtn; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The dialog's reset at each showing, before the timer starts.
    virtual void prepareStart() {}

    QPushButton* m_cancelBtn;

private:
    void startTimerTick();

    std::function<void()> m_start;
    QTimer m_startTimer;
};
