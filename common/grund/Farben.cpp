// Farben – colour names.
#include "Farben.h"

#include "Fehler.h"
#include "Zahlformat.h"

#include <QHash>

#include <cmath>

namespace {

struct RalWert { int nummer; int rot, gruen, blau; };
struct RalName { const char16_t *name; int nummer; };
struct Grundfarbe { const char16_t *name; int rot, gruen, blau; };

// The two product colours, then the classic 16-colour palette by colour number
// 0 to 15 (so "weiß" is light grey and "gelb" dark yellow) and white once more.
const Grundfarbe kGrundfarben[] = {
    {u"zuvrigorange", 255, 153, 51}, {u"zuvriggrau", 102, 102, 102},
    {u"schwarz", 0, 0, 0},           {u"blau", 0, 0, 128},         {u"grün", 0, 128, 0},
    {u"cyan", 0, 128, 128},          {u"rot", 128, 0, 0},          {u"magenta", 128, 0, 128},
    {u"gelb", 128, 128, 0},          {u"weiß", 192, 192, 192},     {u"grau", 128, 128, 128},
    {u"hellblau", 0, 0, 255},        {u"hellgrün", 0, 255, 0},     {u"hellcyan", 0, 255, 255},
    {u"hellrot", 255, 0, 0},         {u"hellmagenta", 255, 0, 255}, {u"hellgelb", 255, 255, 0},
    {u"hellweiß", 255, 255, 255},    {u"schneeweiß", 255, 255, 255},
};

// RAL Classic: number and red, green, blue. The values of 1000, 1021, 3000,
// 5015, 6018, 7038, 9005 and 9010 are the programs' own; the others follow the
// commonly published sRGB table.
const RalWert kRal[] = {
    {1000, 210, 177, 148}, {1001, 194, 176, 120}, {1002, 198, 166, 100}, {1004, 205, 164, 52},
    {1005, 169, 131, 7}, {1006, 228, 160, 16}, {1007, 220, 157, 0}, {1011, 138, 102, 66},
    {1012, 199, 180, 70}, {1013, 234, 230, 202}, {1014, 225, 204, 79}, {1015, 230, 214, 144},
    {1016, 237, 255, 33}, {1017, 245, 208, 51}, {1018, 248, 243, 43}, {1019, 158, 151, 100},
    {1020, 153, 153, 80}, {1021, 243, 179, 0}, {1024, 174, 160, 75}, {1027, 157, 145, 1},
    {1028, 244, 169, 0}, {1032, 214, 174, 1}, {2000, 237, 118, 14}, {2001, 201, 60, 32},
    {2002, 203, 40, 33}, {2003, 255, 117, 20}, {2004, 244, 70, 17}, {2008, 247, 94, 37},
    {3000, 177, 45, 66}, {3002, 162, 35, 29}, {3003, 155, 17, 30}, {3004, 117, 21, 30},
    {3005, 94, 33, 41}, {3007, 65, 34, 39}, {3009, 100, 36, 36}, {3011, 120, 31, 25},
    {3012, 193, 135, 107}, {3013, 161, 35, 18}, {3014, 211, 110, 112}, {3015, 234, 137, 154},
    {3016, 179, 40, 33}, {3017, 230, 50, 68}, {3018, 213, 48, 50}, {3022, 217, 80, 48},
    {3027, 197, 29, 52}, {4001, 109, 63, 91}, {4002, 146, 43, 62}, {4003, 222, 76, 138},
    {4004, 100, 28, 52}, {4005, 108, 70, 117}, {4007, 74, 25, 44}, {5000, 53, 77, 115},
    {5001, 31, 52, 56}, {5002, 32, 33, 79}, {5003, 29, 30, 51}, {5004, 24, 23, 28},
    {5007, 62, 95, 138}, {5008, 38, 37, 45}, {5009, 2, 86, 105}, {5010, 14, 41, 75},
    {5011, 35, 26, 36}, {5012, 59, 131, 189}, {5013, 30, 33, 61}, {5014, 96, 110, 140},
    {5015, 58, 115, 186}, {5018, 63, 136, 143}, {5019, 27, 85, 131}, {5020, 29, 51, 74},
    {5021, 37, 109, 123}, {5022, 37, 40, 80}, {6000, 49, 102, 80}, {6001, 40, 114, 51},
    {6002, 45, 87, 44}, {6003, 66, 70, 50}, {6004, 31, 58, 61}, {6005, 47, 69, 56},
    {6006, 62, 59, 50}, {6007, 52, 59, 41}, {6008, 57, 53, 42}, {6009, 49, 55, 43},
    {6010, 53, 104, 45}, {6011, 88, 114, 70}, {6012, 52, 62, 64}, {6013, 108, 113, 86},
    {6014, 71, 64, 46}, {6015, 59, 60, 54}, {6016, 30, 89, 69}, {6017, 76, 145, 65},
    {6018, 112, 154, 87}, {6019, 189, 236, 182}, {6020, 46, 58, 35}, {6021, 137, 172, 118},
    {6022, 37, 34, 27}, {6025, 61, 100, 45}, {6026, 1, 93, 82}, {6027, 132, 195, 190},
    {6028, 44, 85, 69}, {6029, 32, 96, 61}, {7000, 120, 133, 139}, {7001, 138, 149, 151},
    {7002, 126, 123, 82}, {7003, 108, 112, 89}, {7005, 100, 107, 99}, {7006, 109, 101, 82},
    {7008, 106, 95, 49}, {7009, 77, 86, 69}, {7010, 76, 81, 74}, {7011, 67, 75, 77},
    {7012, 78, 87, 84}, {7013, 70, 69, 49}, {7015, 67, 71, 80}, {7016, 41, 49, 51},
    {7021, 35, 40, 43}, {7022, 51, 47, 44}, {7023, 104, 108, 94}, {7024, 71, 74, 81},
    {7026, 47, 53, 59}, {7030, 139, 140, 122}, {7031, 71, 75, 78}, {7032, 184, 183, 153},
    {7033, 125, 132, 113}, {7034, 143, 139, 102}, {7035, 215, 215, 215}, {7036, 127, 118, 121},
    {7037, 125, 127, 125}, {7038, 187, 167, 179}, {7039, 108, 105, 96}, {8000, 130, 108, 52},
    {8001, 149, 95, 32}, {8003, 115, 66, 34}, {8004, 142, 64, 42}, {8007, 89, 53, 31},
    {8008, 111, 79, 40}, {8011, 91, 58, 41}, {8012, 89, 35, 33}, {8014, 56, 44, 30},
    {8015, 99, 58, 52}, {8016, 76, 47, 39}, {8017, 69, 50, 46}, {8019, 64, 58, 58},
    {8022, 33, 33, 33}, {8023, 166, 94, 46}, {8024, 121, 85, 61}, {8025, 117, 92, 72},
    {9001, 253, 244, 227}, {9002, 231, 235, 218}, {9005, 67, 60, 66}, {9010, 247, 217, 237},
    {9011, 28, 28, 28}, {9018, 215, 215, 215},
};

// RAL colour names and the number whose value they share.
const RalName kRalNamen[] = {
    {u"achatgrau", 7038}, {u"altrosa", 3014}, {u"anthrazitgrau", 7016}, {u"azurblau", 5009},
    {u"basaltgrau", 7012}, {u"beige", 1001}, {u"beigebraun", 8024}, {u"beigegrau", 7006},
    {u"beigerot", 3012}, {u"betongrau", 7023}, {u"blassbraun", 8025}, {u"blassgrün", 6021},
    {u"blaugrau", 7031}, {u"blaugrün", 6004}, {u"blaulila", 4005}, {u"blutorange", 2002},
    {u"bordeauxviolett", 4004}, {u"braunbeige", 1011}, {u"braungrau", 7013}, {u"braungrün", 6008},
    {u"braunoliv", 6022}, {u"braunrot", 3011}, {u"brillantblau", 5007}, {u"capriblau", 5019},
    {u"chromgelb", 1007}, {u"chromoxidgrün", 6020}, {u"cremeweiß", 9001}, {u"currygelb", 1027},
    {u"eisengrau", 7011}, {u"elfenbein", 1014}, {u"enzianblau", 5010}, {u"erdbeerrot", 3018},
    {u"erikaviolett", 4003}, {u"farngrün", 6025}, {u"fehgrau", 7000}, {u"feuerrot", 3000},
    {u"flaschengrün", 6007}, {u"gelbgrau", 7034}, {u"gelbgrün", 6018}, {u"gelboliv", 6014},
    {u"gelborange", 2000}, {u"ginstergelb", 1032}, {u"goldgelb", 1004}, {u"granitgrau", 7026},
    {u"graphitgrau", 7024}, {u"graphitschwarz", 9011}, {u"grasgrün", 6010}, {u"graubeige", 1019},
    {u"graublau", 5008}, {u"graubraun", 8019}, {u"grauoliv", 6006}, {u"grauweiß", 9002},
    {u"grünbeige", 1000}, {u"grünblau", 5001}, {u"grünbraun", 8000}, {u"grüngrau", 7009},
    {u"hellelfenbei", 1015}, {u"hellrosa", 3015}, {u"hellrotorange", 2008}, {u"himbeerrot", 3027},
    {u"himmelblau", 5015}, {u"honiggelb", 1005}, {u"kadmiumgelb", 1021}, {u"karminrot", 3002},
    {u"kastanienbraun", 8015}, {u"khakigrau", 7008}, {u"kieferngrün", 6028}, {u"kieselgrau", 7032},
    {u"kobaltblau", 5013}, {u"korallenrot", 3016}, {u"kupferbraun", 8004}, {u"lachsrot", 3022},
    {u"laubgrün", 6002}, {u"lehmbraun", 8003}, {u"lichtblau", 5012}, {u"lichtgrau", 7035},
    {u"lichtgrün", 6027}, {u"mahagonibraun", 8016}, {u"maigrün", 6017}, {u"maisgelb", 1006},
    {u"mausgrau", 7005}, {u"melonengelb", 1028}, {u"minzgrün", 6029}, {u"moosgrau", 7003},
    {u"moosgrün", 6005}, {u"nachtblau", 5022}, {u"nussbraun", 8011}, {u"ockerbraun", 8001},
    {u"ockergelb", 1024}, {u"olivbraun", 8008}, {u"olivgelb", 1020}, {u"olivgrau", 7002},
    {u"olivgrün", 6003}, {u"opalgrün", 6026}, {u"orangebraun", 8023}, {u"oxidrot", 3009},
    {u"ozeanblau", 5020}, {u"papyrusweiß", 9018}, {u"pastellorange", 2003}, {u"patinagrün", 6000},
    {u"perlweiß", 1013}, {u"platingrau", 7036}, {u"purpurrot", 3004}, {u"purpurviolett", 4007},
    {u"quarzgrau", 7039}, {u"rapsgelb", 1021}, {u"rehbraun", 8007}, {u"reinorange", 2004},
    {u"reinweiß", 9010}, {u"resedagrün", 6011}, {u"rose", 3017}, {u"rotbraun", 8012},
    {u"rotlila", 4001}, {u"rotorange", 2001}, {u"rotviolett", 4002}, {u"rubinrot", 3003},
    {u"safrangelb", 1017}, {u"sandgelb", 1002}, {u"saphirblau", 5003}, {u"schiefergrau", 7015},
    {u"schilfgrün", 6013}, {u"schokoladenbraun", 8017}, {u"schwarzblau", 5004}, {u"schwarzbraun", 8022},
    {u"schwarzgrau", 7021}, {u"schwarzgrün", 6012}, {u"schwarzoliv", 6015}, {u"schwarzrot", 3007},
    {u"schwefelgelb", 1016}, {u"sepiabraun", 8014}, {u"silbergrau", 7001}, {u"smaragdgrün", 6001},
    {u"stahlblau", 5011}, {u"staubgrau", 7037}, {u"steingrau", 7030}, {u"tannengrün", 6009},
    {u"taubenblau", 5014}, {u"tiefschwarz", 9005}, {u"tomatenrot", 3013}, {u"türkisblau", 5018},
    {u"türkisgrün", 6016}, {u"ultramarinblau", 5002}, {u"umbragrau", 7022}, {u"violettblau", 5000},
    {u"wasserblau", 5021}, {u"weinrot", 3005}, {u"weißgrün", 6019}, {u"zeltgrau", 7010},
    {u"zementgrau", 7033}, {u"zinkgelb", 1018}, {u"zitronengelb", 1012},
};

qint32 farbwert(int rot, int gruen, int blau) { return rot + 256 * gruen + 65536 * blau; }

const QHash<QString, qint32> &tabelle()
{
    static const QHash<QString, qint32> t = [] {
        QHash<QString, qint32> h;
        for (const Grundfarbe &g : kGrundfarben)
            h.insert(QString::fromUtf16(g.name), farbwert(g.rot, g.gruen, g.blau));
        QHash<int, qint32> ral;
        for (const RalWert &r : kRal) {
            ral.insert(r.nummer, farbwert(r.rot, r.gruen, r.blau));
            h.insert(QStringLiteral("ral %1").arg(r.nummer), farbwert(r.rot, r.gruen, r.blau));
        }
        for (const RalName &n : kRalNamen)
            h.insert(QString::fromUtf16(n.name), ral.value(n.nummer));
        // Grey levels: the per cent is the darkness, 255 × (100 − N) / 100, halves up.
        for (int n = 0; n <= 100; ++n) {
            const int g = (255 * (100 - n) + 50) / 100;
            h.insert(QStringLiteral("grau %1%").arg(n), farbwert(g, g, g));
        }
        return h;
    }();
    return t;
}

} // namespace

qint32 ColourFromName(const QString &name)
{
    const QString t = name.toLower().trimmed();
    qint32 ergebnis = 0;
    const double zahl = Val(t);
    if (zahl > 0) {
        const double gerundet = RundenGerade(zahl);
        if (!(gerundet <= 2147483647.0))
            FehlerAusloesen(FehlerNr::Ueberlauf, QStringLiteral("Überlauf"), QStringLiteral("ColourFromName"));
        ergebnis = qint32(gerundet);
    }
    const auto it = tabelle().constFind(t);
    return it != tabelle().constEnd() ? it.value() : ergebnis;
}

int FarbTabellenGroesse() { return int(tabelle().size()); }
