#include "imagelist/ui/ProcessingProgressDialog.h"

#include "imagelist/ui/ProgressText.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ProcessingProgressDialog::ProcessingProgressDialog(QWidget* parent) : AddingProgressDialog(parent)
{
    setObjectName(QStringLiteral("formProcessingList"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setFormat(QStringLiteral("%p%"));
    m_progressBar->setTextVisible(true);
    m_infoLabel = new ProgressText(this);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_infoLabel);
    layout->addLayout(buttons);
    setFixedWidth(340);
}

void ProcessingProgressDialog::prepareStart()
{
    m_progressBar->setValue(0);
}

void ProcessingProgressDialog::setProgress(int percent, const QString& label)
{
    m_progressBar->setValue(percent);
    m_infoLabel->setText(label);
}
