// The lighting results tables of the test report: OS (workplace lighting, a room's areas as its
// rows) and OE (emergency lighting, a room's luminaires, then its zones with their measuring
// points). Both have the standard layout only; every row carries its own assessment against the
// required values, decided on the stored values, not on the printed ones.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

QVariant field(kit::db::Dataset& dataset, const char* name)
{
    if (!dataset.isOpen() || dataset.isEmpty())
        return {};
    // The value belongs to the record the dataset stands on now, so callers must move the cursor
    // before they read.
    return dataset.fieldByName(QLatin1String(name)).value();
}

QString yesNo(bool meets) { return meets ? QStringLiteral("TAK") : QStringLiteral("NIE"); }

// "--" where no requirement is given, otherwise whether the value reaches it.
QString requirementVerdict(const QVariant& requirement, bool meets)
{
    return requirement.isNull() ? QStringLiteral("--") : yesNo(meets);
}

// An empty number was never given: "---", as the family's other values print it, not a zero.
QString orMissing(const QVariant& stored, const QString& text)
{
    // `text` arrives already formatted, also from a null value, and is simply discarded in that
    // case.
    return stored.isNull() ? QStringLiteral("---") : text;
}

// The decimals and the uncertainty mode of the current method row.
struct MethodDecimals {
    int result;
    int mode;
    // Reads the row on construction and keeps copies, so a new one is built for each fragment
    // rather than one per report. Without a method row both numbers are 0.
    explicit MethodDecimals(kit::db::Dataset& methods)
        : result(field(methods, "WynikMiejsc").toInt()), mode(field(methods, "OblNiepRozsz").toInt())
    {
    }
};

// Only values copied from a single field stand here. The uniformity figures and both verdicts need
// the method's decimals or a comparison, so lightingTables() hands them over with each fragment.
const QList<Placeholder>& lightingPlaceholders()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<Placeholder> z = {
        {"OSWIETLENIEOGOLNE", Z::RecordRow, "OswietlenieOg", F::Tekst},
        {"OSWOETLENIEMIEJSCOWE", Z::RecordRow, "OswietlenieMi", F::Tekst},
        {"WSKAZNIKRA", Z::RecordRow, "WskaznikRa", F::Tekst},
        {"MIEJSCEBADOSW", Z::Wiersz, "Strefa", F::Tekst},
        {"RODZAJOSW", Z::Wiersz, "RodzajOsw", F::Tekst},
        {"EPOMIAR", Z::Wiersz, "Natezenie", F::AsStored},
        {"ESR", Z::Wiersz, "SrednieE", F::StalaW},
        {"ENDN", Z::Wiersz, "NormaE", F::StalaW},
        {"UESR", Z::Wiersz, "USrednie", F::Niepewnosc},
    };
    return z;
}

