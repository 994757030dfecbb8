// The assessment of results in the test report: per workplace a header, the rows of each
// domain section and an end, in the standard or the tabular layout.
#include "report/report_builder.h"

#include "core/progress_hook.h"
#include "report/fragment_fill.h"
#include "report/report_data.h"

#include <map>
#include <span>
#include <vector>

namespace report {

namespace {

using kit::db::Dataset;
using kit::db::Field;
using kit::db::Query;

// What the two layouts do not share.
struct AssessmentLayout {
    const char* naglowek;
    const char* koniec;
    int postepPW;  // the bar as the respirable-dust section starts
    bool tablicowy;
};

const AssessmentLayout kStandardowy{"OCENATABST.rtf", "OCENATABEND.rtf", 82, false};
const AssessmentLayout kTablicowy{"OCENATABLICASTAN.rtf", "OCENATABLICAENDSTAN.rtf", 85, true};

// The placeholders of one row fragment filled from the current record of the section's query.
using RowFill = PlaceholderValues (*)(Dataset& rekord);

constexpr int kBezPostepu = 0;
constexpr int kPostepUkladu = -1;

struct AssessmentSection {
    const char* kod;
    int postep;                      // the bar as the section starts: kBezPostepu, kPostepUkladu or a position
    const char* wierszStandardowy;   // row fragments
    const char* wierszTablicowy;
    RowFill wypelnij;
    bool zimny = false;              // walks the cold activity rows instead of the results
};

const QString kBrak = QStringLiteral("---");

// The value and multiple texts: fixed with the method's decimals, "---" for an empty result.
QString tekstWartosci(const Field& pole, int miejsca)
{
    return pole.isNull() ? kBrak : FixedText(pole.value(), miejsca);
}

QString tekstNiepewnosci(const Field& pole, int miejsca, int tryb)
{
    return pole.isNull() ? kBrak : UncertaintyText(pole.value(), miejsca, tryb);
}

// One assessed quantity of a row: the names of its value (and multiple) and of its uncertainty
// between the kind ("WSKAZNIK", "NIEPEWNOSC", "KROTNOSC") and "OCENA", and the column group
// WYNIKn W/U/K it is read from.
struct AssessmentGroup {
    const char* wielkosc;
    const char* niepewnosc;
    const char* kolumna;
};

// The groups of one row with the ending their placeholders carry before the closing ">".
struct AssessmentSet {
    std::span<const AssessmentGroup> grupy;
    const char* przyrostek;
};

// Noise: exposure level ("RU", its uncertainty "RUA"), maximum ("MA") and peak ("PI") level.
const AssessmentGroup kHalas[] = {{"RU", "RUA", "WYNIK1"}, {"MA", "MA", "WYNIK2"}, {"PI", "PI", "WYNIK3"}};
// Vibration: the daily exposure A(8) (its uncertainty "A8A") and the 30-minute one; a hand-arm
// row has a second set, of the second hand, read from the third and fourth groups.
const AssessmentGroup kDrgania[] = {{"A8", "A8A", "WYNIK1"}, {"A30", "A30", "WYNIK2"}};
const AssessmentGroup kDrganiaDrugiejReki[] = {{"A8", "A8A", "WYNIK3"}, {"A30", "A30", "WYNIK4"}};

// Moderate environment: the PMV (its uncertainty "PMVA") and PPD indices.
const AssessmentGroup kUmiarkowany[] = {{"PMV", "PMVA", "WYNIK1"}, {"PPD", "PPD", "WYNIK2"}};
// Hot environment: the WBGT index (its uncertainty "WBGTA").
const AssessmentGroup kGoracy[] = {{"WBGT", "WBGTA", "WYNIK1"}};

// Each placeholder from its own column: values and uncertainties with the method's result
// decimals, multiples with its multiple decimals, uncertainties in its reporting mode.
PlaceholderValues wyniki(Dataset& q, std::initializer_list<AssessmentSet> zestawy)
{
    const int miejsca = q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    const int miejscaKrotnosci = q.fieldByName(QStringLiteral("KrotnoscMiejsc")).asInteger();
    const int tryb = q.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    PlaceholderValues v;
    for (const AssessmentSet& z : zestawy) {
        const auto nazwa = [&](const char* rodzaj, const char* grupa) {
            return QLatin1String(rodzaj) + QLatin1String(grupa) + QLatin1String("OCENA") + QLatin1String(z.przyrostek);
        };
        for (const AssessmentGroup& g : z.grupy) {
            const QString kolumna = QLatin1String(g.kolumna);
            v.insert(nazwa("WSKAZNIK", g.wielkosc), tekstWartosci(q.fieldByName(kolumna + u'W'), miejsca));
            v.insert(nazwa("NIEPEWNOSC", g.niepewnosc),
                     tekstNiepewnosci(q.fieldByName(kolumna + u'U'), miejsca, tryb));
            v.insert(nazwa("KROTNOSC", g.wielkosc), tekstWartosci(q.fieldByName(kolumna + u'K'), miejscaKrotnosci));
        }
    }
    return v;
}

// Chemical agents: the 8-hour exposure index against NDS, the highest and the second highest
// short-term concentration against NDSCh.
const AssessmentGroup kChemia[] = {{"NDS", "NDS", "WYNIK1"}, {"NDSCH", "NDSCH", "WYNIK2"}, {"NDSCH2", "NDSCH2", "WYNIK3"}};

// A text field as stored, protected and escaped; "---" when empty.
QString tekstPola(const Field& pole) { return pole.isNull() ? kBrak : ReportBuilder::Tekst(pole.asString()); }
// A limit value in general form whatever the method's decimals; "---" when empty.
QString tekstGranicy(const Field& pole) { return pole.isNull() ? kBrak : GeneralText(pole.value()); }

// The results of these domains are texts as their calculation wrote them ("poniżej " and the
// value below the limit of quantification); the numeric result columns are not read.
PlaceholderValues wynikiTekstowe(Dataset& q, const AssessmentSet& z)
{
    PlaceholderValues v = wyniki(q, {z});
    for (const AssessmentGroup& g : z.grupy)
        v.insert(QLatin1String("WSKAZNIK") + QLatin1String(g.wielkosc) + QLatin1String("OCENA") +
                     QLatin1String(z.przyrostek),
                 tekstPola(q.fieldByName(QLatin1String(g.kolumna) + QLatin1String("WTXT"))));
    return v;
}

PlaceholderValues wynikiChemii(Dataset& q)
{
    PlaceholderValues v = wynikiTekstowe(q, {kChemia, ""});
    v.insert(QStringLiteral("RODZAJOCENAC"), tekstPola(q.fieldByName(QStringLiteral("Cecha"))));
    v.insert(QStringLiteral("NDSC"), tekstGranicy(q.fieldByName(QStringLiteral("NDS"))));
    v.insert(QStringLiteral("NDSCHC"), tekstGranicy(q.fieldByName(QStringLiteral("NDSCH"))));
    return v;
}

// The hot row: the WBGT, its reference value, and the metabolic rate and clothing insulation the
// record carries in the uncertainty and multiple columns of the third group, with fixed decimals.
PlaceholderValues goracy(Dataset& q)
{
    PlaceholderValues v = wyniki(q, {{kGoracy, ""}});
    v.insert(QStringLiteral("NDNWBGTOCENA"),
             tekstWartosci(q.fieldByName(QStringLiteral("WYNIK2W")), q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger()));
    v.insert(QStringLiteral("MEATBOLIZMOCENA"), tekstWartosci(q.fieldByName(QStringLiteral("WYNIK3U")), 0));
    v.insert(QStringLiteral("ICLOCENA"), tekstWartosci(q.fieldByName(QStringLiteral("WYNIK3K")), 2));
    return v;
}

// A cold activity row: IREQmin and the wind chill temperature with their uncertainties, the
// permitted time as entered, the clothing insulation.
PlaceholderValues zimny(Dataset& q)
{
    const int miejsca = q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    const int tryb = q.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    const auto pole = [&q](const char* nazwa) -> const Field& { return q.fieldByName(QLatin1String(nazwa)); };
    return {
        {QStringLiteral("WSKAZNIKIREQOCENA"), tekstWartosci(pole("IREQm"), miejsca)},
        {QStringLiteral("NIEPEWNOSCIREQOCENA"), tekstNiepewnosci(pole("UIREQm"), miejsca, tryb)},
        {QStringLiteral("WSKAZNIKTWCOCENA"), tekstWartosci(pole("Twc"), miejsca)},
        {QStringLiteral("NIEPEWNOSCTWCOCENA"), tekstNiepewnosci(pole("UTwc"), miejsca, tryb)},
        // A text of the data, protected like every other: a brace in it cannot break the document.
        {QStringLiteral("WSKAZNIKTDOPOCENA"), tekstPola(pole("Tdop"))},
        {QStringLiteral("ICLMINOCENA"), tekstWartosci(pole("Iclm"), miejsca)},
    };
}

// Energy expenditure: the net expenditure per shift (kcal) and the net metabolic rate, each with
// its uncertainty, both with the method's result decimals; a row carries no multiple.
PlaceholderValues wydatek(Dataset& q)
{
    const int miejsca = q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    const int tryb = q.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    return {{QStringLiteral("WSKAZNIKEFWOCENA"), tekstWartosci(q.fieldByName(QStringLiteral("WYNIK1W")), miejsca)},
            {QStringLiteral("NIEPEWNOSCEFWOCENA"),
             tekstNiepewnosci(q.fieldByName(QStringLiteral("WYNIK1U")), miejsca, tryb)},
            {QStringLiteral("WSKAZNIKMETOCENA"), tekstWartosci(q.fieldByName(QStringLiteral("WYNIK2W")), miejsca)},
            {QStringLiteral("NIEPEWNOSCMETOCENA"),
             tekstNiepewnosci(q.fieldByName(QStringLiteral("WYNIK2U")), miejsca, tryb)}};
}

// Dust: the inhalable fraction ("CA") and the respirable fraction or fibres ("RE").
const AssessmentGroup kPyly[] = {{"CA", "CA", "WYNIK1"}, {"RE", "RE", "WYNIK2"}};

// Both results with the kind of dust and both limit values; a fibre row's names end in "W".
PlaceholderValues wynikiPylow(Dataset& q, const char* przyrostek)
{
    PlaceholderValues v = wynikiTekstowe(q, {kPyly, przyrostek});
    const auto nazwa = [&](const char* n) { return QLatin1String(n) + QLatin1String(przyrostek); };
    v.insert(nazwa("RODZAJOCENAP"), tekstPola(q.fieldByName(QStringLiteral("Rodzaj"))));
    v.insert(nazwa("NDSCA"), tekstGranicy(q.fieldByName(QStringLiteral("NDSCPyl"))));
    v.insert(nazwa("NDSRE"), tekstGranicy(q.fieldByName(QStringLiteral("NDSRPyl"))));
    return v;
}

// Every workplace runs these in this order. A section without a fill (its rows not written yet)
// only moves the bar: its records are not read and no fragment of it is asked for.
const std::vector<AssessmentSection>& sekcjeOceny()
{
    static const std::vector<AssessmentSection> s = {
        {"HS", kBezPostepu, "OCENATABWYH.rtf", "OCENATABLICAHS.rtf",
         [](Dataset& q) { return wyniki(q, {{kHalas, ""}}); }},
        {"HW", 30, "OCENATABWYHW.rtf", "OCENATABLICAHW.rtf",
         [](Dataset& q) { return wyniki(q, {{kHalas, "HW"}}); }},
        {"DO", 35, "OCENATABWYDO.rtf", "OCENATABLICADO.rtf",
         [](Dataset& q) { return wyniki(q, {{kDrgania, "DO"}}); }},
        {"DM", 40, "OCENATABWYDM.rtf", "OCENATABLICADM.rtf",
         [](Dataset& q) { return wyniki(q, {{kDrgania, "DM"}, {kDrganiaDrugiejReki, "DMB"}}); }},
        {"MU", 45, "OCENATABWYMU.rtf", "OCENATABLICAMU.rtf",
         [](Dataset& q) { return wyniki(q, {{kUmiarkowany, ""}}); }},
        {"MG", 50, "OCENATABWYMG.rtf", "OCENATABLICAMG.rtf", goracy},
        // The cold environment walks its own activity rows.
        {"MZ", kBezPostepu, "OCENATABWYMZ.rtf", "OCENATABLICAMZ.rtf", zimny, true},
        // Both energy expenditure methods share the row fragment.
        {"WL", 55, "OCENATABWYWE.rtf", "OCENATABLICAWE.rtf", wydatek},
        {"WW", 60, "OCENATABWYWE.rtf", "OCENATABLICAWE.rtf", wydatek},
        {"CD", 65, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", wynikiChemii},
        {"GT", 70, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", wynikiChemii},
        {"CS", 75, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", wynikiChemii},
        {"PD", 80, "OCENATABWYP.rtf", "OCENATABLICAPL.rtf",
         [](Dataset& q) { return wynikiPylow(q, ""); }},
        {"PW", kPostepUkladu, "OCENATABWYPW.rtf", "OCENATABLICAPW.rtf",
         [](Dataset& q) { return wynikiPylow(q, "W"); }},
        {"PS", 85, "OCENATABWYP.rtf", "OCENATABLICAPL.rtf",
         [](Dataset& q) { return wynikiPylow(q, ""); }},
    };
    return s;
}

// The filter the results query had as the table started (a narrowing to one scope line) is
// the base of every section's filter and comes back however the table ends, a missing fragment
// included. Closed first, so putting it back reads nothing.
class InputFilter {
public:
    explicit InputFilter(Query& q) : q_(q), filtr_(q.filter()) {}
    ~InputFilter()
    {
        q_.close();
        q_.setFilter(filtr_);
    }
    InputFilter(const InputFilter&) = delete;
    InputFilter& operator=(const InputFilter&) = delete;
    const kit::db::Filter& filtr() const { return filtr_; }

private:
    Query& q_;
    const kit::db::Filter filtr_;
};

// The records of every workplace of the order read once a call, within the entry filter, and
// found again by workplace: a workplace's records are those whose name and measuring place equal
// its own (an empty one matches nothing, as an SQL comparison with it), in the query's order.
// Closed however the table ends.
class RecordsByWorkplace {
public:
    RecordsByWorkplace(Query& q, const kit::db::Filter& entry) : q_(q)
    {
        q_.close();
        q_.setFilter(entry);
        q_.setFiltered(true);
        q_.open();
        const Field& name = q_.fieldByName(QStringLiteral("Stanowisko"));
        const Field& place = q_.fieldByName(QStringLiteral("MiejscePomiarow"));
        const Field& domain = q_.fieldByName(QStringLiteral("Dziedzina"));
        const int count = q_.isEmpty() ? 0 : q_.recordCount();
        q_.first();
        for (int i = 1; i <= count; ++i, q_.next())
            if (!name.isNull() && !place.isNull())
                rows_[{name.asString(), place.asString()}].push_back({domain.asString(), i});
    }
    ~RecordsByWorkplace() { q_.close(); }
    RecordsByWorkplace(const RecordsByWorkplace&) = delete;
    RecordsByWorkplace& operator=(const RecordsByWorkplace&) = delete;

    Query& query() const { return q_; }
    struct Record {
        QString domain;
        int recNo;  // in the query
    };
    const std::vector<Record>* workplace(const Field& name, const Field& place) const
    {
        if (name.isNull() || place.isNull())
            return nullptr;
        const auto it = rows_.find({name.asString(), place.asString()});
        return it == rows_.end() ? nullptr : &it->second;
    }

private:
    Query& q_;
    std::map<std::pair<QString, QString>, std::vector<Record>> rows_;
};

// The bar from 25 to 90 over the whole table: each workplace takes its share, and a section's
// position within it is the share of the section's own position between 25 and 90.
struct Progress {
    int workplace = 0;
    int workplaces = 1;
    void set(int position) const { SetProgressBar(25 + (65 * workplace + position - 25) / workplaces); }
};

void sekcja(ReportBuilder& b, const AssessmentLayout& layout, const AssessmentSection& s, const Progress& bar,
            const RecordsByWorkplace& results, const RecordsByWorkplace& cold, const Field& name, const Field& place)
{
    const int position = s.postep == kPostepUkladu ? layout.postepPW : s.postep;
    if (position != kBezPostepu)
        bar.set(position);
    if (!s.wypelnij)
        return;
    const RecordsByWorkplace& source = s.zimny ? cold : results;
    const std::vector<RecordsByWorkplace::Record>* records = source.workplace(name, place);
    if (!records)
        return;
    const QString row = QLatin1String(layout.tablicowy ? s.wierszTablicowy : s.wierszStandardowy);
    const QLatin1String code(s.kod);
    Query& q = source.query();
    for (const RecordsByWorkplace::Record& r : *records) {
        if (r.domain != code)
            continue;
        q.setRecNo(r.recNo);
        AppendFilled(b.Fragment(row), s.wypelnij(q), b.Exit());
    }
}

void tabelaOceny(ReportBuilder& b, const AssessmentLayout& layout)
{
    SetProgressBar(25);
    ReportData& data = b.Dane();
    Query& workplaces = data.QOcenaStan;
    const InputFilter entry(data.QOcenaWyniki);
    if (workplaces.isEmpty())
        return;
    const RecordsByWorkplace results(data.AssessmentOfOrder, entry.filtr());
    const RecordsByWorkplace cold(data.ColdAssessmentOfOrder, entry.filtr());
    // The cold query is left as its section leaves it, closed with its last filter on.
    data.QOcenaWynikiZimny.close();
    data.QOcenaWynikiZimny.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("MZ")) &&
                                     entry.filtr());
    data.QOcenaWynikiZimny.setFiltered(true);
    const Field& name = workplaces.fieldByName(QStringLiteral("Stanowisko"));
    const Field& place = workplaces.fieldByName(QStringLiteral("MiejscePomiarow"));
    workplaces.first();
    Progress bar;
    bar.workplaces = workplaces.recordCount();
    for (; bar.workplace < bar.workplaces; ++bar.workplace) {
        const PlaceholderValues header = {{QStringLiteral("STANOCENA"), ReportBuilder::Tekst(name.asString())},
                                          {QStringLiteral("POMOCENA"), ReportBuilder::Tekst(place.asString())}};
        AppendFilled(b.Fragment(QLatin1String(layout.naglowek)), header, b.Exit());
        for (const AssessmentSection& s : sekcjeOceny())
            sekcja(b, layout, s, bar, results, cold, name, place);
        bar.set(90);
        b.Exit() << b.Fragment(QLatin1String(layout.koniec));
        workplaces.next();
    }
}

}  // namespace

void ReportBuilder::TabelaOcenyStandard()
{
    fragmenty_.clear();
    tabelaOceny(*this, kStandardowy);
}

void ReportBuilder::TabelaOcenyTablicowa()
{
    fragmenty_.clear();
    tabelaOceny(*this, kTablicowy);
}

}  // namespace report
