#include "lab/method_card.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "kit/db/dataset.h"
#include "kit/text/numbers.h"
#include "lab/method_layout.h"
#include "lab/methods_window.h"
#include "lab/uncertainty_budget_calc.h"

#include <QHash>

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kSzerokosc = 180;  // A4 less the card's margins
constexpr double kEtykieta = 46;    // the captions' column
constexpr double kTresc = kSzerokosc - kEtykieta;

QFont czcionka(int punkty, bool gruba = false)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPointSize(punkty);
    f.setBold(gruba);
    return f;
}

QString liczba(const QVariant& v)
{
    return v.isNull() ? QString() : kit::text::formatGeneral(v.toDouble());
}

// One line of a section: its caption (bold, beside the first line only) and its content.
struct CardLine {
    QString tekst;
    bool skrypt = false;  // "mg/m^3": the unit's 3 raised
};

class LayoutData {
public:
    explicit LayoutData(Band& poczatek) : ostatni_(&poczatek) {}

    Band& wiersz(double wysokosc)
    {
        ostatni_ = &ostatni_->addChild(mm(wysokosc));
        return *ostatni_;
    }
    void odstep() { wiersz(2); }
    void sekcja(const QString& podpis, const QList<CardLine>& linie, const QString& nazwa)
    {
        for (int i = 0; i < linie.size(); ++i) {
            const int wierszePodpisu = i == 0 ? int(podpis.count(QLatin1Char('\n'))) + 1 : 1;
            Band& b = wiersz(5.0 * wierszePodpisu);
            if (i == 0 && !podpis.isEmpty())
                b.addLabel(mmRect(0, 0.5, kEtykieta - 1, 5.0 * wierszePodpisu - 0.5), podpis)
                    .setFont(czcionka(9, true))
                    .setWordWrap()
                    .setName(nazwa + QStringLiteral("Podpis"));
            auto& tresc = linie[i].skrypt ? b.addScripted(mmRect(kEtykieta, 0.5, kTresc, 4.5), linie[i].tekst)
                                          : b.addLabel(mmRect(kEtykieta, 0.5, kTresc, 4.5), linie[i].tekst);
            tresc.setName(nazwa).setStretch();
        }
        if (!linie.isEmpty())
            odstep();
    }
    // Columns of a table row at the given offsets within the content column.
    void kolumny(const QStringList& teksty, const QList<double>& od, bool gruba, const QString& nazwa,
                 const QString& podpis = {})
    {
        const int wysokosc = teksty.join(QString()).contains(QLatin1Char('\n')) ? 9 : 5;
        Band& b = wiersz(wysokosc);
        if (!podpis.isEmpty())
            b.addLabel(mmRect(0, 0.5, kEtykieta - 1, 4.5), podpis).setFont(czcionka(9, true));
        for (int i = 0; i < teksty.size(); ++i) {
            const double x = kEtykieta + od[i];
            const double w = (i + 1 < od.size() ? od[i + 1] : kTresc) - od[i];
            auto& l = b.addLabel(mmRect(x, 0.5, w - 1, wysokosc - 0.5), teksty[i]).setName(nazwa).setWordWrap();
            if (gruba)
                l.setFont(czcionka(9, true));
        }
    }

private:
    Band* ostatni_;
};

// The rows of a query on the method, each as its texts.
QList<QStringList> wiersze(const QString& sql, int metoda, const QStringList& pola)
{
    kit::db::Query q(DataModule4->Database1, sql);
    q.setParam(QStringLiteral("NrMetody"), metoda);
    q.open();
    QList<QStringList> out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList w;
        for (const QString& p : pola)
            w << q.fieldByName(p).asString();
        out << w;
    }
    return out;
}

}  // namespace

QString CardMethodName(const QString& kod)
{
    return DomainWordingOf(kod).methodCard;
}

MethodCard::MethodCard(QObject* owner) : PrintFrame(owner)
{
    uloz(Form5 && Form5->TMetody.isOpen() ? Form5->TMetody.fieldByName(QStringLiteral("NumerRec")).asInteger() : 0);
}

MethodCard::MethodCard(QObject* owner, int numerMetody) : PrintFrame(owner)
{
    uloz(numerMetody);
}

