#pragma once

#include <QString>
#include <QStringList>

class PluginModule;

// The text of "About effect" for one plug-in: its name and title and its
// subtitle centred over each other, the list of its procs and its wrapped
// description. Lines end with a carriage return (character 13).
QString pluginInfoText(const QString& name, const QString& infoTitle, const QString& infoSubtitle,
                       const QString& infoText, const QStringList& procNames);
QString pluginInfoText(const PluginModule& plugin);

// text cut into words at single spaces, up to the first empty word, each
// written as a space and the word, with a line break before a word that
// takes the running count past width. The text itself when no word is.
QString wrapInfoText(const QString& text, int width);