// One OS table per room: its header and closing fragments carry the first and the last area.
void lightingTables(ReportBuilder& builder, int& counter)
{
    kit::db::Table& rows = builder.Dane().DatasetNamed(QStringLiteral("TOswWyniki"));
    ReportTableFamily family(builder, QStringLiteral("OS"), builder.Dane().DatasetNamed(QStringLiteral("TOswZlecenie")),
                             lightingPlaceholders(), nullptr);
    // The family gets the address of the dataset, not a record: moving the cursor of `rows` is
    // what changes the area the next fragment prints.
    family.SetSource(Z::Wiersz, &rows);
    // Uniformity is a ratio below 1: two decimals more than the illuminances.
    const auto append = [&](const char* fragment, int num, int ordinal) {
        // With WynikMiejsc at 1, the uniformity, its norm and its uncertainty are asked for with
        // three decimals; with 0, with two.
        const MethodDecimals m(family.Metody());
        const QVariant meanE = field(rows, "SrednieE"), uniformity = field(rows, "Rownomiernosc");
        const QVariant normE = field(rows, "NormaE"), normU = field(rows, "NormaU");
        const QVariant uncertainty = field(rows, "URownomiernosc");
        // Both verdicts accept equality. A mean of 499.6 against a norm of 500 is "NIE", although
        // without decimals it would round to 500.
        family.Append(
            QLatin1String(fragment), num, ordinal,
            {{QStringLiteral("RSR"), orMissing(uniformity, FixedText(uniformity, m.result + 2))},
             {QStringLiteral("RNDN"), orMissing(normU, FixedText(normU, m.result + 2))},
             {QStringLiteral("URSR"), orMissing(uncertainty, UncertaintyText(uncertainty, m.result + 2, m.mode))},
             {QStringLiteral("EOCENA"), yesNo(meanE.toDouble() >= normE.toDouble())},
             {QStringLiteral("ROCENA"), yesNo(uniformity.toDouble() >= normU.toDouble())}});
    };
    // `counter` is the caller's own variable passed on by reference, so the table numbering can
    // carry on after this call. The callback only uses the number it is given.
    family.Standardowa(counter, [&](int num) {
        // The header fragment is filled from the current area as well, so the cursor has to be on
        // the first one before it is appended.
        rows.first();
        append("OSWTABNAG.rtf", num, 1);
        int ordinal = 1;
        for (rows.first(); !rows.eof(); rows.next(), ++ordinal)
            append("OSWTABWY.rtf", num, ordinal);
        // `ordinal` is now one past the last row: after three areas the closing fragment gets 4.
        // Without areas the loop is skipped and it gets 1.
        append("OSWTABWYEND.rtf", num, ordinal);
    });
}

// Wiersz fields come from the zone and Podwiersz fields from the measuring point, as
// emergencyTables() assigns them. Luminaire fields are absent because that dataset is no source of
// the family.
const QList<Placeholder>& emergencyPlaceholders()
{
    static const QList<Placeholder> z = {
        {"BADANEPOMIESZCZENIE", Z::RecordRow, "MiejscePomiarow", F::Tekst},
        {"CZASZADZIALANIA", Z::RecordRow, "CzasZadzialania", F::Tekst},
        {"CZASSTOSOWANIA", Z::RecordRow, "CzasDzialania", F::Tekst},
        {"STREFAOSWE", Z::Wiersz, "RodzajStrefy", F::Tekst},
        {"ESRNORMA", Z::Wiersz, "NormaEsr", F::GeneralNumber, ""},
        {"EMINNORMA", Z::Wiersz, "NormaEmin", F::GeneralNumber, ""},
        {"EDENORMA", Z::Wiersz, "NormaEmaxDoEmin", F::GeneralNumber, ""},
        {"PUNKTOE", Z::Podwiersz, "PunktPomiarowy", F::Tekst},
        {"EIOE", Z::Podwiersz, "WynikE", F::StalaW},
        {"ESROE", Z::Wiersz, "SrednieE", F::StalaW},
        {"EMIN", Z::Wiersz, "MinE", F::StalaW},
        {"EMAX", Z::Wiersz, "MaxE", F::StalaW},
        {"UEMIN", Z::Wiersz, "UEmin", F::Niepewnosc},
        {"UESROE", Z::Wiersz, "UEsr", F::Niepewnosc},
    };
    return z;
}

