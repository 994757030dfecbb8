/*
 * Builds the two energy-expenditure domains from shared window families: a common descriptor takes
 * the names that differ from a small struct, and each domain then adds its own boxes, windows and
 * results spec. On "Oblicz" the compute hook of the results spec reads the activity rows and the
 * worker's data, runs the calculation and hands the result to one posting function, which writes
 * the rows first and the workplace after them. Descriptors and specs are statics built at first
 * use and shared from then on. The modules at the end tie in the list window, the printouts and
 * the exchange tables.
 */
#include "domains/thermal/energy/energy_domain.h"

#include "domains/calculation_frame.h"
#include "domains/thermal/energy/energy_calc.h"
#include "domains/thermal/energy/energy_copy.h"
#include "domains/thermal/energy/energy_printouts.h"
#include "domains/thermal/energy/metabolic_rate_tables_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/thermal/thermal_description.h"
#include "domains/thermal/thermal_windows.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/opener.h"

namespace thermal::energy {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// The workplace described without protection, then the worker: the sex as a choice of two, age,
// mass and height. In WL the worker stands beside the staff pane.
QList<DescriptionBox> descriptionBoxes(bool workingTimeMenu, bool workerBesideStaff)
{
    // The protection boxes are dropped by field name, so the others keep the order of the shared
    // list, and a box added there appears here without a change.
    QList<DescriptionBox> boxes;
    for (const DescriptionBox& b : domains::describedWorkplaceBoxes(workingTimeMenu))
        if (b.field != QLatin1String("OchronyOsobiste") && b.field != QLatin1String("OchronyZbiorowe"))
            boxes << b;
    // The two choices stand for one logical field, which bodyOf reads as a boolean and the
    // protocol prints with the same two words in the same order. Keep the three in step.
    DescriptionBox sex;
    sex.field = QStringLiteral("Plec");
    sex.kind = DescriptionBox::Kind::Choice;
    sex.choices = {QStringLiteral("Mężczyzna"), QStringLiteral("Kobieta")};
    QList<DescriptionBox> worker{
        sex,
        numberBox(QStringLiteral("Wiek"), QStringLiteral("Wiek"), QStringLiteral("lat"), false),
        numberBox(QStringLiteral("Masa ciała"), QStringLiteral("Masa"), QStringLiteral("kg"), false),
        numberBox(QStringLiteral("Wzrost"), QStringLiteral("Wzrost"), QStringLiteral("cm"), false),
    };
    // The flag goes on all four worker boxes at once, so that they stay together on whichever side
    // they are placed.
    for (DescriptionBox& b : worker)
        b.besideScopeLists = workerBesideStaff;
    return boxes + worker;
}

// What tells the two domains apart on the families.
struct Names {
    // The code, table and window names are converted as Latin-1 and must stay plain ASCII. The two
    // captions hold Polish letters and are therefore converted as UTF-8.
    const char* code;
    const char* workplaces;
    const char* results;
    const char* list;
    const char* listCaption;
    const char* description;
    const char* descriptionCaption;
};

// Fills what both domains have in common. The callers set the description boxes and the openers on
// the returned value, and WL also switches off the equipment.
domains::DomainDescriptor descriptor(const Names& n)
{
    domains::DomainDescriptor d;
    d.code = QString::fromLatin1(n.code);
    d.workplaces = QString::fromLatin1(n.workplaces);
    d.results = QString::fromLatin1(n.results);
    // Every "Oblicz" classifies the work; a workplace with a class has been evaluated.
    d.evaluatedFields = {QStringLiteral("Klasa")};
    // The masked fields are the numbers that post writes, except the working time: twelve on the
    // workplace and one on the row. A new computed number needs its name here too, or it will not
    // share their decimals.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result,
         {"MNWm", "UMNWm", "MNJ", "UMNJ", "MNCal", "UMNCal", "MBWm", "UMBWm", "MBJ", "UMBJ", "MBCal", "UMBCal"}},
        {d.results, MaskedFields::Decimals::Result, {"MWm"}},
    };
    d.listName = QString::fromLatin1(n.list);
    d.listCaption = QString::fromUtf8(n.listCaption);
    d.printMenu = false;
    d.listColumns = workplaceListColumns(120, 120);
    // The list shows the rates and the energy in kJ. The kcal figures are stored as well but
    // appear only in the results summary and the protocol.
    d.listColumns += {
        GridColumn("MBWm", "Tempo metabolizmu brutto Mb [W/m2]"),
        GridColumn("UMBWm", "U (Mb) [W/m2]", 80),
        GridColumn("MNWm", "Tempo metabolizmu netto Mn [W/m2]"),
        GridColumn("UMNWm", "U (Mn) [W/m2]", 80),
        GridColumn("MBJ", "Wydatek energetyczny brutto Wb [kJ]", 190),
        GridColumn("UMBJ", "U (Wb) [kJ]", 70),
        GridColumn("MNJ", "Wydatek energetyczny netto Wn [kJ]", 190),
        GridColumn("UMNJ", "U (Wn) [kJ]", 80),
        GridColumn("Klasa", "Klasa poziomu metabolizmu", 200),
    };
    d.descriptionName = QString::fromLatin1(n.description);
    d.descriptionCaption = QString::fromUtf8(n.descriptionCaption);
    return d;
}

