// Muster – the wildcard matcher of the list jobs and the quick search. User
// text is never turned into a regular expression.
//
// Pattern characters:
//   "*"        any run of characters, also none
//   "?"        any one character
//   "#"        one digit 0–9
//   "[liste]"  one character of the list; "a-z" inside stands for a range
//              (a "-" first or last is itself); "*", "?", "#" are themselves
//   "[!liste]" one character outside the list
// Any other character stands for itself; the comparison is exact (callers
// lower-case both sides to ignore case). A pattern with an unclosed "[" does
// not match anything.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

bool PasstZuMuster(const QString &text, const QString &muster);

// A pattern taken apart once, for matching many texts (the quick search over
// every line of a list). With Qt::CaseInsensitive each character of the text
// is lower-cased as it is compared, so the pattern is to be lower case.
class Muster
{
public:
    explicit Muster(const QString &muster, Qt::CaseSensitivity fall = Qt::CaseSensitive);
    bool passt(QStringView text) const;

    struct Element
    {
        enum Art { Zeichen, Beliebig, Stern, Ziffer, Liste } art = Zeichen;
        QChar zeichen;
        QString liste; // characters and ranges "a-z" of a list
        bool negiert = false;
    };

private:
    QList<Element> m_teile;
    QString m_text; // the plain text of a pattern "*text*", searched directly
    bool m_nurText = false;
    bool m_gueltig = false;
    bool m_ohneFall = false;
};
