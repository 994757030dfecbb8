/*
 * Builds a test report by loading RTF fragments one after another and replacing the placeholders
 * in them with text or generated tables. Create is the driver: it reads switch fields, loads a
 * fragment for a point that is switched on, and passes the point, domain and sub-point numbers to
 * PrzetworzOpis. That method keeps a table of closures for the numbering in hand, and the closures
 * read the datasets when they are called, not when the table is made. The method sections
 * therefore depend on domainSections having filtered Table3 to one domain before a fragment is
 * processed.
 */
#include "report/report_builder.h"

#include "core/glob.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/forms/dialogs.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <QSet>
#include <cmath>

namespace report {

namespace {

QString num(int n) { return QString::number(n); }

}  // namespace

// The result keeps the order of rowsByNames, and domainSections numbers the domains in that order.
// Each row's names pointer is used unchecked, so rowsByNames must return rows that have one.
QList<ReportDomain> ReportDomains()
{
    QList<ReportDomain> domains;
    for (const DomainReportRows* r : rowsByNames()) {
        // An empty infix gives way to the domain code: with code "XY" and infix "" the
        // placeholders become XYOPISTEXT, XYAPARATURA and so on. The first character is tested, so
        // the infix itself must not be null.
        const char* infix = *r->names->infix ? r->names->infix : r->code;
        domains.append({r->code, r->names->prefix, QLatin1String(infix)});
    }
    return domains;
}

void ProgressRows::SetFirst(const QString& text)
{
    // On a list left from an earlier run the first row's label changes, while its second text and
    // the rows below it stay.
    if (rows.isEmpty())
        rows.append({text, {}});
    else
        rows[0].first = text;
}

void ProgressRows::Gotowe()
{
    // The guard is needed because last() may not be called on an empty list.
    if (!rows.isEmpty())
        rows.last().second = QStringLiteral("Gotowe");
}

ReportBuilder::ReportBuilder(kit::db::Database& db, ReportData& reportData, ReportProgress& progressAt)
    : FragmentReport(db),
      Table3(db, QStringLiteral("RaportMetody")),
      Table4(db, QStringLiteral("RaportCialoB")),
      reportData_(reportData),
      progress_(progressAt)
{
    // Table4 stays on its first row from here on, and that row supplies both the PodstawaBadan
    // switch and its text. Table3 is opened without a filter, because domainSections sets one for
    // each domain it prints.
    Table4.setReadOnly(true);
    Table4.open();
    Table4.first();
    Table3.setReadOnly(true);
    Table3.open();
}

ReportBuilder::~ReportBuilder() = default;

kit::db::Dataset& ReportBuilder::laboratory() { return reportData_.TLaboratorium; }
kit::db::Dataset& ReportBuilder::client() { return reportData_.TKlient; }
kit::db::Dataset& ReportBuilder::order() { return reportData_.TZlecenie; }

QString ReportBuilder::testDates()
{
    return dateRange(reportData_.QDataBadan, QStringLiteral("DataBadan"), QString(), QString(), QStringLiteral(" - "));
}

QString ReportBuilder::reportDate()
{
    return dateRange(reportData_.QDataObliczen, QStringLiteral("DataObliczen"), QString(), QString(),
                     QStringLiteral(" - "));
}

QString ReportBuilder::staff()
{
    return staffNames(reportData_.QPersonelZlec);
}

// Takes the range from the first and last rows, so the query must sort by `field`, as the SQL in
// ReportData does. The query is closed again at the end, so the next call reads fresh rows, and an
// empty result gives an empty string.
QString ReportBuilder::dateRange(kit::db::Query& q, const QString& field, const QString& from, const QString& to_,
                                 const QString& between)
{
    q.open();
    QString result;
    if (!q.isEmpty()) {
        q.first();
        const QString firstDate = RtfDateText(q.fieldByName(field).value());
        q.last();
        const QString lastDate = RtfDateText(q.fieldByName(field).value());
        // The formatted texts are compared, so values that print alike give one date without the
        // connecting words. With "od " and " do ", texts A and B give "od A do B", while A and A
        // give just "A".
        result = firstDate == lastDate ? firstDate : from + firstDate + between + lastDate + to_;
    }
    q.close();
    return result;
}

// Joins the agents into one line and gives the other domains a line each. Agents X and Y under the
// shared name N, followed by domain D, become "- N - X, Y\par - D". QZakres is left open, and the
// loop rewinds it on a later call.
QString ReportBuilder::testScope()
{
    kit::db::Query& q = reportData_.QZakres;
    if (!q.isOpen())
        q.open();
    QStringList agents, domainLines;
    // The agents of every domain that names them go under the name those domains share.
    QString agentHeading;
    for (q.first(); !q.eof(); q.next()) {
        const QString domainCode = q.fieldByName(QStringLiteral("Dziedzina")).asString();
        // A domain code without report rows or names falls to the other branch, where
        // ReportDomainName returns an empty string for it.
        if (const DomainReportRows* r = reportRowsOf(domainCode); r && r->names && r->names->namesAgent) {
            agents << Tekst(q.fieldByName(QStringLiteral("CechaKrotko")).asString());
            agentHeading = QStringLiteral("- ") + Tekst(QString::fromUtf8(r->names->name)) + QStringLiteral(" - ");
        } else {
            domainLines << QStringLiteral("- ") + Tekst(ReportDomainName(domainCode));
        }
    }
    const QString list = domainLines.join(QStringLiteral(";\\par "));
    if (agents.isEmpty())
        return list;
    return agentHeading + agents.join(QStringLiteral(", ")) + QStringLiteral("\\par ") + list;
}

// Makes the closures for one numbering. The numbers and field names are captured by value because
// the closures outlive this call in descriptivePlaceholders_; the datasets are reached through
// `this` and read later.
ReportBuilder::Placeholders ReportBuilder::descriptionPlaceholders(int item, int domain, int subItem)
{
    Placeholders z;
    commonPlaceholders(z);
    for (const char* n : {"NRK", "NRPO", "NRD", "NRU", "NRC", "NRM", "NRW", "NRO", "NRP"})
        z.insert(QLatin1String(n), [=] { return text(num(item)); });
    descriptionHeaderPlaceholders(z);

    // The same query as in testDates, but two different dates read as "od A do B" instead of "A -
    // B".
    z.insert(QStringLiteral("DATABADAN"), [=, this] {
        return text(dateRange(reportData_.QDataBadan, QStringLiteral("DataBadan"), QStringLiteral("od "), QString(),
                              QStringLiteral(" do ")));
    });
    z.insert(QStringLiteral("ZAKRESBADAN"), [=, this] { return text(testScope()); });
    // LiczbaTabel is read when the placeholder is met, so the number shown is the one set by then.
    z.insert(QStringLiteral("TABEL"), [=, this] { return text(num(LiczbaTabel)); });
    // Wraps a generator as a table value. The generator is stored, not run, and the first string
    // names the table for an error message.
    const auto table = [](QString error, std::function<void()> generator) {
        return Wartosc{Wartosc::Rodzaj::Tabela, {}, std::move(error), std::move(generator)};
    };
    z.insert(QStringLiteral("APARATURATAB"),
             [=, this] { return table(QStringLiteral("aparatura FUL"), [this] { TabelaAparaturyWszystkie(); }); });
    z.insert(QStringLiteral("ZAKRESIMETODA"),
             [=, this] { return table(QStringLiteral("zakres badań"), [this] { TabelaZakresuIMetod(); }); });
    z.insert(QStringLiteral("WARTOSCIDOP"),
             [=, this] { return table(QStringLiteral("podstawy NDS"), [this] { WartosciDopuszczalne(); }); });
    // The method sections: every domain's placeholders read the current row of RaportMetody,
    // which the driver has filtered to the domain in hand; the equipment names its own domain.
    const QString sectionNumber = num(item) + QLatin1Char('.') + num(domain) + QLatin1Char('.') + num(subItem);
    const std::pair<const char*, const char*> sections[] = {{"OPISTEXT", "OpisMetodyText"},
                                                            {"APARATURAOPIS", "AparaturaPomiarowaText"},
                                                            {"WARUNKITXT", "WarunkiText"},
                                                            {"PODWYKONASTWOTXT", "PodwykonastwoText"}};
    for (const ReportDomain& d : ReportDomains()) {
        const QString domainCode = QLatin1String(d.domainCode);
        const QString& infixText = d.infix;
        // The four keys of a domain share one number: item 6, domain 2 and sub-point 3 put "6.2.3"
        // under NR1 to NR4 plus the infix.
        for (int k = 1; k <= 4; ++k)
            z.insert(QStringLiteral("NR") + num(k) + infixText, [=] { return text(sectionNumber); });
        // The memo is taken from whichever row Table3 stands on at the time of the call, so these
        // closures are right only while the filter matches the fragment's domain.
        for (const auto& [suffix, field] : sections) {
            const QString p = QLatin1String(field);
            z.insert(infixText + QLatin1String(suffix), [=, this] { return text(memo(Table3, p)); });
        }
        z.insert(infixText + QStringLiteral("APARATURA"), [=, this] {
            return table(QStringLiteral("aparatura ") + domainCode,
                         [this, domainCode] { TabelaAparaturyDziedziny(domainCode); });
        });
    }
    // The layout switch is read when OCENA is met and then copied into the generator, so the
    // choice is fixed before the table is built.
    z.insert(QStringLiteral("OCENA"), [this] {
        const bool tabular = isSet(Table2, QStringLiteral("Dane1L"));
        return Wartosc{Wartosc::Rodzaj::Tabela, {}, QStringLiteral("ocena"), [this, tabular] {
                           if (tabular)
                               TabelaOcenyTablicowa();
                           else
                               TabelaOcenyStandard();
                       }};
    });
    // Pairs of a placeholder and the Table2 memo that fills it; another text from Table2 needs
    // just a row here.
    const std::pair<const char*, const char*> bodyFragments[] = {
        {"KLIENTTXT1", "KlientTextPrzed"},         {"KLIENTTXT2", "KlientTextPo"},
        {"DATATXT1", "DataBadanTextPrzed"},        {"DATATXT2", "DataBadanTextPo"},
        {"UPRAWNIENIATEXT", "UprawnieniaLabText"}, {"CELBADANTEXT", "CelBadanText"},
        {"METODYKATEXT", "MetodykaBadanText"},     {"METEOTXT", "WarunkiMetText"},
        {"OCENAPODSTAWATXT", "OcenaPodstawaText"}, {"WYNIKITXT", "WynikiBadanText"},
        {"OCENAWYNIKOWTXT", "OcenaWynikowText"}};
    for (const auto& c : bodyFragments) {
        const QString field = QLatin1String(c.second);
        z.insert(QLatin1String(c.first), [=, this] { return text(memo(Table2, field)); });
    }
    z.insert(QStringLiteral("PODSTAWAPOMTXT"),
             [=, this] { return text(memo(Table4, QStringLiteral("PodstawaBadanText"))); });
    z.insert(QStringLiteral("OSTATNIAINFOTXT"),
             [=, this] { return text(memo(Table1, QStringLiteral("OstatniaInfoText"))); });
    z.insert(QStringLiteral("OSTATNIAOSWIADCZENIE"),
             [=, this] { return text(memo(Table1, QStringLiteral("OstatniaOswiadczenieText"))); });
    return z;
}

void ReportBuilder::PrzetworzOpis(int item, int domain, int subItem)
{
    // Every value is read when its placeholder is met, so the table of a numbering serves each
    // fragment of it: a page break between results tables does not build it again.
    const std::array<int, 3> numbering{item, domain, subItem};
    // No numbering yet also counts as a difference. The new numbering is stored after the table is
    // built, so an exception in between leaves the old pair matching.
    if (!descriptiveNumbering_ || *descriptiveNumbering_ != numbering) {
        descriptivePlaceholders_ = descriptionPlaceholders(item, domain, subItem);
        descriptiveNumbering_ = numbering;
    }
    const Placeholders placeholders = descriptivePlaceholders_;  // shared: a table built inside may number again
    process(placeholders);
}

void ReportBuilder::PrzetworzPierwszaStrone() { process(firstPagePlaceholders()); }

// Numbers the domains found in the order and hands the last numbers back through the references.
// If the second domain found has a method and conditions but no equipment text, point 6 gives its
// heading 6.2.0 and then 6.2.1 and 6.2.2.
void ReportBuilder::domainSections(int item, int& domain, int& subItem)
{
    domain = 0;
    for (const ReportDomain& d : ReportDomains()) {
        const QString domainCode = QLatin1String(d.domainCode);
        kit::db::Query& q = reportData_.QFizyczne;
        if (!q.isOpen())
            q.open();
        // A domain missing from the order is skipped before the counter moves, so it leaves no gap
        // in the numbers.
        if (!q.locate(QStringLiteral("Dziedzina"), domainCode))
            continue;
        subItem = 0;
        // The filter and first() must precede the switches below and PrzetworzOpis, since both
        // read the current row of Table3.
        Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), domainCode));
        Table3.setFiltered(true);
        Table3.first();
        ++domain;
        const QString fragmentPrefix = QLatin1String(d.fragmentPrefix);
        Load(fragmentPrefix + QStringLiteral("NAGLOWEK.rtf"));
        PrzetworzOpis(item, domain, 0);
        const std::pair<const char*, const char*> parts[] = {{"OpisMetody", "METODA"},
                                                             {"AparaturaPomiarowa", "APARATURA"},
                                                             {"Warunki", "WARUNKI"},
                                                             {"Podwykonastwo", "PODWYKONASTWO"}};
        // The sub-point number rises only for a part whose switch is set, so the printed parts
        // count 1, 2, 3 without gaps.
        for (const auto& [field, word] : parts)
            if (isSet(Table3, QLatin1String(field))) {
                ++subItem;
                Load(fragmentPrefix + QLatin1String(word) + QStringLiteral(".rtf"));
                PrzetworzOpis(item, domain, subItem);
            }
    }
}

