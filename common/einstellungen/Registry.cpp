// Registry – registry values of the program family.
#include "Registry.h"
#include "Z_String.h"

#include "../../platform/Registry.h"

namespace {

QString rootName(RegRoot root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    }
    return QStringLiteral("HKEY_%1").arg(quint32(root), 8, 16, QLatin1Char('0'));
}

QString sectionName(const QString &section)
{
    return section.isEmpty() ? QStringLiteral("Zuvrigs-Delvor") : section;
}

QString keyPath(const QString &section)
{
    return QStringLiteral("SOFTWARE\\Zuvrigs-Zovaderov\\") + sectionName(section);
}

QString valueName(const QString &name)
{
    const QString n = name.trimmed();
    return n.isEmpty() ? QStringLiteral("??? Key") : n;
}

} // namespace

QString RegSave(const QString &section, const QString &name, const QString &value, QString *grund)
{
    const QString pfad = keyPath(section);
    const QString n = valueName(name);
    QString v = TrimBlanksRight(value);
    v.replace(QLatin1String("\r\n"), QStringLiteral("°°"));
    RegMakeKey(HKEY_CURRENT_USER, pfad, n);
    if (!RegWriteValue(HKEY_CURRENT_USER, pfad, n, v, grund))
        return QStringLiteral("???");
    return RegLoad(section, name, value);
}

QString RegLoad(const QString &section, const QString &name, const QString &defaultValue)
{
    QString start = defaultValue;
    start.replace(QLatin1String("\r\n"), QStringLiteral("°°"));
    QVariant v = start;
    if (!RegReadValue(HKEY_CURRENT_USER, keyPath(section), valueName(name), &v))
        return defaultValue;
    QString text = v.toString();
    text.replace(QStringLiteral("°°"), QLatin1String("\r\n"));
    return text;
}

bool RegReadValue(RegRoot root, const QString &keyPath, const QString &name, QVariant *value)
{
    if (!Registry::keyExists(rootName(root), keyPath))
        return false;
    Registry::Wert w;
    if (!Registry::readValue(rootName(root), keyPath, name, &w))
        return false;
    if (!value)
        return true;
    switch (w.typ) {
    case Registry::Typ::Text:
        *value = w.text;
        break;
    case Registry::Typ::Zahl32:
        *value = int(w.zahl);
        break;
    case Registry::Typ::Bytes:
        break; // any other kind leaves the value as it came
    }
    return true;
}

bool RegWriteValue(RegRoot root, const QString &keyPath, const QString &name, const QVariant &value,
                   QString *grund)
{
    if (grund)
        grund->clear();
    Registry::Wert w;
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
        w.typ = Registry::Typ::Zahl32;
        w.zahl = value.toInt();
        break;
    case QMetaType::QString:
        w.typ = Registry::Typ::Text;
        w.text = value.toString();
        break;
    default:
        // Nothing to write, once the key opens.
        if (Registry::keyExists(rootName(root), keyPath))
            return true;
        if (grund)
            *grund = Registry::schluesselFehlt(rootName(root), keyPath);
        return false;
    }
    // The key's check is the write's own, under the store's lock.
    return Registry::writeValue(rootName(root), keyPath, name, w, grund);
}

bool RegMakeKey(RegRoot root, const QString &keyPath, const QString &classText, QString *grund)
{
    Q_UNUSED(classText)
    bool created = false;
    return Registry::createKey(rootName(root), keyPath, &created, grund) && created;
}
