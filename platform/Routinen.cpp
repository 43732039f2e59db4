// Routinen – the routine library's routines built on QtCore and the key seam.
#include "Routinen.h"

#include "Tasten.h"

#include <QDate>
#include <QFileInfo>
#include <QStorageInfo>

int ASCII(const QString &text)
{
    return text.isEmpty() ? -1 : text.at(0).unicode();
}

QString Compact(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            out.append(c);
    }
    return out;
}

int InCount(const QString &text, const QString &find)
{
    if (find.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + find.size()))
        ++count;
    return count;
}

int PMatch(const QString &text)
{
    if (text.isEmpty() || text.at(0) != u'(')
        return 0;
    qsizetype tiefe = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'(') {
            ++tiefe;
        } else if (text.at(i) == u')') {
            if (--tiefe == 0)
                return int(i + 1);
        }
    }
    return 0;
}

int QInstrB(int start, const QString &text, const QString &find)
{
    if (start < 1 || find.isEmpty() || text.isEmpty())
        return 0;
    const qsizetype von = qMin<qsizetype>(start - 1, text.size() - 1);
    const qsizetype at = text.lastIndexOf(find, von);
    return at < 0 ? 0 : int(at + 1);
}

qint16 MaxInt(qint16 a, qint16 b) { return a > b ? a : b; }
qint16 MinInt(qint16 a, qint16 b) { return a < b ? a : b; }

double Factorial(int n)
{
    if (n < 0 || n > 170)
        return 0;
    // Extended precision keeps the product exact to the last bit of the double.
    long double f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return double(f);
}

qint32 Date2Num(const QString &datum)
{
    const QStringList teile = datum.trimmed().split(u'-');
    if (teile.size() != 3)
        return 0;
    bool okM = false, okT = false, okJ = false;
    const int monat = teile[0].toInt(&okM);
    const int tag = teile[1].toInt(&okT);
    const int jahr = teile[2].toInt(&okJ);
    if (!okM || !okT || !okJ || teile[2].size() != 4)
        return 0;
    const QDate d(jahr, monat, tag);
    if (!d.isValid())
        return 0;
    return qint32(QDate(1899, 12, 30).daysTo(d));
}

QString GetVol(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    const QStorageInfo info(path);
    return info.isValid() ? info.name() : QString();
}

bool CapsLock() { return Tasten::capsLock(); }
bool ShiftKey() { return Tasten::shift(); }
bool CtrlKey() { return Tasten::ctrl(); }