QStringList ReportBuilder::Create()
{
    PokazPasekPostepu();
    // The destructor releases the progress bar on the early return of the simple report and on an
    // exception too.
    struct Guard {
        ~Guard() { ReleaseProgressBar(); }
    } guard;
    runStart();
    progress_.SetFirst(QStringLiteral("Przygotowanie danych"));
    progress_.Gotowe();
    SetProgressBar(5);

    const auto generalFlag = [this](const char* field) { return isSet(Table1, QString::fromUtf8(field)); };
    const auto ci = [this](const char* field) { return isSet(Table2, QString::fromUtf8(field)); };
    const auto load = [this](const QString& f) { Load(f); };

    if (generalFlag("Drukuj1Strone")) {
        progress_.Dodaj(QStringLiteral("Pierwsza strona sprawozdania"));
        firstPage(QStringLiteral("TYTULSPRAWOZDANIA.rtf"), 5, 3);
        progress_.Gotowe();
        SetProgressBar(10);
    } else {
        descriptionStart();
    }

    // The simple report writes its own results tables and last page, so nothing but finish() is
    // left to call here.
    if (generalFlag("Proste")) {
        SprawozdanieProste();
        return finish();
    }

    int p = 1, d = 0, s = 0;
    progress_.Dodaj(QStringLiteral("Część opisowa sprawozdania z badań"));
    // Captures the counters by reference, so it uses their values at the moment of the call. It
    // leaves `p` alone; the caller raises it after the point is complete.
    const auto item = [&](const QString& fragment) {
        load(fragment);
        PrzetworzOpis(p, d, s);
    };
    // With Klient and DataBadan set and PodstawaBadan clear, the two printed points are 1 and 2.
    if (ci("Klient")) { item(QStringLiteral("KLIENTOPIS.rtf")); ++p; }
    if (isSet(Table4, QStringLiteral("PodstawaBadan"))) { item(QStringLiteral("PODSTAWAPOM.rtf")); ++p; }
    if (ci("DataBadan")) { item(QStringLiteral("DATABADAN.rtf")); ++p; }
    if (ci("UprawnieniaLab")) { item(QStringLiteral("UPRAWNIENIALAB.rtf")); ++p; }
    // ZakresBadan prints nothing by itself; it selects the combined fragment when CalBadan is set.
    if (ci("CalBadan")) {
        item(ci("ZakresBadan") ? QStringLiteral("CELBADANIZAKRES.rtf") : QStringLiteral("CELBADAN.rtf"));
        ++p;
    }
    // The general heading and the domain sections share point `p`, so it is raised after both.
    // Afterwards `d` and `s` keep the last section's numbers.
    if (ci("MatodykaBadan")) {
        item(QStringLiteral("METODYKAOGOLNA.rtf"));
        domainSections(p, d, s);
        ++p;
    }
    if (ci("WarunkiMet")) {
        item(QStringLiteral("WARUNKUMETEO.rtf"));
        ++p;
    }
    if (ci("OcenaPodstawa")) {
        item(ci("WartosciDopuszczalne") ? QStringLiteral("OCENAPODSTAWAIDOP.rtf")
                                        : QStringLiteral("OCENAPODSTAWA.rtf"));
        ++p;
    }
    if (ci("WynikiBadan")) {
        item(QStringLiteral("WYNIKIPOM.rtf"));
        ++p;
    }
    progress_.Gotowe();
    SetProgressBar(15);

    // Dane2L decides the order: set, the assessment point comes before the results tables; clear,
    // it follows them.
    if (ci("Dane2L")) {
        progress_.Dodaj(QStringLiteral("Ocena wyników badań"));
        if (ci("OcenaWyników")) {
            item(QStringLiteral("OCENAWYNIKOW.rtf"));
            ++p;
        }
        progress_.Gotowe();
        SetProgressBar(20);
        TabeleWynikow();
    } else {
        progress_.Gotowe();
        SetProgressBar(20);
        TabeleWynikow();
        // The results tables come first; with no assessment point after them no break is
        // needed, and one would end the document on a blank page.
        if (ci("OcenaWyników")) {
            KoniecStronyPionowej();
            progress_.Dodaj(QStringLiteral("Ocena wyników badań"));
            item(QStringLiteral("OCENAWYNIKOW.rtf"));
            ++p;
        } else {
            progress_.Dodaj(QStringLiteral("Ocena wyników badań"));
        }
    }
    SetProgressBar(95);
    OstatniaStrona(p, d, s);
    return finish();
}

