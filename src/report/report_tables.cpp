/*
 * Builds the schema of the report settings as plain data: small helpers turn names into field
 * definitions, one function per larger table puts them in order, and tables() returns the
 * definitions as one list. Fields are addressed by the strings given here, so a respelled name is
 * a change of schema and not a correction. marginStep() stands apart from the schema and holds no
 * state, but it works within the same 1 to 3 cm that the margin fields are given, so the two
 * ranges have to change together.
 */
#include "report/report_tables.h"

#include "core/table_builders.h"
#include "kit/text/numbers.h"

#include <algorithm>

namespace report {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// Field names are composed as "Margines" + orientation + side, so "Pionowa" gives
// "MarginesPionowaPrawy", then Lewy, Gora and Dol. A caller gets four fields, with the same range,
// message and display format on each.
QList<FieldDef> margins(const QString& orientation)
{
    const QString message = QStringLiteral("Margines nie może być mniejszy niż 1,0cm i większy niż 3,0cm.");
    QList<FieldDef> fields;
    for (const auto& side : {QStringLiteral("Prawy"), QStringLiteral("Lewy"), QStringLiteral("Gora"), QStringLiteral("Dol")})
        fields << shown(ranged(number(QStringLiteral("Margines") + orientation + side), 1, 3, message),
                        QStringLiteral("#.0"));
    return fields;
}

QList<FieldDef> logicals(const QStringList& names) { return fieldsOf(names, kit::db::logical); }

// Free text gets a length of 255; a value picked from a short set, as a logo, a font or a layout
// code, gets 32 and is stored as text as well.
FieldDef line(const QString& name) { return text(name, 255); }
FieldDef choice(const QString& name) { return text(name, 32); }

TableDef raportOgolne()
{
    QList<FieldDef> fields{key(), logical(QStringLiteral("Drukuj1Strone")), text(QStringLiteral("OpisUstawien"), 32)};
    // Eight margin fields result, four per orientation, and they stand before the font choice in
    // the field order.
    fields += margins(QStringLiteral("Pionowa"));
    fields += margins(QStringLiteral("Pozioma"));
    fields << choice(QStringLiteral("CzcionkaTyp"));
    fields += logicals({QStringLiteral("Str1Naglowek"), QStringLiteral("Str1Stopka"), QStringLiteral("Str1Klient"),
                        QStringLiteral("Str1TytulSpr")});
    fields << line(QStringLiteral("Str1TytulSprText")) << logical(QStringLiteral("Str1NrSprawozdania"))
           << line(QStringLiteral("Str1NrSprText")) << logical(QStringLiteral("Str1NrZlecenia"))
           << line(QStringLiteral("Str1NrZleceniaText")) << logical(QStringLiteral("Str1Wykonawcy"))
           << logical(QStringLiteral("Str1ZarzodzDok")) << choice(QStringLiteral("Str1NagLogo"))
           << logical(QStringLiteral("Str1NagDrugiZnak")) << logical(QStringLiteral("Str1NagZnakPCA"))
           << choice(QStringLiteral("Str1StopkaNazwa")) << choice(QStringLiteral("Str1StopkaMail"))
           << logical(QStringLiteral("OpisNaglowek")) << choice(QStringLiteral("OpisNagLogo"))
           << logical(QStringLiteral("OpisNagNrSpr")) << line(QStringLiteral("OpisNagNrSprText"))
           << logical(QStringLiteral("OpisNagStrony")) << logical(QStringLiteral("OpisStopka"))
           << choice(QStringLiteral("OpisStopkaNazwa")) << logical(QStringLiteral("OpisStopkaNrSpr"))
           << line(QStringLiteral("OpisStopkaNrSprText")) << logical(QStringLiteral("OpisStopkaStrony"))
           << logical(QStringLiteral("OstatniaStrona")) << logical(QStringLiteral("OstatniaZawartosc"))
           << logical(QStringLiteral("OstatniaInfo")) << memo(QStringLiteral("OstatniaInfoText"))
           << logical(QStringLiteral("OstatniaOswiadczenia")) << memo(QStringLiteral("OstatniaOswiadczenieText"))
           << logical(QStringLiteral("OststniaKoniec")) << logical(QStringLiteral("Proste"));
    return {QStringLiteral("RaportOgolne"), fields, {}};
}

TableDef raportCialo()
{
    // The names are stored as written: MatodykaBadan, CalBadan, OcenaWyników.
    return {
        QStringLiteral("RaportCialo"),
        {
            key(),
            logical(QStringLiteral("Klient")),
            memo(QStringLiteral("KlientTextPrzed")),
            memo(QStringLiteral("KlientTextPo")),
            logical(QStringLiteral("PodstawaBadan")),
            memo(QStringLiteral("PodstawaBadanTextPrzed")),
            memo(QStringLiteral("PodstawaBadanTextPo")),
            logical(QStringLiteral("DataBadan")),
            memo(QStringLiteral("DataBadanTextPrzed")),
            memo(QStringLiteral("DataBadanTextPo")),
            logical(QStringLiteral("UprawnieniaLab")),
            memo(QStringLiteral("UprawnieniaLabText")),
            logical(QStringLiteral("CalBadan")),
            memo(QStringLiteral("CelBadanText")),
            logical(QStringLiteral("ZakresBadan")),
            logical(QStringLiteral("MatodykaBadan")),
            memo(QStringLiteral("MetodykaBadanText")),
            logical(QStringLiteral("WarunkiMet")),
            memo(QStringLiteral("WarunkiMetText")),
            logical(QStringLiteral("OcenaPodstawa")),
            memo(QStringLiteral("OcenaPodstawaText")),
            logical(QStringLiteral("WartosciDopuszczalne")),
            logical(QStringLiteral("WynikiBadan")),
            memo(QStringLiteral("WynikiBadanText")),
            logical(QStringLiteral("OcenaWyników")),
            memo(QStringLiteral("OcenaWynikowText")),
            logical(QStringLiteral("Dane1L")),
            logical(QStringLiteral("Dane2L")),
        },
        {},
    };
}

TableDef raportMetody()
{
    // The names Podwykonastwo and PodwykonastwoText are stored as written.
    QList<FieldDef> fields{key(), required(text(QStringLiteral("Dziedzina"), 2))};
    // Each section gives a pair, a switch and its text: "Warunki" becomes the logical field
    // "Warunki" and the memo "WarunkiText".
    for (const auto& section : {QStringLiteral("OpisMetody"), QStringLiteral("AparaturaPomiarowa"),
                                QStringLiteral("Podwykonastwo"), QStringLiteral("Warunki")})
        fields << logical(section) << memo(section + QStringLiteral("Text"));
    // TabeleWynikow() reads these per domain: StrPionowa picks the page orientation, and Dane1A
    // holds the number of the table layout as text, which is parsed there and refused when it is
    // not an integer. An empty Dane1A stands for layout 1.
    fields << logical(QStringLiteral("StrPionowa")) << choice(QStringLiteral("Dane1A"));
    // Dane1L has a fixed meaning for a domain that has rows by workplace: it switches that
    // domain's tables to them.
    fields += logicals({QStringLiteral("Dane1L"), QStringLiteral("Dane2L"), QStringLiteral("Dane3L"),
                        QStringLiteral("Dane4L"), QStringLiteral("Dane5L")});
    return {QStringLiteral("RaportMetody"), fields, {}};
}

}  // namespace

