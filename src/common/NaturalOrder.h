#pragma once

#include <QString>
#include <QStringView>

// Names in the order people read them, the same in every locale: a run of
// digits counts by its value ("p2" before "p10", "p007" beside "p7"),
// letters count without their case and accents ("apple", "Beach", "été",
// "Zoo"). Names that are the same so are put in the order of their code
// units, so that no two different names tie.
class NaturalOrder
{
public:
    // What a name is compared by, made once per name for a sort.
    static QString key(const QString& name);
    // Compares two keys: negative, zero or positive.
    static int compareKeys(QStringView a, QStringView b);
    // Whether a goes before b.
    static bool less(const QString& a, const QString& b);
};