// One OE table per room: its luminaires, then its zones, the points numbered on through all zones.
void emergencyTables(ReportBuilder& builder, int& counter)
{
    ReportData& reportData = builder.Dane();
    kit::db::Table& luminaires = reportData.DatasetNamed(QStringLiteral("TOswEwOprawy"));
    kit::db::Table& zones = reportData.DatasetNamed(QStringLiteral("TOswEwWyniki"));
    kit::db::Table& points = reportData.DatasetNamed(QStringLiteral("TOswEwPunkty"));
    ReportTableFamily family(builder, QStringLiteral("OE"), reportData.DatasetNamed(QStringLiteral("TOswEwZlecenie")),
                             emergencyPlaceholders(), nullptr);
    family.SetSource(Z::Wiersz, &zones);
    family.SetSource(Z::Podwiersz, &points);
    // One filler serves the luminaire, zone and point fragments. It reads the three datasets each
    // time, whichever the fragment prints, so the cursors of all three matter at each call.
    const auto append = [&](const char* fragment, int num, int ordinal) {
        const MethodDecimals m(family.Metody());
        const QVariant normEmin = field(zones, "NormaEmin"), normEmean = field(zones, "NormaEsr");
        const QVariant normRatio = field(zones, "NormaEmaxDoEmin"), ratio = field(zones, "StosunekE");
        const QVariant uncertainty = field(zones, "URown");
        // These texts bypass the placeholder list, so they are escaped here; a brace in a remark
        // would otherwise open or close a group in the document.
        const auto text = [&](const char* p) { return ReportBuilder::Tekst(field(luminaires, p).toString()); };
        // An empty count prints as 0, since toInt() of a null is 0; the dashes are not used for
        // these two.
        const auto numberText = [&](const char* p) { return QString::number(field(luminaires, p).toInt()); };
        // The point and mean verdicts need a value at or above the norm, the ratio one at or below
        // it: with a limit of 40, a ratio of 40 is "TAK" and 40.1 is "NIE". EIPN sets the current
        // point against the minimum of its zone.
        family.Append(
            QLatin1String(fragment), num, ordinal,
            {{QStringLiteral("LPO"), QString::number(ordinal)},
             {QStringLiteral("RODZOPRAWY"), text("TypRodzaj")},
             {QStringLiteral("SPOSOBZAWIESZENIA"), text("RodzajZawieszenia")},
             {QStringLiteral("WYSOPR"), text("WysokoscZaw")},
             {QStringLiteral("ILOSCOPR"), numberText("IloscOpraw")},
             {QStringLiteral("NIECZYNNECHOPR"), numberText("IloscNieczynnych")},
             {QStringLiteral("RAOPR"), text("WskaznikR")},
             {QStringLiteral("UWAGIOPR"), text("Uwagi")},
             {QStringLiteral("EIPN"),
              requirementVerdict(normEmin, field(points, "WynikE").toDouble() >= normEmin.toDouble())},
             {QStringLiteral("ESRPN"),
              requirementVerdict(normEmean, field(zones, "SrednieE").toDouble() >= normEmean.toDouble())},
             // The ratio of the highest to the lowest illuminance has one decimal, whatever the method's.
             {QStringLiteral("EDEOE"), orMissing(ratio, FixedText(ratio, 1))},
             {QStringLiteral("UEDEOE"), orMissing(uncertainty, UncertaintyText(uncertainty, 1, m.mode))},
             {QStringLiteral("EDEPN"), requirementVerdict(normRatio, ratio.toDouble() <= normRatio.toDouble())}});
    };
    family.Standardowa(counter, [&](int num) {
        // The three cursors are rewound before the header, because the filler reads from each of
        // them.
        luminaires.first();
        zones.first();
        points.first();
        append("OSWEWTABNAG.rtf", num, 1);
        // Luminaires have their own count, printed through "LPO"; it does not run on into the
        // points.
        int luminaireNo = 1;
        for (luminaires.first(); !luminaires.eof(); luminaires.next(), ++luminaireNo)
            append("OSWEWTABOPR.rtf", num, luminaireNo);
        append("OSWEWTABOPREND.rtf", num, 1);
        append("OSWEWTABWYNAG.rtf", num, 1);
        // Declared outside the zone loop so that it is not reset: zones with three and two points
        // number them 1 to 3 and 4 to 5, and the closing fragment gets 6.
        int ordinal = 1;
        for (zones.first(); !zones.eof(); zones.next()) {
            // Must come before the zone fragment, which is filled with the point current at that
            // moment and with the number that point will get.
            points.first();
            append("OSWEWTABWYSTREFA.rtf", num, ordinal);
            // A zone's first point uses one row fragment and its later points another: three
            // points give one OSWEWTABWY.rtf and two OSWEWTABWYSCAL.rtf. A zone without points
            // adds only its zone fragment and leaves the number unchanged.
            bool isFirst = true;
            for (points.first(); !points.eof(); points.next(), ++ordinal, isFirst = false)
                append(isFirst ? "OSWEWTABWY.rtf" : "OSWEWTABWYSCAL.rtf", num, ordinal);
        }
        append("OSWEWTABWYEND.rtf", num, ordinal);
    });
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> lightingLayouts(const QString& code)
{
    // The number in the pair is the layout code, the function the one that builds it. The domain
    // code must match the one used at registration.
    if (code == QLatin1String("OS"))
        return {{1, lightingTables}};
    if (code == QLatin1String("OE"))
        return {{1, emergencyTables}};
    // An unknown domain code gives an empty list, not an error.
    return {};
}

}  // namespace

