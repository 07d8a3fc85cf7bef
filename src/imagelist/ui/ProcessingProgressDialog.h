#pragma once

#include "imagelist/ui/AddingProgressDialog.h"

class ProgressText;
class QProgressBar;

// The adding dialog: a percentage bar, an information label and "Cancel"
// while the adding run goes through the collected paths.
class ProcessingProgressDialog : public AddingProgressDialog
{
    Q_OBJECT
public:
    explicit ProcessingProgressDialog(QWidget* parent);

    void setProgress(int percent, const QString& label);

    QProgressBar* progressBar() const { return m_progressBar; }
    ProgressText* infoLabel() const { return m_infoLabel; }

protected:
    void prepareStart() override;

private:
    QProgressBar* m_progressBar;
    ProgressText* m_infoLabel;
};
