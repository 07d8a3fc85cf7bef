#include "imagelist/ui/QtAddingDialogs.h"

#include "commonui/BeepMessage.h"
#include "commonui/BrowseForFolder.h"

#include <QFileDialog>

QString QtAddingDialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

QStringList QtAddingDialogs::runOpenFilesDialog(const QString& filter, const QString& initialFolder)
{
    return QFileDialog::getOpenFileNames(m_parent, QString(), initialFolder, qtFilter(filter));
}

QString QtAddingDialogs::browseForFolder(const QString& title, const QString& initialFolder)
{
    return ::browseForFolder(m_parent, title, initialFolder);
}

void QtAddingDialogs::notify(const QString& text)
{
    beepMessage(text, MessageKind::Information, MessageButtons::Ok, BeepSound::Information,
                m_parent);
}
