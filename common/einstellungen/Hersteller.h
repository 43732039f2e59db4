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

// The address of the maker's web site for texts ("{URL}" of the tips):
// the web host.
QString HerstellerWebAdresse();

// The program's copyright notice, "Copyright © <year of this version>
// Zuvrigs-Zovaderov", and the contact line shown below it.
QString HerstellerCopyright();
QString HerstellerKontakt();

// The first year of the program's copyright.
constexpr int kErstesCopyrightJahr = 2024;

// "Copyright © " (any case) in the text and the first year not yet in it:
// "Copyright © ", the first year, "-" and the text from its 13th character
// on; otherwise the text unchanged.
QString CopyrightYears(const QString &text, int erstesJahr = kErstesCopyrightJahr);

// The folder address of the update server, ending in "/": setting UpdateServer
// of section "Verknüpfung", by default "https://<web host>/delvor/". The
// version file is "versions_info.txt" there.
QString HerstellerUpdateAdresse();