std::optional<double> marginStep(const QVariant& cm, bool up)
{
    // An empty margin converts to 0.0, which would step up to the lower bound as if a value had
    // been typed, so it is turned away before the conversion.
    if (cm.isNull())
        return std::nullopt;
    const double v = cm.toDouble();
    // The limits themselves give no step: 3.0 does not go up, and 1.2 goes down to 1.1, where the
    // arrow stops. The negated comparisons also turn away a NaN, which compares false with both
    // limits.
    if (up ? !(v < 3.0) : !(v > 1.1))
        return std::nullopt;
    // Rounding comes before clamping, so the result stays on one decimal and within the range.
    // From 2.97 a step up gives 3.07, rounded to 3.1 and clamped to 3.0; a stored 5.0 stepped down
    // gives 4.9 and lands on 3.0 at once.
    return std::clamp(kit::text::roundHalfAway(up ? v + 0.1 : v - 0.1, 1), 1.0, 3.0);
}

QList<TableDef> tables()
{
    return {
        raportOgolne(),
        raportCialo(),
        {QStringLiteral("RaportCialoB"),
         {key(), logical(QStringLiteral("PodstawaBadan")), memo(QStringLiteral("PodstawaBadanText"))},
         {}},
        raportMetody(),
    };
}

}  // namespace report
