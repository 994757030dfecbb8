/*
 * Supplies the shared domain code with the two descriptors and the module record that describe HZ.
 * The descriptors name the tables, the fields to mask and the boxes of each description tab; the
 * module adds the exchange tags and the opener. hz() and hzPoint() each build their descriptor on
 * the first call and hand out the same changeable object afterwards, so what installPrintouts sets
 * on hz() is there for later readers. The openers read the global form pointers when they run, so
 * a descriptor can be built before the windows exist.
 */
#include "domains/physical/emission/emission_domain.h"

#include "domains/physical/emission/emission_copy_window.h"
#include "domains/physical/emission/emission_description_window.h"
#include "domains/physical/emission/emission_pairs_editor.h"
#include "domains/physical/emission/emission_protocol.h"
#include "domains/physical/emission/emission_results_window.h"
#include "kit/forms/opener.h"

namespace emission {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;

// Captions are decoded as UTF-8 because they hold Polish letters; the field names are plain ASCII,
// for which Latin-1 is enough.
DescriptionBox memo(const char* caption, const char* field, int tab)
{
    return domains::memoBox(QString::fromUtf8(caption), QString::fromLatin1(field), tabCaption(tab));
}

// A one-line box, without the special characters.
DescriptionBox line(const char* caption, const char* field, int tab)
{
    DescriptionBox b;
    b.caption = QString::fromUtf8(caption);
    b.field = QString::fromLatin1(field);
    // The page is given as the tab's caption, not its index; taking it from tabCaption keeps the
    // two from drifting apart.
    b.page = tabCaption(tab);
    return b;
}

// Has no tab parameter: a date box made here goes to the first tab, OpisZakladu.
DescriptionBox date(const char* caption, const char* field, bool sameLine)
{
    DescriptionBox b = domains::requiredDateBox(QString::fromUtf8(caption), QString::fromLatin1(field), sameLine);
    b.page = tabCaption(OpisZakladu);
    return b;
}

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("HZ");
    d.workplaces = QStringLiteral("THalSrZlecenie");
    d.results = QStringLiteral("THalSrPunkt");
    // The day and night tables have the same result columns, so one list serves both masks.
    const QStringList rowResults{QStringLiteral("LAsr"), QStringLiteral("LAek"), QStringLiteral("LAsrTlo")};
    d.masks = {{QStringLiteral("THalSrPunkt"), MaskedFields::Decimals::Result,
                {"LAeqD", "LAeqDT", "ULAeqD", "LAeqN", "LAeqNT", "ULAeqN"}},
               {QStringLiteral("THalSrDzWyniki"), MaskedFields::Decimals::Result, rowResults},
               {QStringLiteral("THalSrNoWyniki"), MaskedFields::Decimals::Result, rowResults}};
    d.descriptionName = QStringLiteral("TForm81");
    d.descriptionCaption = QStringLiteral("Emisja hałasu do środowiska od instalacji - opis.");
    // The field names, odd spellings such as "WysokocsZabudowy" included, are looked up as text
    // and are repeated in the printed protocol; a renamed field has to change in both.
    d.descriptionBoxes = {
        date("Data badań", "DataBadan", false),
        date("Data obliczeń", "DataObliczen", true),
        memo("Charakter działalności", "CharDzialalnosci", OpisZakladu),
        memo("System pracy zakładu", "SystemPracyZakladu", OpisZakladu),
        memo("Organ wydający decyzję o dopuszczalnych poziomach hałasu", "DopOrgan", Decyzja),
        memo("Rodzaj decyzji", "DopRodzajDecyzji", Decyzja),
        line("Data wydania decyzji", "DopData", Decyzja),
        line("Dopuszczalne LAeq,D", "DopLD", Decyzja),
        line("Dopuszczalne LAeq,N", "DopLN", Decyzja),
        memo("Opis terenu", "OpisTerenu", OpisTerenu),
        memo("Określenie terenu według planu zagospodarowania", "OkreslenieWgPlanu", OpisTerenu),
        memo("Rodzaj zabudowy", "RodzajZabudowy", OpisTerenu),
        memo("Odległość pierwszej linii zabudowy od granicy terenu (zakładu)", "OdlegloscZabudowy", OpisTerenu),
        memo("Wysokość pierwszej linii zabudowy lub liczba kondygnacji", "WysokocsZabudowy", OpisTerenu),
        memo("Obiekty odbijające fale w otoczeniu źródła i punktu pomiarowego", "InneObiektyOdb", OpisTerenu),
        line("Data i czas pomiarów", "DataiCzasPomiarow", WarunkiBadan),
        memo("Warunki metrologiczne podczas badań", "WarunkiMetrologiczne", WarunkiBadan),
        line("Wyniki kalibracji układu pomiarowego", "WynikiKalibracji", WarunkiBadan),
        memo("Lokalizacja punktów pomiarowych (opis)", "LokPPom(opis)", WarunkiBadan),
        memo("Uwagi do pomiarów tła akustycznego", "UwagiTlo", WarunkiBadan),
        memo("Ogólny opis źródeł hałasu", "ZrudlaHalOpis", WarunkiBadan),
    };
    d.openDescription = [] { kit::forms::openModal(Form81); };
    d.openResults = [] { kit::forms::openModal(Form83); };
    d.copyDescription = [] { kit::forms::openModal(Form82); };
    return d;
}

