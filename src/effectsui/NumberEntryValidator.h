#pragma once

#include <QValidator>

// Lets an edit box hold only what is, or may still become as the user types
// on, a number its double parameter reads: "-", "" or "1E" stay (they are
// Intermediate), "abc" or "12x" never get in. A complete number that does not
// fit a double is Intermediate too, so that it shows and can be marked.
class NumberEntryValidator : public QValidator
{
    Q_OBJECT
public:
    explicit NumberEntryValidator(const QString& decimalSeparator, QObject* parent = nullptr);
    State validate(QString& text, int& position) const override;
    State stateOf(const QString& text) const;

    // What the box takes, for its tooltip.
    QString hint() const;

private:
    QString m_decimalSeparator;
};
