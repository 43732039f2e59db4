// Hersteller – the maker's addresses: the web host of its pages and the
// support mail address. Both are settings of section "Verknüpfung" in
// Zuvrig.ini (WebHost, SupportMail), read fresh each time, with our own
// defaults when missing or empty; nothing is written back.
#pragma once

#include <QString>

// The host of the maker's web pages (a leading "http://" or "https://" and
// final "/" of the setting dropped), "www.zuvrigs-zovaderov.de" by default.
QString HerstellerWebHost();

// The support mail address for error reports, "support@zuvrigs-zovaderov.de"
// by default.
QString HerstellerSupportMail();
