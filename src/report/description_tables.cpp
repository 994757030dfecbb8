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

bool brak(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

QString tekstLubKreski(const QVariant& v) { return brak(v) ? QStringLiteral("---") : FragmentReport::Tekst(v.toString()); }

// A master query and its detail, open while a generator reads them and closed however it ends.
class OpenedPair {
public:
    OpenedPair(kit::db::Dataset& glowny, kit::db::Dataset& szczegol) : glowny_(glowny), szczegol_(szczegol)
    {
        if (!glowny_.isOpen())
            glowny_.open();
        if (!szczegol_.isOpen())
            szczegol_.open();
    }
    ~OpenedPair()
    {
        szczegol_.close();
        glowny_.close();
    }
    OpenedPair(const OpenedPair&) = delete;
    OpenedPair& operator=(const OpenedPair&) = delete;

private:
    kit::db::Dataset& glowny_;
    kit::db::Dataset& szczegol_;
};

}  // namespace

void FragmentReport::tabelaStala(const QString& fragment) { wyjscie_ << Fragment(fragment); }

void FragmentReport::tabelaWierszy(kit::db::Dataset& d, const QString& naglowek, const QString& wiersz,
                                  const QString& koniec, const std::function<QHash<QString, QString>(int)>& wartosci)
{
    if (!d.isOpen())
        d.open();
    tabelaStala(naglowek);
    int n = 0;
    for (d.first(); !d.eof(); d.next())
        AppendFilled(Fragment(wiersz), wartosci(++n), wyjscie_);
    tabelaStala(koniec);
}

void FragmentReport::tabelaAparatury(kit::db::Dataset& wyposazenie, kit::db::Dataset& swiadectwa,
                                     const QString& naglowek, const QString& wiersz, const QString& koniec)
{
    const OpenedPair otwarte(wyposazenie, swiadectwa);
    if (wyposazenie.isEmpty())
        return;
    tabelaWierszy(wyposazenie, naglowek, wiersz, koniec, [&](int n) {
                      const auto v = [&](const char* p) { return wyposazenie.fieldByName(QLatin1String(p)).value(); };
                      const QVariant data = v("DataWzorcow");
                      const QVariant stan = v("StanPoPom");
                      return PlaceholderValues{
                          {QStringLiteral("LP"), QString::number(n)},
                          {QStringLiteral("WYPNAZWA"), Tekst(v("Nazwa").toString())},
                          {QStringLiteral("WYPNUMER"), Tekst(v("NrFabryczny").toString())},
                          {QStringLiteral("WYPDATAWZ"), data.isNull() ? QStringLiteral("---") : RtfDateText(data)},
                          {QStringLiteral("WYPNRSW"),
                           swiadectwa.isEmpty()
                               ? QStringLiteral("---")
                               : tekstLubKreski(swiadectwa.fieldByName(QStringLiteral("NrSwiadectwa")).value())},
                          {QStringLiteral("WYPSPRPP"), tekstLubKreski(v("WynikSprPrPom"))},
                          {QStringLiteral("WYPSPRPO"), tekstLubKreski(v("WynikSprPoPom"))},
                          {QStringLiteral("WYPSTANPO"), stan.isNull() ? QStringLiteral("---") : Tekst(StateAfterMeasurements(stan))},
                      };
                  });
}

void ReportBuilder::TabelaAparaturyDziedziny(const QString& kod)
{
    kit::db::Query& q = dane_.QWypZlecenia;
    q.close();
    q.setParam(QStringLiteral("ParD"), kod);
    q.open();
    tabelaAparatury(q, dane_.QNrSwiadectwa, QStringLiteral("WYPNAG.rtf"), QStringLiteral("WYPWIERSZ.rtf"),
                    QStringLiteral("WYPEND.rtf"));
}

void ReportBuilder::TabelaAparaturyWszystkie()
{
    tabelaAparatury(dane_.QWypZleceniaFul, dane_.QNrSwiadectwaFul, QStringLiteral("WYPNAG.rtf"),
                    QStringLiteral("WYPWIERSZ.rtf"), QStringLiteral("WYPEND.rtf"));
}

void ReportBuilder::WartosciDopuszczalne()
{
    // The tables of the families by their places; domains of one place share their table. A
    // table of rows is written when its query has any, another when a scope line of one of its
    // domains is in the report.
    const QList<const DomainReportRows*> rows = rowsByLimits();
    kit::db::Query& q = dane_.QFizyczne;
    for (qsizetype i = 0; i < rows.size();) {
        const LimitTable& table = *rows[i]->limits;
        std::optional<kit::db::Filter> filtr;
        for (; i < rows.size() && rows[i]->limits->place == table.place; ++i) {
            const kit::db::Filter domain =
                kit::db::Filter::equals(QStringLiteral("Dziedzina"), QLatin1String(rows[i]->code));
            filtr = filtr ? *filtr || domain : domain;
        }
        if (table.rows) {
            kit::db::Query& listed = dane_.*table.rows;
            if (!listed.isOpen())
                listed.open();
            if (!listed.isEmpty())
                table.write(*this);
            continue;
        }
        q.close();
        q.setFilter(*filtr);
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
    kit::db::Query& metody = dane_.QZakresA;
    kit::db::Query& normy = dane_.QZakresFul;
    const OpenedPair otwarte(metody, normy);
    if (metody.isEmpty())
        return;
    tabelaStala(QStringLiteral("ZAKRIMETODANAG.rtf"));
    const auto norma = [&normy] {
        return Tekst(normy.fieldByName(QStringLiteral("NrNormy")).asString()) + QLatin1Char(' ') +
               Tekst(normy.fieldByName(QStringLiteral("Tytul")).asString());
    };
    int n = 0;
    for (metody.first(); !metody.eof(); metody.next()) {
        const QString kod = metody.fieldByName(QStringLiteral("Dziedzina")).asString();
        QString zakres = Tekst(ReportDomainName(kod));
        if (const DomainReportRows* r = reportRowsOf(kod); r && r->names && r->names->namesAgent)
            zakres += QStringLiteral(": ") + Tekst(metody.fieldByName(QStringLiteral("CechaKrotko")).asString());
        normy.first();
        AppendFilled(Fragment(QStringLiteral("ZAKRESIMETODAW.rtf")),
                         {{QStringLiteral("LP"), QString::number(++n)},
                          {QStringLiteral("ZAKRESTAB"), zakres},
                          {QStringLiteral("METODATAB"), normy.eof() ? QStringLiteral(" ") : norma()}},
                         wyjscie_);
        if (normy.recordCount() > 1) {
            for (normy.next(); !normy.eof(); normy.next())
                AppendFilled(Fragment(QStringLiteral("ZAKRESIMETODAS.rtf")), {{QStringLiteral("METODATAB"), norma()}},
                                 wyjscie_);
        } else {
            tabelaStala(QStringLiteral("ZAKRESIMETODAZERO.rtf"));
        }
    }
    tabelaStala(QStringLiteral("ZAKRESIMETODAZERO.rtf"));
    tabelaStala(QStringLiteral("ZAKRESIMETODAEND.rtf"));
}

}  // namespace report