domains::DomainDescriptor wwDescriptor()
{
    domains::DomainDescriptor d = descriptor(
        {"WW", "TWydWPZlecenie", "TWydWPWyniki", "TForm94",
         "Ocena wydatku energetycznego metodą wentylacji płuc - lista stanowisk", "TForm95",
         "Ocena wydatku energetycznego metodą wentylacji płuc - opis stanowiska"});
    d.descriptionBoxes = descriptionBoxes(false, false);
    // The window pointer and ww() are looked up when the hook runs. The window may not exist yet
    // while the descriptor is being built, and calling ww() directly at this point would re-enter
    // the static that is still being initialised.
    d.openDescription = [] { kit::forms::openModal(Form95, ww()); };
    d.openResults = [] { kit::forms::openModal(Form96, ww(), ventilationResultsSpec()); };
    return d;
}

domains::DomainDescriptor wlDescriptor()
{
    domains::DomainDescriptor d =
        descriptor({"WL", "TWydMTZlecenie", "TWydMTWyniki", "TForm98",
                    "Ocena wydatku energetycznego metodą tablicową - lista stanowisk", "TForm99",
                    "Ocena wydatku energetycznego metodą tablicową - opis stanowiska"});
    d.descriptionBoxes = descriptionBoxes(true, true);
    // Goes together with the protocol's equipmentList = false and with wlModule leaving
    // equipmentWorkPlace unset. Changing one alone would give the domain equipment in one place
    // and not in another.
    d.scopeEquipment = false;
    d.openDescription = [] { kit::forms::openModal(Form99, wl()); };
    d.openResults = [] { kit::forms::openModal(Form100, wl(), tableMethodResultsSpec()); };
    return d;
}

// The worker's data as the workplace holds them.
Body bodyOf(kit::db::Table& place)
{
    Body b;
    // A null field becomes an empty optional, so that the calculation can tell a missing age from
    // a typed 0.
    auto whole = [&](const char* f) -> std::optional<int> {
        const kit::db::Field& field = place.fieldByName(QString::fromLatin1(f));
        return field.isNull() ? std::nullopt : std::optional<int>(field.asInteger());
    };
    b.Wiek = whole("Wiek");
    b.Masa = whole("Masa");
    b.Wzrost = whole("Wzrost");
    const kit::db::Field& sex = place.fieldByName(QStringLiteral("Plec"));
    // When no sex has been chosen, b keeps the default that Body gives this member.
    if (!sex.isNull())
        b.Plec = sex.asBoolean();
    return b;
}