namespace {

// The lighting requirements of the order's rooms, one row each.
void lightingLimits(ReportBuilder& b)
{
    kit::db::Query& q = b.Dane().QDopOswietlenie;
    // rowsTable() moves through `q` and the callback reads the same query by reference, so the
    // values are those of the record being printed; `n` only supplies the printed number.
    b.rowsTable(q, QStringLiteral("NDSOSWIETLENIENAG.rtf"), QStringLiteral("NDSOSWIETLENIEPKT.rtf"),
                    QStringLiteral("NDSOSWIETLENIEEND.rtf"), [&q](int n) {
                        const auto v = [&q](const char* p) { return q.fieldByName(QLatin1String(p)).value(); };
                        return PlaceholderValues{
                            {QStringLiteral("LPNDNOSW"), QString::number(n)},
                            {QStringLiteral("NORMAOSW"), ReportBuilder::Tekst(v("NormaTyt").toString())},
                            {QStringLiteral("PUNKTNORMY"), ReportBuilder::Tekst(v("Okreslenie").toString())},
                            {QStringLiteral("ESREKSPLOATACYJNE"), LimitValueText(v("NormaE"))},
                            {QStringLiteral("REKSPLOATACYJNA"), LimitValueText(v("NormaU"))}};
                    });
}

// A room has no workplace, shift, tools, protection, group or exposure time; an emergency
// lighting zone not even a measuring place.
const QStringList kRoomUnfilled = {"STANOWISKOH",   "TZMIANYH",    "URZODZENIAH", "OCHRONYZBIOROWEH",
                                   "OCHRONYINDYWH", "LICZEBNOSCH", "TEH"};

}  // namespace

// Uses kRoomUnfilled, which is built during static initialisation, so calling this from a static
// initialiser in another source file could find it not yet constructed.
void RegisterLightingReportRows()
{
    // The lighting domains have no assessment rows.
    registerReportRows({"OS",
                        ResultsTables{10,
                                      "Tabele - Oświetlenie miejsc pracy",
                                      {"TOswZlecenie", "TOswWyniki"},
                                      true,
                                      lightingLayouts(QStringLiteral("OS")),
                                      0,
                                      kRoomUnfilled},
                        ReportNames{14, "Oświetlenie miejsc pracy", "OS"},
                        ReportMethodPage{"Oświetlenie miejsc pracy", "OS", false, false, "", 13}, AssessmentRow{},
                        LimitTable{9, lightingLimits}});
    // Unlike OS, whose limits are rows read from a query, the limit table here is one fixed
    // fragment that takes no values from the order.
    registerReportRows({"OE",
                        ResultsTables{11,
                                      "Tabele - Oświetlenie ewakuacyjne",
                                      {"TOswEwZlecenie", "TOswEwOprawy", "TOswEwWyniki", "TOswEwPunkty"},
                                      true,
                                      lightingLayouts(QStringLiteral("OE")),
                                      0,
                                      QStringList{"MIEJSCEBADANH"} + kRoomUnfilled},
                        ReportNames{15, "Oświetlenie ewakuacyjne", "OE"},
                        ReportMethodPage{"Oświetlenie ewakuacyjna", "OE", false, false, "", 14}, AssessmentRow{},
                        LimitTable{10, [](ReportBuilder& b) { b.fixedTable(QStringLiteral("NDSOSWAW.rtf")); }}});
}

}  // namespace report
