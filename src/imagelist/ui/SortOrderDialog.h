#pragma once

#include <QDialog>

class QRadioButton;

// "Sort Order": asks for the direction of a sort. A small tool window in
// the middle of the screen; "Ascending" is chosen at first.
class SortOrderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SortOrderDialog(QWidget* parent = nullptr);

    Qt::SortOrder order() const;

    QRadioButton* ascending() const { return m_ascending; }
    QRadioButton* descending() const { return m_descending; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_ascending;
    QRadioButton* m_descending;
};