void ReportBuilder::SprawozdanieProste()
{
    // Three fixed fragments in place of the descriptive points; the point switches play no part.
    int p = 1;
    // The fragments are points 1, 2 and 3, so the last page continues from 4. Domain and sub-point
    // stay 0 because domainSections is not run.
    for (const char* fragment : {"SPTABLSTART.rtf", "SPTABLCD1.rtf", "SPTABLKONIEC.rtf"}) {
        Load(QLatin1String(fragment));
        PrzetworzOpis(p, 0, 0);
        ++p;
    }
    SetProgressBar(20);
    TabeleWynikow();
    SetProgressBar(95);
    OstatniaStrona(p, 0, 0);
}

// The callback numbers a fragment and then raises the caller's counter: two fragments from p = 4
// become points 4 and 5 and leave p at 6. With the switch clear, neither the counter nor the
// progress list changes.
void ReportBuilder::OstatniaStrona(int& p, int d, int s)
{
    if (!isSet(Table1, QStringLiteral("OstatniaStrona")))
        return;
    progress_.Dodaj(QStringLiteral("Ostatnia strona sprawozdania z badań"));
    lastPage([&](int) {
        PrzetworzOpis(p, d, s);
        ++p;
    });
    progress_.Gotowe();
}

}  // namespace report
