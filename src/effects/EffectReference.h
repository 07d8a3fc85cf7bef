#pragma once

#include <QString>

// An effect as a list entry names it: the plug-in's Name, the proc's name and
// the parameter value text. An empty Plugin means no effect.
struct EffectReference
{
    QString Plugin;
    QString Proc;
    QString Values;

    bool isEmpty() const { return Plugin.isEmpty(); }
    bool operator==(const EffectReference&) const = default;
};