// One level below descriptor(): THalSrPunkt, the results table there, is the parent table here,
// with the day rows as its results.
domains::DomainDescriptor pointDescriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("HZ");
    d.workplaces = QStringLiteral("THalSrPunkt");
    d.results = QStringLiteral("THalSrDzWyniki");
    d.evaluatedFields = {QStringLiteral("LAeqD"), QStringLiteral("LAeqN")};
    return d;
}

}  // namespace

// The default branch serves Punkty and also any index outside the enum, so a caption is returned
// for every number.
QString tabCaption(int tab)
{
    switch (tab) {
    case OpisZakladu: return QStringLiteral("Opis zakładu");
    case Decyzja: return QStringLiteral("Decyzja o dopuszczalnych poziomach hałasu ");
    case OpisTerenu: return QStringLiteral("Opis terenu");
    case WarunkiBadan: return QStringLiteral("Warunki badań");
    case Zrodla: return QStringLiteral("Źródła hałasu");
    default: return QStringLiteral("Punkty pomiarowe i wyniki z badań");
    }
}

domains::DomainDescriptor& hz()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

// A separate object from hz() despite the shared code "HZ": a setting made on one does not show in
// the other.
domains::DomainDescriptor& hzPoint()
{
    static domains::DomainDescriptor d = pointDescriptor();
    return d;
}

domains::DomainModule hzModule()
{
    // The module is returned by value but carries a pointer to the static descriptor, which
    // outlives the copies made of it.
    domains::DomainModule m{QStringLiteral("HZ"), &hz(), [] { kit::forms::openModal(Form81); }, installPrintouts};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("HALSRZLEC")},
                   {K::Detail, QStringLiteral("HALSRZRODLO")},
                   {K::Result, QStringLiteral("HALSRPPOM")},
                   {K::SubResult, QStringLiteral("HALSRDWYNIKI")},
                   {K::SecondSub, QStringLiteral("HALSRNWYNIKI")}},
                  exchange::Layout::SecondSub::UnderResult};
    // The two settings go together: HZ stays out of the scope report, and the notice sends the
    // user to the form that prints it.
    m.inScopeReport = false;
    m.scopeReportNotice = QStringLiteral(
        "Sprawozdanie z badań emisji hałasu od instalacji i urządzeń wydrukuj z "
        "formularza \"Emisja hałasu do środowiska\".");
    m.equipmentWorkPlace = 11;
    return m;
}

}  // namespace emission
