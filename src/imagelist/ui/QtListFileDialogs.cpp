#include "imagelist/ui/QtListFileDialogs.h"

#include "commonui/BeepMessage.h"

#include <QFileDialog>
#include <QStringList>
#include <QTimer>

QString QtListFileDialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('('))
                        ? parts[i]
                        : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtListFileDialogs::runSaveDialog(const QString& filter,
                                                        const QString& initialFolder)
{
    // The commands add the extension and ask about replacing themselves.
    const QString path =
        QFileDialog::getSaveFileName(m_parent, QString(), initialFolder, qtFilter(filter), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtListFileDialogs::runOpenDialog(const QString& filter,
                                                        const QString& initialFolder)
{
    const QString path =
        QFileDialog::getOpenFileName(m_parent, QString(), initialFolder, qtFilter(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool QtListFileDialogs::confirm(const QString& question)
{
    return beepMessage(question, MessageKind::Confirmation, MessageButtons::YesNo,
                       BeepSound::Information, m_parent) == MessageResult::Yes;
}

void QtListFileDialogs::notify(const QString& text)
{
    // The window may not be up yet (the list is read while it is built):
    // the box comes once the event loop runs, over the window.
    const auto show = [parent = m_parent, text] {
        beepMessage(text, MessageKind::Information, MessageButtons::Ok, BeepSound::Information,
                    parent);
    };
    QTimer::singleShot(0, m_parent ? static_cast<QObject*>(m_parent.data()) : &m_noParent, show);
}
