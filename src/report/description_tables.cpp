// The tables the description of the test report generates from the order's data: the equipment
// of one domain or of the whole order, the limit values the results are compared with (each
// family's tables, as it registers them), and the scope of testing with the norms of each method.
#include "report/report_builder.h"

#include "core/rtf_export.h"
#include "report/fragment_fill.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <optional>

namespace report {

namespace {

bool missing(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

QString textOrDashes(const QVariant& v)
{
    return missing(v) ? QStringLiteral("---") : FragmentReport::Tekst(v.toString());
}

// A master query and its detail, open while a generator reads them and closed however it ends.
class OpenedPair {
public:
    OpenedPair(kit::db::Dataset& master, kit::db::Dataset& detail) : master_(master), detail_(detail)
    {
        if (!master_.isOpen())
            master_.open();
        if (!detail_.isOpen())
            detail_.open();
    }
    ~OpenedPair()
    {
        detail_.close();
        master_.close();
    }
    OpenedPair(const OpenedPair&) = delete;
    OpenedPair& operator=(const OpenedPair&) = delete;

private:
    kit::db::Dataset& master_;
    kit::db::Dataset& detail_;
};

}  // namespace

void FragmentReport::fixedTable(const QString& fragment) { output_ << Fragment(fragment); }

void FragmentReport::rowsTable(kit::db::Dataset& d, const QString& header, const QString& row,
                                  const QString& endFragment, const std::function<QHash<QString, QString>(int)>& values)
{
    if (!d.isOpen())
        d.open();
    fixedTable(header);
    int n = 0;
    for (d.first(); !d.eof(); d.next())
        AppendFilled(Fragment(row), values(++n), output_);
    fixedTable(endFragment);
}

void FragmentReport::equipmentTable(kit::db::Dataset& equipment, kit::db::Dataset& certificates, const QString& header,
                                    const QString& row, const QString& endFragment)
{
    const OpenedPair opened(equipment, certificates);
    if (equipment.isEmpty())
        return;
    rowsTable(equipment, header, row, endFragment, [&](int n) {
        const auto v = [&](const char* p) { return equipment.fieldByName(QLatin1String(p)).value(); };
        const QVariant data = v("DataWzorcow");
        const QVariant state = v("StanPoPom");
        return PlaceholderValues{
            {QStringLiteral("LP"), QString::number(n)},
            {QStringLiteral("WYPNAZWA"), Tekst(v("Nazwa").toString())},
            {QStringLiteral("WYPNUMER"), Tekst(v("NrFabryczny").toString())},
            {QStringLiteral("WYPDATAWZ"), data.isNull() ? QStringLiteral("---") : RtfDateText(data)},
            {QStringLiteral("WYPNRSW"),
             certificates.isEmpty() ? QStringLiteral("---")
                                    : textOrDashes(certificates.fieldByName(QStringLiteral("NrSwiadectwa")).value())},
            {QStringLiteral("WYPSPRPP"), textOrDashes(v("WynikSprPrPom"))},
            {QStringLiteral("WYPSPRPO"), textOrDashes(v("WynikSprPoPom"))},
            {QStringLiteral("WYPSTANPO"),
             state.isNull() ? QStringLiteral("---") : Tekst(StateAfterMeasurements(state))},
        };
    });
}

void ReportBuilder::TabelaAparaturyDziedziny(const QString& domainCode)
{
    kit::db::Query& q = reportData_.QWypZlecenia;
    q.close();
    q.setParam(QStringLiteral("ParD"), domainCode);
    q.open();
    equipmentTable(q, reportData_.QNrSwiadectwa, QStringLiteral("WYPNAG.rtf"), QStringLiteral("WYPWIERSZ.rtf"),
                   QStringLiteral("WYPEND.rtf"));
}

void ReportBuilder::TabelaAparaturyWszystkie()
{
    equipmentTable(reportData_.QWypZleceniaFul, reportData_.QNrSwiadectwaFul, QStringLiteral("WYPNAG.rtf"),
                   QStringLiteral("WYPWIERSZ.rtf"), QStringLiteral("WYPEND.rtf"));
}

void ReportBuilder::WartosciDopuszczalne()
{
    // The tables of the families by their places; domains of one place share their table. A
    // table of rows is written when its query has any, another when a scope line of one of its
    // domains is in the report.
    const QList<const DomainReportRows*> rows = rowsByLimits();
    kit::db::Query& q = reportData_.QFizyczne;
    for (qsizetype i = 0; i < rows.size();) {
        const LimitTable& table = *rows[i]->limits;
        std::optional<kit::db::Filter> filter;
        for (; i < rows.size() && rows[i]->limits->place == table.place; ++i) {
            const kit::db::Filter domain =
                kit::db::Filter::equals(QStringLiteral("Dziedzina"), QLatin1String(rows[i]->code));
            filter = filter ? *filter || domain : domain;
        }
        if (table.rows) {
            kit::db::Query& listed = reportData_.*table.rows;
            if (!listed.isOpen())
                listed.open();
            if (!listed.isEmpty())
                table.write(*this);
            continue;
        }
        q.close();
        q.setFilter(*filter);
        q.setFiltered(true);
        q.open();
        if (!q.isEmpty())
            table.write(*this);
    }
    // The domains of the report again for whoever reads the query next (the method sections and
    // the results tables locate their domains in it).
    q.setFiltered(false);
}

void ReportBuilder::TabelaZakresuIMetod()
{
    kit::db::Query& methods = reportData_.QZakresA;
    kit::db::Query& limitRows = reportData_.QZakresFul;
    const OpenedPair opened(methods, limitRows);
    if (methods.isEmpty())
        return;
    fixedTable(QStringLiteral("ZAKRIMETODANAG.rtf"));
    const auto norm = [&limitRows] {
        return Tekst(limitRows.fieldByName(QStringLiteral("NrNormy")).asString()) + QLatin1Char(' ') +
               Tekst(limitRows.fieldByName(QStringLiteral("Tytul")).asString());
    };
    int n = 0;
    for (methods.first(); !methods.eof(); methods.next()) {
        const QString domainCode = methods.fieldByName(QStringLiteral("Dziedzina")).asString();
        QString scope = Tekst(ReportDomainName(domainCode));
        if (const DomainReportRows* r = reportRowsOf(domainCode); r && r->names && r->names->namesAgent)
            scope += QStringLiteral(": ") + Tekst(methods.fieldByName(QStringLiteral("CechaKrotko")).asString());
        limitRows.first();
        AppendFilled(Fragment(QStringLiteral("ZAKRESIMETODAW.rtf")),
                     {{QStringLiteral("LP"), QString::number(++n)},
                      {QStringLiteral("ZAKRESTAB"), scope},
                      {QStringLiteral("METODATAB"), limitRows.eof() ? QStringLiteral(" ") : norm()}},
                     output_);
        if (limitRows.recordCount() > 1) {
            for (limitRows.next(); !limitRows.eof(); limitRows.next())
                AppendFilled(Fragment(QStringLiteral("ZAKRESIMETODAS.rtf")), {{QStringLiteral("METODATAB"), norm()}},
                             output_);
        } else {
            fixedTable(QStringLiteral("ZAKRESIMETODAZERO.rtf"));
        }
    }
    fixedTable(QStringLiteral("ZAKRESIMETODAZERO.rtf"));
    fixedTable(QStringLiteral("ZAKRESIMETODAEND.rtf"));
}

}  // namespace report