// The rows' rates and the workplace's results, in the transaction of "Oblicz"; the body data
// found missing are cleared in the same post, so that a stop leaves them as typed.
std::optional<QString> post(const domains::DomainDescriptor& d, const Result& r)
{
    kit::db::Table& place = domains::workplaceTable(d);
    kit::db::Table& rows = domains::resultsTable(d);
    // Each row gets a list of one value, so rates of 25 and 61 become {25} and {61}. No row keys
    // are passed along, so r.MWm must follow the order in which the rows were read.
    std::vector<QVariantList> rates;
    for (double m : r.MWm)
        rates.push_back({m});
    domains::postComputed(rows, {QStringLiteral("MWm")}, rates);
    const ShiftResult& s = r.shift;
    // The names must match the fields of shiftResults in energy_tables.cpp. Klasa is among them,
    // and storing it is what marks the workplace as evaluated.
    QList<std::pair<QString, QVariant>> values{
        {"MNWm", s.MNWm}, {"UMNWm", s.UMNWm}, {"MNJ", s.MNJ},     {"UMNJ", s.UMNJ},   {"MNCal", s.MNCal},
        {"UMNCal", s.UMNCal}, {"MBWm", s.MBWm}, {"UMBWm", s.UMBWm}, {"MBJ", s.MBJ},     {"UMBJ", s.UMBJ},
        {"MBCal", s.MBCal}, {"UMBCal", s.UMBCal}, {"CzasPracy", s.CzasPracy}, {"Klasa", s.Klasa}};
    // An invalid QVariant stands for null. Once the flag is set, age, mass and height are cleared
    // together, while the sex stays as chosen.
    if (r.bodyDataCleared)
        for (const char* f : {"Wiek", "Masa", "Wzrost"})
            values.append({QString::fromLatin1(f), QVariant()});
    domains::postValues(place, values);
    // The notice is handed back after both tables have been posted, so it accompanies the results
    // and does not hold them back here.
    return r.notice;
}

// Serves both the check and the calculation, so the two read the rows in the same way. Metab holds
// a list of readings and is passed on as text, unparsed; the values in v follow the order of the
// field names in the call.
std::vector<VentilationRow> ventilationRows()
{
    std::vector<VentilationRow> rows;
    for (const QVariantList& v : domains::rowValues(domains::resultsTable(ww()), {"CzasEksp", "Metab"}))
        rows.push_back({v[0].toDouble(), v[1].toString()});
    return rows;
}

// The rows and the body data are read in full before post writes anything, so the calculation does
// not see its own results.
std::optional<QString> computeVentilation(const domains::MethodBlock& method)
{
    return post(ww(), ComputeVentilation(ventilationRows(), bodyOf(domains::workplaceTable(ww())), method));
}

std::optional<QString> computeTableMethod(const domains::MethodBlock& method)
{
    std::vector<TableRow> rows;
    // A missing rate must not turn into 0, because 0 is a real rate: the work kind "brak" has it.
    // The optional keeps "not entered" and "no additional work" apart.
    auto rate = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
    for (const QVariantList& v :
         domains::rowValues(domains::resultsTable(wl()), {"CzasEksp", "PozycjaCialaM", "GrupaMiesniM"}))
        rows.push_back({v[0].toDouble(), rate(v[1]), rate(v[2])});
    return post(wl(), ComputeTableMethod(rows, bodyOf(domains::workplaceTable(wl())), method));
}

