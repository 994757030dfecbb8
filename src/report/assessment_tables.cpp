// The assessment of results in the test report: per workplace a header, the rows of each
// domain section and an end, in the standard or the tabular layout.
#include "report/report_builder.h"

#include "core/progress_hook.h"
#include "report/fragment_fill.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <map>
#include <vector>

namespace report {

namespace {

using kit::db::Dataset;
using kit::db::Field;
using kit::db::Query;

// What the two layouts do not share.
struct AssessmentLayout {
    const char* headerFragment;
    const char* endFragment;
    int progressAtPW;  // the bar as a section at kLayoutProgress starts
    bool tabular;
};

const AssessmentLayout kStandard{"OCENATABST.rtf", "OCENATABEND.rtf", 82, false};
const AssessmentLayout kTabular{"OCENATABLICASTAN.rtf", "OCENATABLICAENDSTAN.rtf", 85, true};

const QString kMissing = QStringLiteral("---");

}  // namespace

QString AssessedValueText(const Field& field, int decimals)
{
    return field.isNull() ? kMissing : FixedText(field.value(), decimals);
}

QString AssessedUncertaintyText(const Field& field, int decimals, int mode)
{
    return field.isNull() ? kMissing : UncertaintyText(field.value(), decimals, mode);
}

QString AssessedFieldText(const Field& field)
{
    return field.isNull() ? kMissing : ReportBuilder::Tekst(field.asString());
}

QString LimitValueText(const QVariant& value)
{
    return value.isNull() ? kMissing : GeneralText(value);
}

PlaceholderValues AssessedResults(Dataset& q, std::initializer_list<AssessmentSet> sets)
{
    const int decimals = q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    const int multipleDecimals = q.fieldByName(QStringLiteral("KrotnoscMiejsc")).asInteger();
    const int mode = q.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    PlaceholderValues v;
    for (const AssessmentSet& z : sets) {
        const auto placeholderName = [&](const char* kind, const char* group) {
            return QLatin1String(kind) + QLatin1String(group) + QLatin1String("OCENA") + QLatin1String(z.suffix);
        };
        for (const AssessmentGroup& g : z.groups) {
            const QString columnPrefix = QLatin1String(g.column);
            v.insert(placeholderName("WSKAZNIK", g.quantity),
                     AssessedValueText(q.fieldByName(columnPrefix + u'W'), decimals));
            v.insert(placeholderName("NIEPEWNOSC", g.uncertainty),
                     AssessedUncertaintyText(q.fieldByName(columnPrefix + u'U'), decimals, mode));
            v.insert(placeholderName("KROTNOSC", g.quantity),
                     AssessedValueText(q.fieldByName(columnPrefix + u'K'), multipleDecimals));
        }
    }
    return v;
}

PlaceholderValues AssessedTextResults(Dataset& q, const AssessmentSet& z)
{
    PlaceholderValues v = AssessedResults(q, {z});
    for (const AssessmentGroup& g : z.groups)
        v.insert(
            QLatin1String("WSKAZNIK") + QLatin1String(g.quantity) + QLatin1String("OCENA") + QLatin1String(z.suffix),
            AssessedFieldText(q.fieldByName(QLatin1String(g.column) + QLatin1String("WTXT"))));
    return v;
}

namespace {

// The filter the results query had as the table started (a narrowing to one scope line) is
// the base of every section's filter and comes back however the table ends, a missing fragment
// included. Closed first, so putting it back reads nothing.
class InputFilter {
public:
    explicit InputFilter(Query& q) : q_(q), filter_(q.filter()) {}
    ~InputFilter()
    {
        q_.close();
        q_.setFilter(filter_);
    }
    InputFilter(const InputFilter&) = delete;
    InputFilter& operator=(const InputFilter&) = delete;
    const kit::db::Filter& baseFilter() const { return filter_; }

private:
    Query& q_;
    const kit::db::Filter filter_;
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

void section(ReportBuilder& b, const AssessmentLayout& layout, const DomainReportRows& d, const Progress& bar,
             const RecordsByWorkplace& results, const RecordsByWorkplace& cold, const Field& name, const Field& place)
{
    const AssessmentRow& s = *d.assessment;
    const int position = s.progress == kLayoutProgress ? layout.progressAtPW : s.progress;
    if (position != kNoProgress)
        bar.set(position);
    if (!s.fill)
        return;
    const RecordsByWorkplace& source = s.cold ? cold : results;
    const std::vector<RecordsByWorkplace::Record>* records = source.workplace(name, place);
    if (!records)
        return;
    const QString row = QLatin1String(layout.tabular ? s.tabularRow : s.standardRow);
    const QLatin1String code(d.code);
    Query& q = source.query();
    for (const RecordsByWorkplace::Record& r : *records) {
        if (r.domain != code)
            continue;
        q.setRecNo(r.recNo);
        AppendFilled(b.Fragment(row), s.fill(q), b.Exit());
    }
}

void assessmentTable(ReportBuilder& b, const AssessmentLayout& layout)
{
    SetProgressBar(25);
    ReportData& data = b.Dane();
    Query& workplaces = data.QOcenaStan;
    const InputFilter entry(data.QOcenaWyniki);
    if (workplaces.isEmpty())
        return;
    const RecordsByWorkplace results(data.AssessmentOfOrder, entry.baseFilter());
    const RecordsByWorkplace cold(data.ColdAssessmentOfOrder, entry.baseFilter());
    const QList<const DomainReportRows*> sections = rowsByAssessment();
    // The cold query is left as its section leaves it, closed with its last filter on.
    data.QOcenaWynikiZimny.close();
    data.QOcenaWynikiZimny.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), coldAssessmentCode()) &&
                                     entry.baseFilter());
    data.QOcenaWynikiZimny.setFiltered(true);
    const Field& name = workplaces.fieldByName(QStringLiteral("Stanowisko"));
    const Field& place = workplaces.fieldByName(QStringLiteral("MiejscePomiarow"));
    workplaces.first();
    Progress bar;
    bar.workplaces = workplaces.recordCount();
    for (; bar.workplace < bar.workplaces; ++bar.workplace) {
        const PlaceholderValues header = {{QStringLiteral("STANOCENA"), ReportBuilder::Tekst(name.asString())},
                                          {QStringLiteral("POMOCENA"), ReportBuilder::Tekst(place.asString())}};
        AppendFilled(b.Fragment(QLatin1String(layout.headerFragment)), header, b.Exit());
        for (const DomainReportRows* d : sections)
            section(b, layout, *d, bar, results, cold, name, place);
        bar.set(90);
        b.Exit() << b.Fragment(QLatin1String(layout.endFragment));
        workplaces.next();
    }
}

}  // namespace

void ReportBuilder::TabelaOcenyStandard()
{
    fragments_.clear();
    assessmentTable(*this, kStandard);
}

void ReportBuilder::TabelaOcenyTablicowa()
{
    fragments_.clear();
    assessmentTable(*this, kTabular);
}

}  // namespace report