MethodCard::~MethodCard()
{
    if (Raport30 == this)
        Raport30 = nullptr;
}

void MethodCard::uloz(int numerMetody)
{
    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Portrait, QMarginsF(20, 15, 10, 15));
    QuickRep1.reportTitle = QStringLiteral("Karta metody badawczej");
    QuickRep1.font = czcionka(9);
    Band& stopka = QuickRep1.band(BandType::PageFooter, mm(6));
    stopka.addSystem(mmRect(kSzerokosc - 40, 1, 40, 4), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setAlignment(Qt::AlignRight)
        .setName(QStringLiteral("Strona"));

    kit::db::Table metoda(DataModule4->Database1, QStringLiteral("METODYBADLAB"));
    metoda.setFilter(kit::db::Filter::equals(QStringLiteral("NumerRec"), numerMetody));
    metoda.setFiltered(true);
    metoda.open();
    auto pole = [&](const char* nazwa) -> kit::db::Field& { return metoda.fieldByName(QString::fromLatin1(nazwa)); };
    const QString kod = pole("Dziedzina").asString();
    const QVariant tryb = pole("NiepWlasnaLab").value();
    const bool wlasnaNiepewnosc = tryb.toBool();
    // The captions the catalogue's view shows for this method.
    const MethodLayout widok = MethodLayoutOf(kod, tryb, MethodView::Lista);

    Band& tytul = QuickRep1.band(BandType::Title, mm(12));
    tytul.addLabel(mmRect(0, 2, kSzerokosc, 8), QStringLiteral("KARTA METODY BADAWCZEJ"))
        .setFont(czcionka(14, true))
        .setAlignment(Qt::AlignHCenter)
        .setName(QStringLiteral("Tytul"));
    LayoutData u(tytul);
    u.sekcja(QStringLiteral("Nazwa metody"), {{CardMethodName(kod)}}, QStringLiteral("NazwaMetody"));
    if (!pole("CechaKrotko").isNull())
        u.sekcja(QStringLiteral("Oznaczany związek"), {{pole("Cecha").asString()}}, QStringLiteral("Cecha"));
    if (!pole("Opis").isNull())
        u.sekcja(QStringLiteral("Opis metody"), {{pole("Opis").asString()}}, QStringLiteral("Opis"));
    if (!pole("MetodaPobProbekPow").isNull())
        u.sekcja(QStringLiteral("Metoda pobierania próbek\npowietrza"), {{pole("MetodaPobProbekPow").asString()}},
                 QStringLiteral("MetodaPobProbekPow"));
    if (!pole("Wlasna").asBoolean())
        u.sekcja(QStringLiteral("Podwykonawca"),
                 {{QStringLiteral("Nr certyfikatu: ") + pole("NrCertyfikatuPodwykonawcy").asString()},
                  {pole("Podwykonawca").asString()}},
                 QStringLiteral("Podwykonawca"));

    const QList<QStringList> normy = wiersze(
        QStringLiteral("SELECT N.NrNormy AS NumerNormy, N.Tytul AS TytulNormy FROM NORMYMETODY NM LEFT OUTER JOIN NORMY N ON N.NumerRec = "
                       "NM.NrNormy WHERE NM.NrMetody = :NrMetody ORDER BY NM.NumerRec"),
        numerMetody, {QStringLiteral("NumerNormy"), QStringLiteral("TytulNormy")});
    QList<CardLine> linie;
    for (const QStringList& n : normy)
        linie << CardLine{n[0]} << CardLine{n[1]};
    u.sekcja(QStringLiteral("Norma lub udokumentowana\nprocedura"), linie, QStringLiteral("Normy"));

    const QList<QStringList> podstawy = wiersze(
        QStringLiteral("SELECT P.Numer, P.Tytul FROM PODSTNDSMETODY PM LEFT OUTER JOIN O_PODSTAWANDS P ON P.NumerRec = "
                       "PM.NrPodstawy WHERE PM.NrMetody = :NrMetody ORDER BY PM.NumerRec"),
        numerMetody, {QStringLiteral("Numer"), QStringLiteral("Tytul")});
    linie.clear();
    for (const QStringList& p : podstawy)
        linie << CardLine{p[0]} << CardLine{p[1]};
    // The limit values close the legal bases; without a basis neither prints.
    if (!podstawy.isEmpty()) {
        if (!pole("NDS").isNull()) {
            QString nds = QStringLiteral("NDS ") + liczba(pole("NDS").value()) + QStringLiteral(" mg/m^3");
            if (!pole("PrzelicznikPPMnaMG").isNull())
                nds += QStringLiteral("    Przelicznik z ppm na mg/m^3 ") + liczba(pole("PrzelicznikPPMnaMG").value());
            linie << CardLine{nds, true};
        }
        if (!pole("NDSCH").isNull())
            linie << CardLine{QStringLiteral("NDSCh ") + liczba(pole("NDSCH").value()) + QStringLiteral(" mg/m^3"), true};
        if (!pole("NDSP").isNull())
            linie << CardLine{QStringLiteral("NDSP ") + liczba(pole("NDSP").value()) + QStringLiteral(" mg/m^3"), true};
    }
    u.sekcja(QStringLiteral("Podstawa normatywu\noceny"), linie, QStringLiteral("Podstawy"));

    const QList<QStringList> wyposazenie = wiersze(
        QStringLiteral("SELECT W.Nazwa, W.NrEwidencyjny, W.Etykieta FROM WYPDLAMETODY WM LEFT OUTER JOIN WYPOSAZENIE W "
                       "ON W.NumerRec = WM.NrWyposazenia WHERE WM.NrMetody = :NrMetody ORDER BY WM.NumerRec"),
        numerMetody, {QStringLiteral("Nazwa"), QStringLiteral("NrEwidencyjny"), QStringLiteral("Etykieta")});
    linie.clear();
    for (const QStringList& w : wyposazenie)
        linie << CardLine{QStringLiteral("Numer ewidencyjny: ") + w[1] + QStringLiteral("    Etykieta: ") + w[2]}
              << CardLine{w[0]};
    u.sekcja(QStringLiteral("Wyposażenie badawcze"), linie, QStringLiteral("Wyposazenie"));

    const QList<QStringList> zakres = wiersze(
        QStringLiteral("SELECT CechaBadana, ZakresOd, ZakresDo FROM ZAKRMETODY WHERE NrMetody = :NrMetody ORDER BY "
                       "NumerRec"),
        numerMetody, {QStringLiteral("CechaBadana"), QStringLiteral("ZakresOd"), QStringLiteral("ZakresDo")});
    if (!zakres.isEmpty()) {
        const QList<double> od{0, 70, 102};
        u.kolumny({QStringLiteral("Badany parametr"), QStringLiteral("Zakres od"), QStringLiteral("do")}, od, true,
                  QStringLiteral("ZakresTytuly"), QStringLiteral("Zakres metody"));
        for (const QStringList& z : zakres)
            u.kolumny(z, od, false, QStringLiteral("Zakres"));
        u.odstep();
    }

    const QList<QStringList> personel = wiersze(
        QStringLiteral("SELECT P.ImieNazwisko, P.Stanowisko FROM PERSONELMETODY PM LEFT OUTER JOIN PERSONEL P ON "
                       "P.NumerRec = PM.NrPersonelu WHERE PM.NrMetody = :NrMetody ORDER BY PM.NumerRec"),
        numerMetody, {QStringLiteral("ImieNazwisko"), QStringLiteral("Stanowisko")});
    linie.clear();
    for (const QStringList& p : personel)
        linie << CardLine{p[0] + QStringLiteral("    ") + p[1]};
    if (linie.isEmpty())
        linie << CardLine{};  // the caption prints without staff too
    u.sekcja(QStringLiteral("Personel"), linie, QStringLiteral("Personel"));

    // Uncertainty: the laboratory's own model, or the component groups as the view shows them.
    linie.clear();
    auto wartosc = [&](const QString& nazwa, const QString& jednostka) {
        return liczba(metoda.fieldByName(nazwa).value()) + QStringLiteral(" ") + jednostka;
    };
    if (wlasnaNiepewnosc) {
        for (const auto& [p, j] : {std::pair{widok.Wlasna.Pole1, widok.Wlasna.Unit1},
                                   std::pair{widok.Wlasna.Pole2, widok.Wlasna.Unit2}})
            linie << CardLine{QStringLiteral("Składowa standardowa niepewności metody: ") + wartosc(p, j)};
    } else {
        const DomainEntry* domain = FindDomain(kod);
        UncertaintyGroup ireq;
        if (domain && domain->Ireq) {
            ireq.Visible = true;
            ireq.Tytul = QStringLiteral("Niepewność wskaźnika IREQmin");
            ireq.Wiersz1 = ireq.Wiersz2 = QStringLiteral("Składowa standardowa niepewności");
            ireq.Pole1 = QStringLiteral("NiepewnoscRozszeLAMAX");
            ireq.Pole2 = QStringLiteral("NiepewnoscRozszeLCPIK");
            ireq.Unit1 = QStringLiteral("w %");
            ireq.Unit2 = QStringLiteral("w clo");
        }
        UncertaintyGroup wlokna = widok.FibresGroup;
        wlokna.Visible = domain && domain->ThirdPair == DomainEntry::Third::Fibres;
        for (const UncertaintyGroup* g : std::initializer_list<const UncertaintyGroup*>{&widok.B, &widok.A, &wlokna, &ireq}) {
            if (!g->Visible)
                continue;
            linie << CardLine{g->Tytul};
            linie << CardLine{g->Wiersz1 + QStringLiteral(": ") + wartosc(g->Pole1, g->Unit1)};
            linie << CardLine{g->Wiersz2 + QStringLiteral(": ") + wartosc(g->Pole2, g->Unit2)};
        }
    }
    u.sekcja(QStringLiteral("Niepewność metody"), linie, QStringLiteral("Niepewnosc"));

    if (!wlasnaNiepewnosc) {
        const std::tuple<const char*, const UncertaintyGroup*> budzety[] = {
            {"NIEPEWNOSCI_B", &widok.B}, {"NIEPEWNOSCI_A", &widok.A}, {"NIEPEWNOSCI_C", &widok.FibresGroup}};
        for (const auto& [tabela, grupa] : budzety) {
            kit::db::Table budzet(DataModule4->Database1, QString::fromLatin1(tabela));
            budzet.setIndexName(QStringLiteral("NumerMetody"));
            budzet.setFilter(kit::db::Filter::equals(QStringLiteral("NrMetody"), numerMetody));
            budzet.setFiltered(true);
            budzet.open();
            if (budzet.isEmpty())
                continue;
            u.wiersz(6).addLabel(mmRect(0, 1, kSzerokosc, 5), QStringLiteral("SKŁADOWE NIEPEWNOŚCI METODY "))
                .setFont(czcionka(10, true))
                .setName(QStringLiteral("BudzetNaglowek"));
            if (grupa->Visible)
                u.wiersz(5).addLabel(mmRect(0, 0.5, kSzerokosc, 4.5), grupa->Tytul)
                    .setFont(czcionka(9, true))
                    .setName(QStringLiteral("BudzetGrupa"));
            const QList<double> od{-kEtykieta, 30, 62, 102};
            u.kolumny({QStringLiteral("Źródło niepewności"), QStringLiteral("Niepewność\nrozszerzona"),
                       QStringLiteral("Rozklad"), QStringLiteral("Niepewność\nstandardowa")},
                      od, true, QStringLiteral("BudzetTytuly"));
            for (budzet.first(); !budzet.eof(); budzet.next()) {
                const bool procent = budzet.fieldByName(QStringLiteral("WProcentach")).asBoolean();
                const QString jednostka = procent ? QStringLiteral("%") : grupa->Unit2;
                const kit::db::Field& k = budzet.fieldByName(QStringLiteral("Rozklad"));
                u.kolumny({budzet.fieldByName(QStringLiteral("ZrodloNiepewnosci")).asString(),
                           liczba(budzet.fieldByName(QStringLiteral("NiepewnoscRoz")).value()) + QStringLiteral(" ") +
                               jednostka,
                           lab::shownDistribution(k.isNull() ? std::nullopt : std::optional<double>(k.asFloat())).text,
                           budzet.fieldByName(QStringLiteral("NiepewnoscStandartowa")).displayText() +
                               QStringLiteral(" ") + jednostka},
                          od, false, QStringLiteral("BudzetWiersz"));
            }
            u.odstep();
        }
    }
}