// The results beside the panel: gross and net rate, energy in kJ and in kcal, each with its
// uncertainty after the reporting mode's mark, then the class and the total time.
QList<SummaryLine> summary()
{
    // Makes three lines: a caption without a field, then gross and net. For "MBWm" and "W/m2" the
    // gross line gets the uncertainty field "UMBWm" and the unit ") W/m2", whose bracket closes
    // the uncertainty printed before it. The leading U is a naming rule, so a new result field
    // needs a partner named that way.
    auto pair = [](const char* caption, const char* gross, const char* net, const char* unit, Emphasis emphasis) {
        auto value = [&](const char* label, const char* f) {
            SummaryLine l{QString::fromUtf8(label), QString::fromLatin1(f), emphasis};
            l.uncertainty = QLatin1Char('U') + QString::fromLatin1(f);
            l.unit = QStringLiteral(") ") + QString::fromLatin1(unit);
            return l;
        };
        return QList<SummaryLine>{{QString::fromUtf8(caption)}, value("Brutto:", gross), value("Netto:", net)};
    };
    QList<SummaryLine> lines{{QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"),
                              Emphasis::Bold, 3}};
    lines += pair("Tempo metabolizmu M", "MBWm", "MNWm", "W/m2", Emphasis::Bold);
    lines += pair("Wydatek energetyczny na zmianę roboczą", "MBJ", "MNJ", "kJ", Emphasis::BoldUnderlined);
    lines += pair("Wydatek energetyczny na zmianę roboczą", "MBCal", "MNCal", "kcal", Emphasis::BoldUnderlined);
    SummaryLine work{QStringLiteral("Klasyfikacja ciężkości pracy (M P i P S 1994 r):"), QStringLiteral("Klasa"),
                     Emphasis::Bold};
    // The total time has no line of its own: it is carried by the side members of the class line.
    work.sideCaption = QStringLiteral("Czas łącznie");
    work.side = QStringLiteral("CzasPracy");
    work.sideUnit = QStringLiteral("min");
    work.sideEmphasis = Emphasis::Bold;
    lines << work;
    return lines;
}

thermal::RowsResultsSpec makeVentilationSpec()
{
    // The duration takes digits alone, the rates are a readings list; a click shows the
    // description and the duration whole, the rates one per line, the mean nothing.
    const domains::ReadingsColumns keys{{3}, domains::ReadingChars::Digits, {1, 2}, {}, {}, {2}};
    // The numbers in keys count the columns listed below from 1, so 2 is CzasEksp and 3 is Metab.
    // Moving or inserting a column means changing keys as well.
    thermal::RowsResultsSpec s;
    s.window = {QStringLiteral("TForm96"), QStringLiteral("Ocena wydatku energetycznego metodą wentylacji płuc - wyniki badań"),
                {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 200),
                 GridColumn("CzasEksp", "Czas trwania czynności [min]", 140),
                 GridColumn("Metab", "Tempo metabolizmu netto Mn,i [W/m2]", 190),
                 thermal::resultColumn("MWm", "Średnie tempo metabolizmu netto Mn [W/m2]", 215)},
                keys, QStringLiteral("WydatekWentylacja.pdf"), openEnergyCopy};
    s.window.summary = summary();
    // Only this domain sets a check, as its readings are free text. The rates of the table method
    // are numeric fields.
    s.check = [] { return SprawdzMetab(ventilationRows()); };
    s.computeAndPost = computeVentilation;
    return s;
}

