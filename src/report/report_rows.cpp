// The registry of the families' report rows and its check against the registered domains.
#include "report/report_rows.h"

#include "domains/domain_registry.h"
#include "kit/error.h"

#include <QMap>
#include <algorithm>

namespace report {

namespace {

// Holds one list of report rows per domain and hands it out sorted for the different parts of the
// report. The list fills itself on the first read, unless something was registered or cleared
// before that. The sorted lists and lookups return pointers into this one list, so they hold only
// until rows are next registered or cleared. A separate check compares the list with the
// registered domain modules and throws on the first mismatch.
struct Registry {
    QList<DomainReportRows> rows;
    bool installed = false;
};

// The static is built on the first call, so callers do not depend on the initialization order of
// other source files.
Registry& registry()
{
    static Registry r;
    return r;
}

QString codeOf(const DomainReportRows& r)
{
    return QString::fromLatin1(r.code);
}

// The rows that have a kind, by the place `placeOf` reads; equal places in registration order.
template <class Place>
QList<const DomainReportRows*> byPlace(Place placeOf)
{
    QList<const DomainReportRows*> rows;
    for (const DomainReportRows& r : registeredReportRows())
        if (placeOf(r))
            rows << &r;
    // The comparison dereferences both places unchecked, which holds because the loop above kept
    // only rows that have one. With A at 2, B at 1 and C at 2 the result is B, A, C.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const DomainReportRows* a, const DomainReportRows* b) { return *placeOf(*a) < *placeOf(*b); });
    return rows;
}

// An empty place keeps a row out of the sorted list and out of the collision test in
// checkReportTables; the place functions below work alike.
std::optional<int> resultsPlace(const DomainReportRows& r)
{
    return r.results ? std::optional<int>(r.results->place) : std::nullopt;
}
std::optional<int> namesPlace(const DomainReportRows& r)
{
    return r.names ? std::optional<int>(r.names->place) : std::nullopt;
}
std::optional<int> pagePlace(const DomainReportRows& r)
{
    return r.page ? std::optional<int>(r.page->place) : std::nullopt;
}
// A section that writes nothing and leaves the bar has no place to keep.
std::optional<int> assessmentPlace(const DomainReportRows& r)
{
    // A section without a fill function still keeps its place if it moves the progress bar.
    if (!r.assessment || (!r.assessment->fill && r.assessment->progress == kNoProgress))
        return std::nullopt;
    return r.assessment->place;
}
std::optional<int> limitsPlace(const DomainReportRows& r)
{
    return r.limits && r.limits->write ? std::optional<int>(r.limits->place) : std::nullopt;
}

}  // namespace

void registerReportRows(DomainReportRows rows)
{
    Registry& r = registry();
    // Must be set before the duplicate lookup: reportRowsOf reads through registeredReportRows,
    // which would otherwise install all the families in the middle of this registration.
    r.installed = true;
    if (reportRowsOf(codeOf(rows)))
        throw kit::Error(QStringLiteral("Wiersze sprawozdania dziedziny ") + codeOf(rows) +
                         QStringLiteral(" zarejestrowano dwukrotnie."));
    r.rows.append(std::move(rows));
}

void clearReportRows()
{
    registry().rows.clear();
    // An emptied registry counts as installed, so the next read returns an empty list instead of
    // bringing the families back.
    registry().installed = true;
}

void InstallReportFamilies()
{
    // Clearing first lets this run again without the duplicate error. The order of the calls below
    // decides between equal places.
    clearReportRows();
    RegisterNoiseReportRows();
    RegisterVibrationReportRows();
    RegisterThermalReportRows();
    RegisterEnergyReportRows();
    RegisterLightingReportRows();
    RegisterDustReportRows();
    RegisterChemicalReportRows();
}

const QList<DomainReportRows>& registeredReportRows()
{
    if (!registry().installed)
        InstallReportFamilies();
    return registry().rows;
}

const DomainReportRows* reportRowsOf(const QString& code)
{
    for (const DomainReportRows& r : registeredReportRows())
        if (code == QLatin1String(r.code))
            return &r;
    return nullptr;
}

QList<const DomainReportRows*> rowsByResults()
{
    return byPlace(resultsPlace);
}
QList<const DomainReportRows*> rowsByNames()
{
    return byPlace(namesPlace);
}
QList<const DomainReportRows*> rowsByAssessment()
{
    return byPlace(assessmentPlace);
}
QList<const DomainReportRows*> rowsByLimits()
{
    return byPlace(limitsPlace);
}

QList<ReportMethodPage> reportMethodPages()
{
    QList<ReportMethodPage> pages;
    for (const DomainReportRows* r : byPlace(pagePlace)) {
        // The page is copied before its code is filled in, so the registered row stays unchanged.
        pages << *r->page;
        pages.last().code = r->code;
    }
    return pages;
}

QString coldAssessmentCode()
{
    // If several sections are marked cold, the one with the lowest assessment place wins.
    for (const DomainReportRows* r : rowsByAssessment())
        if (r->assessment->cold)
            return QString::fromLatin1(r->code);
    return {};
}

QString limitTableCodes(kit::db::Query ReportData::*rows)
{
    QStringList codes;
    for (const DomainReportRows* r : rowsByLimits())
        if (r->limits->rows == rows)
            codes << QLatin1Char('\'') + QLatin1String(r->code) + QLatin1Char('\'');
    // Codes A and B give 'A', 'B'. Without a match the text is still one quoted literal, so a list
    // built from it is never left without an element.
    return codes.isEmpty() ? QStringLiteral("''") : codes.join(QStringLiteral(", "));
}

void checkReportTables(const QList<domains::DomainModule>& registered)
{
    QStringList codes;
    for (const domains::DomainModule& m : registered) {
        // Collected before the skip below, so rows of a domain without windows or outside the
        // scope report still count as known in the second pass.
        codes << m.code;
        if (!m.openList || !m.inScopeReport)
            continue;
        const DomainReportRows* r = reportRowsOf(m.code);
        if (!r || !r->results)
            throw kit::Error(QStringLiteral("Sprawozdanie nie ma tabel wyników dziedziny ") + m.code +
                             QStringLiteral(", której okna są zarejestrowane."));
        // Only the presence of each section is tested; one that is present but has no place in its
        // walk passes.
        const std::pair<bool, const char*> kinds[] = {{r->names.has_value(), "nazw w punktach opisowych"},
                                                      {r->page.has_value(), "strony w ustawieniach"},
                                                      {r->assessment.has_value(), "wierszy oceny wyników"},
                                                      {r->limits.has_value(), "tabeli wartości dopuszczalnych"}};
        for (const auto& [given, kind] : kinds)
            if (!given)
                throw kit::Error(QStringLiteral("Sprawozdanie nie ma %1 dziedziny %2, której okna są zarejestrowane.")
                                     .arg(QString::fromUtf8(kind), m.code));
    }
    for (const DomainReportRows& r : registeredReportRows())
        if (!codes.contains(codeOf(r)))
            throw kit::Error(
                QStringLiteral("Sprawozdanie ma %1 dziedziny %2, której żaden moduł nie zarejestrował.")
                    .arg(r.results ? QStringLiteral("tabele wyników") : QStringLiteral("wiersze"), codeOf(r)));
    // Two domains in one place would go in the order they happened to register.
    const std::pair<std::optional<int> (*)(const DomainReportRows&), const char*> walks[] = {
        {resultsPlace, "tabelach wyników"},
        {namesPlace, "punktach opisowych"},
        {pagePlace, "ustawieniach"},
        {assessmentPlace, "ocenie wyników"}};
    for (const auto& [placeOf, walk] : walks) {
        // Starts empty for each walk, so two domains may share a number in different walks. If A
        // and B both have place 4 in the same walk, the error names A, then B.
        QMap<int, QString> taken;
        for (const DomainReportRows& r : registeredReportRows()) {
            const std::optional<int> place = placeOf(r);
            if (!place)
                continue;
            if (taken.contains(*place))
                throw kit::Error(QStringLiteral("Dziedziny %1 i %2 mają w sprawozdaniu (%3) jedno miejsce.")
                                     .arg(taken.value(*place), codeOf(r), QString::fromUtf8(walk)));
            taken.insert(*place, codeOf(r));
        }
    }
}

}  // namespace report
