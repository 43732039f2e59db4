// Standort – the place of the sun and moon data when the settings name none.
// The settings dialog shows these values, and every reader of the keys
// Ostlänge, NordBreite and UT takes the same ones.
#pragma once

#include <QString>

namespace Standort {

// East longitude and north latitude in degrees, "." as decimal point.
inline const QString OstlaengeVorgabe = QStringLiteral("10.25");
inline const QString NordBreiteVorgabe = QStringLiteral("53.48");
// Hours by which the local standard time is ahead of UT.
inline const QString ZoneVorgabe = QStringLiteral("1");

} // namespace Standort