thermal::RowsResultsSpec makeTableMethodSpec()
{
    // There is no readings list here, so the first set is empty. All seven columns are shown whole
    // on a click, and column 2, the duration, again takes digits alone.
    const domains::ReadingsColumns keys{{}, domains::ReadingChars::Digits, {1, 2, 3, 4, 5, 6, 7}, {}, {}, {2}};
    thermal::RowsResultsSpec s;
    s.window = {QStringLiteral("TForm100"), QStringLiteral("Ocena wydatku energetycznego metodą tablicową - wyniki badań"),
                {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 200),
                 GridColumn("CzasEksp", "Czas trwania czynności [min]", 140),
                 thermal::readingsColumn("PozycjaCialaOpis", "Pozycja, ruch ciała Mp (netto)", 180),
                 thermal::readingsColumn("PozycjaCialaM", "Mp [W/m2]", 60).setAlignment(Qt::AlignCenter),
                 thermal::readingsColumn("GrupaMiesniOpis", "Rodzaj pracy Mm (netto)", 180),
                 thermal::readingsColumn("GrupaMiesniM", "Mm [W/m2]", -1).setAlignment(Qt::AlignCenter),
                 thermal::resultColumn("MWm", "Średnie tempo netto Mn [W/m2]", 160).setAlignment(Qt::AlignCenter)},
                keys, QStringLiteral("WydatekTablicowa.pdf"), openEnergyCopy};
    s.window.summary = summary();
    // Each rate column opens the rate tables over the current row, which it leaves pending.
    for (const char* f : {"PozycjaCialaOpis", "PozycjaCialaM", "GrupaMiesniOpis", "GrupaMiesniM"})
        s.readingsColumns.append({QString::fromLatin1(f), 0});
    // The argument is ignored, because each of the four columns opens the same window on the same
    // dataset.
    s.openReadings = [](int) { kit::forms::openModal(Form101, domains::resultsTable(wl())); };
    s.computeAndPost = computeTableMethod;
    return s;
}

// The energy expenditure gives and takes the person, the work and its organisation, but no
// protection.
domains::DescriptionCopy energyDescriptionCopy(int place)
{
    using domains::CopyGroup;
    // The first list is what the domain gives and the second what it takes. They name the same
    // three groups, so a group added to one usually belongs in the other.
    return {place,
            {CopyGroup::Person, CopyGroup::Work, CopyGroup::Organisation},
            {domains::takeGroup(CopyGroup::Person), domains::takeGroup(CopyGroup::Work),
             domains::takeGroup(CopyGroup::Organisation)}};
}

}  // namespace

// The reference is mutable because installVentilationPrintouts later writes the print hook into
// this object. The hooks and the module refer to the same instance, so a copy would miss that
// change.
domains::DomainDescriptor& ww()
{
    static domains::DomainDescriptor d = wwDescriptor();
    return d;
}

domains::DomainDescriptor& wl()
{
    static domains::DomainDescriptor d = wlDescriptor();
    return d;
}

// Built at the first opening of the results window, and constant from then on, unlike the
// descriptor.
const thermal::RowsResultsSpec& ventilationResultsSpec()
{
    static const thermal::RowsResultsSpec s = makeVentilationSpec();
    return s;
}

const thermal::RowsResultsSpec& tableMethodResultsSpec()
{
    static const thermal::RowsResultsSpec s = makeTableMethodSpec();
    return s;
}

domains::DomainModule wwModule()
{
    // The module keeps the address of the descriptor, which stays valid because ww() holds it in a
    // static.
    domains::DomainModule m{QStringLiteral("WW"), &ww(), [] { kit::forms::openModal(Form94, ww()); },
                            [] { installVentilationPrintouts(ww()); }};
    using K = exchange::Kind;
    // These are the table names defined in energy_tables.cpp, not the dataset names such as
    // "TWydWPZlecenie" that the descriptor uses.
    m.exchange = {{{K::Workplace, QStringLiteral("WYDWPZLEC")}, {K::Result, QStringLiteral("WYDWPWYNIKI")}}};
    m.descriptionCopy = energyDescriptionCopy(12);
    m.equipmentWorkPlace = 13;
    return m;
}

// Built like wwModule with the WL windows and tables, but without a place for equipment.
domains::DomainModule wlModule()
{
    domains::DomainModule m{QStringLiteral("WL"), &wl(), [] { kit::forms::openModal(Form98, wl()); },
                            [] { installTableMethodPrintouts(wl()); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("WYDMTZLEC")}, {K::Result, QStringLiteral("WYDMTWYNIKI")}}};
    m.descriptionCopy = energyDescriptionCopy(13);
    return m;
}

}  // namespace thermal::energy
