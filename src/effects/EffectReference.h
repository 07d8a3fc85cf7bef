#pragma once

#include <QString>

// An effect as a list entry names it: the plug-in's Name, the proc's name and
// the parameter value text. An empty plugin means no effect.
struct EffectReference
{
    QString plugin;
    QString proc;
    QString values;

    bool isEmpty() const { return plugin.isEmpty(); }
    bool operator==(const EffectReference&) const = default;
};
