// The tables the description of the test report generates from the order's data: the equipment
// of one domain or of the whole order, the limit values the results are compared with, and the
// scope of testing with the norms of each method.
#include "report/report_builder.h"

#include "core/rtf_export.h"
#include "report/fragment_fill.h"
#include "report/report_data.h"

namespace report {

namespace {

bool brak(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// The number rule of these tables: shortest general form, "---" without a value.
QString liczba(const QVariant& v) { return v.isNull() ? QStringLiteral("---") : GeneralText(v); }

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

void ReportBuilder::TabelaNdsChemia()
{
    kit::db::Query& q = dane_.QDopChemia;
    tabelaWierszy(q, QStringLiteral("NDSCHEMIANAG.rtf"), QStringLiteral("NDSCHEMIAWI.rtf"),
                  QStringLiteral("NDSCHEMIAEND.rtf"), [&q](int) {
                      const auto v = [&q](const char* p) { return q.fieldByName(QLatin1String(p)).value(); };
                      return PlaceholderValues{{QStringLiteral("CZYNNIK"), Tekst(v("Cecha").toString())},
                                                {QStringLiteral("NDS"), liczba(v("NDS"))},
                                                {QStringLiteral("NDSCH"), liczba(v("NDSCH"))},
                                                {QStringLiteral("NDSP"), liczba(v("NDSP"))}};
                  });
}

namespace {

PlaceholderValues wierszPylu(kit::db::Query& q)
{
    return {{QStringLiteral("CZYNNIK"), ReportBuilder::Tekst(q.fieldByName(QStringLiteral("PylRodzaj")).asString())},
            {QStringLiteral("NDSC"), liczba(q.fieldByName(QStringLiteral("NDSC")).value())},
            {QStringLiteral("NDSR"), liczba(q.fieldByName(QStringLiteral("NDSR")).value())}};
}

}  // namespace

void ReportBuilder::TabelaNdsPyl()
{
    tabelaWierszy(dane_.QDopPyl, QStringLiteral("NDSPYLNAG.rtf"), QStringLiteral("NDSPYLWI.rtf"),
                  QStringLiteral("NDSPYLEND.rtf"), [this](int) { return wierszPylu(dane_.QDopPyl); });
}

void ReportBuilder::TabelaNdsWlokna()
{
    tabelaWierszy(dane_.QDopWlo, QStringLiteral("NDSWLONAG.rtf"), QStringLiteral("NDSWLOWI.rtf"),
                  QStringLiteral("NDSWLOEND.rtf"), [this](int) { return wierszPylu(dane_.QDopWlo); });
}

void ReportBuilder::TabelaNdsOswietlenie()
{
    kit::db::Query& q = dane_.QDopOswietlenie;
    tabelaWierszy(q, QStringLiteral("NDSOSWIETLENIENAG.rtf"), QStringLiteral("NDSOSWIETLENIEPKT.rtf"),
                  QStringLiteral("NDSOSWIETLENIEEND.rtf"), [&q](int n) {
                      const auto v = [&q](const char* p) { return q.fieldByName(QLatin1String(p)).value(); };
                      return PlaceholderValues{{QStringLiteral("LPNDNOSW"), QString::number(n)},
                                                {QStringLiteral("NORMAOSW"), Tekst(v("NormaTyt").toString())},
                                                {QStringLiteral("PUNKTNORMY"), Tekst(v("Okreslenie").toString())},
                                                {QStringLiteral("ESREKSPLOATACYJNE"), liczba(v("NormaE"))},
                                                {QStringLiteral("REKSPLOATACYJNA"), liczba(v("NormaU"))}};
                  });
}

void ReportBuilder::TabelaNdsHalas() { tabelaStala(QStringLiteral("NDSHALSA.rtf")); }
void ReportBuilder::TabelaNdsDrganiaOg() { tabelaStala(QStringLiteral("NDSDRGANIAOG.rtf")); }
void ReportBuilder::TabelaNdsDrganiaMi() { tabelaStala(QStringLiteral("NDSDRGANIAMI.rtf")); }
void ReportBuilder::TabelaNdsWydatek() { tabelaStala(QStringLiteral("NDSWYDATEK.rtf")); }
void ReportBuilder::TabelaNdsOswAwaryjne() { tabelaStala(QStringLiteral("NDSOSWAW.rtf")); }
void ReportBuilder::TabelaNdsMikroklimat() { tabelaStala(QStringLiteral("NDSMIKUM.rtf")); }

void ReportBuilder::WartosciDopuszczalne()
{
    const std::pair<kit::db::Query*, void (ReportBuilder::*)()> zWierszami[] = {
        {&dane_.QDopChemia, &ReportBuilder::TabelaNdsChemia},
        {&dane_.QDopPyl, &ReportBuilder::TabelaNdsPyl},
        {&dane_.QDopWlo, &ReportBuilder::TabelaNdsWlokna}};
    for (const auto& [q, tabela] : zWierszami) {
        if (!q->isOpen())
            q->open();
        if (!q->isEmpty())
            (this->*tabela)();
    }
    using kit::db::Filter;
    const auto dziedzina = [](const char* kod) { return Filter::equals(QStringLiteral("Dziedzina"), QLatin1String(kod)); };
    const std::pair<Filter, void (ReportBuilder::*)()> fizyczne[] = {
        {dziedzina("HS") || dziedzina("HW"), &ReportBuilder::TabelaNdsHalas},
        {dziedzina("DO"), &ReportBuilder::TabelaNdsDrganiaOg},
        {dziedzina("DM"), &ReportBuilder::TabelaNdsDrganiaMi},
        {dziedzina("WL") || dziedzina("WW"), &ReportBuilder::TabelaNdsWydatek},
        {dziedzina("MU"), &ReportBuilder::TabelaNdsMikroklimat},
        {dziedzina("OS"), &ReportBuilder::TabelaNdsOswietlenie},
        {dziedzina("OE"), &ReportBuilder::TabelaNdsOswAwaryjne}};
    kit::db::Query& q = dane_.QFizyczne;
    for (const auto& [filtr, tabela] : fizyczne) {
        q.close();
        q.setFilter(filtr);
        q.setFiltered(true);
        q.open();
        if (!q.isEmpty())
            (this->*tabela)();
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
        if (kod == QLatin1String("CD") || kod == QLatin1String("CS") || kod == QLatin1String("GT"))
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
