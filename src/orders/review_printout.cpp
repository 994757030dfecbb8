#include "orders/review_printout.h"

#include "core/data_module.h"
#include "core/domain_list.h"

#include <QHash>

using kit::print::Band;
using kit::print::BandType;
using kit::print::FieldFormat;
using kit::print::Item;
using kit::print::mm;
using kit::print::mmRect;

QString ReviewPrintoutDomain(const QString& kod)
{
    return DomainWordingOf(kod).reviewPrintout;
}

namespace {

constexpr double kSzerokosc = 190;  // A4 less the margins
constexpr double kEtykieta = 55;    // the label column of the boxed rows
constexpr double kTrzecia = 140;    // where the third box of a row starts

QFont czcionka(int rozmiar, bool pogrubiona = false, bool kursywa = false)
{
    QFont f(QStringLiteral("Arial"), rozmiar);
    f.setBold(pogrubiona);
    f.setItalic(kursywa);
    return f;
}

void ramka(Band& b, double x, double szerokosc)
{
    b.addFrame(QRect(mm(x), 0, mm(szerokosc), b.height)).setFitBandHeight();
}

// A boxed row: the label (with its explanation under it) in the left box.
Band& wiersz(Band& poprzedni, double wysokosc, const QString& etykieta, const QString& objasnienie = {})
{
    Band& b = poprzedni.addChild(mm(wysokosc));
    ramka(b, 0, kEtykieta);
    b.addLabel(mmRect(1, 1, kEtykieta - 2, 5), etykieta).setFont(czcionka(9, true));
    if (!objasnienie.isEmpty())
        b.addLabel(mmRect(1, 6, kEtykieta - 2, 4), objasnienie).setFont(czcionka(7, false, true));
    return b;
}

Item& pole(Band& b, QRect r, const QString& nazwa, kit::print::RecordSource& zrodlo)
{
    return b.addField(r, nazwa, &zrodlo).setName(nazwa).setWordWrap();
}

// A row whose value box is split: the order's value, then the third box with its own label.
Band& wierszTrzyPola(Band& poprzedni, const QString& etykieta, const QString& objasnienie, const QString& poleLewe,
                     const QString& etykietaTrzecia, const QString& poleTrzecie, kit::print::RecordSource& zlecenie)
{
    Band& b = wiersz(poprzedni, 11, etykieta, objasnienie);
    ramka(b, kEtykieta, kTrzecia - kEtykieta);
    ramka(b, kTrzecia, kSzerokosc - kTrzecia);
    pole(b, mmRect(kEtykieta + 2, 1, kTrzecia - kEtykieta - 4, 9), poleLewe, zlecenie);
    b.addLabel(mmRect(kTrzecia + 1, 1, 22, 5), etykietaTrzecia).setFont(czcionka(9, true));
    pole(b, mmRect(kTrzecia + 1, 5, kSzerokosc - kTrzecia - 2, 5), poleTrzecie, zlecenie);
    return b;
}

}  // namespace

ReviewPrintout::ReviewPrintout(QObject* owner)
    : PrintFrame(owner),
      Table1(DataModule4->Database1, QStringLiteral("ZLECENIE")),
      Query1(DataModule4->Database1),
      Table2(DataModule4->Database1, QStringLiteral("NORMY")),
      LaboratoryTable(DataModule4->Database1, QStringLiteral("LABORATORIUM")),
      DSTable1(&Table1),
      DSQuery1(&Query1),
      zlecenie_(Table1),
      zakres_(Query1),
      norma_(Table2),
      klient_(DataModule4->TKlient),
      laboratorium_(LaboratoryTable)
{
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DataModule4->DSZlecenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    // Two methods of one domain and short name share a row, with the lowest norm of their links.
    Query1.setSql(QStringLiteral(
        "SELECT M.Dziedzina, M.CechaKrotko, MIN(N.NumerRec) AS Norma FROM ZAKRESZLECENIA Z "
        "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
        "LEFT OUTER JOIN NORMYMETODY NM ON NM.NrMetody = M.NumerRec "
        "LEFT OUTER JOIN NORMY N ON N.NumerRec = NM.NrNormy "
        "WHERE Z.NrZlecenia = :NumerRec GROUP BY M.Dziedzina, M.CechaKrotko ORDER BY M.Dziedzina, M.CechaKrotko"));
    Query1.setMasterSource(&DSTable1);
    Table2.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table2.setMasterSource(&DSQuery1);
    Table2.setMasterFields(QStringLiteral("Norma"));
    Table1.open();
    Query1.open();
    Table2.open();
    LaboratoryTable.open();

    QuickRep1.page = kit::print::PageSetup::a4();
    QuickRep1.reportTitle = QStringLiteral("Przegląd zapytań, ofert i umów");
    QuickRep1.font = czcionka(9);

    Band& tytul = QuickRep1.band(BandType::Title, mm(8));
    pole(tytul, mmRect(0, 1, kSzerokosc, 6), QStringLiteral("NazwaLaboratorium"), laboratorium_)
        .setFont(czcionka(10, false, true));
    Band* b = &tytul.addChild(mm(5));
    b = &b->addChild(mm(9));
    b->addLabel(mmRect(0, 1, kSzerokosc, 7), QStringLiteral("PRZEGLĄD ZAPYTAŃ, OFERT i UMÓW"))
        .setFont(czcionka(14, true))
        .setAlignment(Qt::AlignHCenter);
    b = &b->addChild(mm(5));

    b = &wiersz(*b, 12, QStringLiteral("Klient:"), QStringLiteral("(nazwa, adres)"));
    ramka(*b, kEtykieta, kSzerokosc - kEtykieta);
    pole(*b, mmRect(kEtykieta + 2, 1, kSzerokosc - kEtykieta - 4, 5), QStringLiteral("NazwaSkrocona"), klient_);
    pole(*b, mmRect(kEtykieta + 2, 6, kSzerokosc - kEtykieta - 4, 5), QStringLiteral("Adres"), klient_);

    b = &wierszTrzyPola(*b, QStringLiteral("Sposób zapytania:"), QStringLiteral("(telefon, e-mail, korespondencja list.)"),
                        QStringLiteral("SposobZgloszenia"), QStringLiteral("Data:"), QStringLiteral("DataPrzyjecia"),
                        zlecenie_);
    b->item(QStringLiteral("DataPrzyjecia")).setFormat(FieldFormat::date());
    b = &wierszTrzyPola(*b, QStringLiteral("Przedstawiciel klienta:"), {}, QStringLiteral("ZglaszajacyNazwisko"),
                        QStringLiteral("tel.:"), QStringLiteral("ZglaszajocyTelefon"), zlecenie_);
    b = &wierszTrzyPola(*b, QStringLiteral("Przyjęto do realizacji:"), QStringLiteral("(termin realizacji)"),
                        QStringLiteral("TerminRealizacji"), QStringLiteral("Nr zlecenia:"),
                        QStringLiteral("NumerEwidencyjnyZlecania"), zlecenie_);
    b->item(QStringLiteral("TerminRealizacji")).setFormat(FieldFormat::date());
    b->item(QStringLiteral("NumerEwidencyjnyZlecania")).setFont(czcionka(9, true)).setAlignment(Qt::AlignRight);

    b = &wiersz(*b, 11, QStringLiteral("Uwagi do realizacji:"));
    ramka(*b, kEtykieta, kSzerokosc - kEtykieta);
    pole(*b, mmRect(kEtykieta + 2, 1, kSzerokosc - kEtykieta - 4, 9), QStringLiteral("Uwagi"), zlecenie_);

    b = &b->addChild(mm(5));
    b = &b->addChild(mm(8));
    b->addLabel(mmRect(0, 1, kSzerokosc, 6), QStringLiteral("ZAKRES BADAŃ"))
        .setFont(czcionka(11, true, true))
        .setAlignment(Qt::AlignHCenter);
    b = &b->addChild(mm(7));
    ramka(*b, 0, kTrzecia);
    ramka(*b, kTrzecia, kSzerokosc - kTrzecia);
    b->addLabel(mmRect(1, 1, kTrzecia - 2, 5), QStringLiteral("Metody badań")).setFont(czcionka(9, true))
        .setAlignment(Qt::AlignHCenter);
    b->addLabel(mmRect(kTrzecia + 1, 1, kSzerokosc - kTrzecia - 2, 5), QStringLiteral("Norma lub procedura "))
        .setFont(czcionka(9, true))
        .setAlignment(Qt::AlignHCenter);

    auto& szczegoly = QuickRep1.detail(&zakres_, mm(12));
    ramka(szczegoly, 0, kTrzecia);
    ramka(szczegoly, kTrzecia, kSzerokosc - kTrzecia);
    szczegoly.addField(mmRect(1, 1, kTrzecia - 2, 5), QStringLiteral("Dziedzina"))
        .setName(QStringLiteral("Dziedzina"))
        .setFormat(FieldFormat::custom([](const QVariant& kod) { return ReviewPrintoutDomain(kod.toString()); }))
        .setStretch();
    szczegoly.addField(mmRect(1, 6, kTrzecia - 2, 5), QStringLiteral("CechaKrotko"))
        .setName(QStringLiteral("CechaKrotko"))
        .setFont(czcionka(9, true));
    pole(szczegoly, mmRect(kTrzecia + 1, 1, kSzerokosc - kTrzecia - 2, 10), QStringLiteral("NrNormy"), norma_);

    // Left empty for the handwritten review.
    Band& podsumowanie = QuickRep1.band(BandType::Summary, mm(14));
    Band* s = &podsumowanie;
    auto pusty = [](Band& w, double od, double szerokosc, const QString& podpis = {}) {
        ramka(w, od, szerokosc);
        if (!podpis.isEmpty())
            w.addLabel(QRect(mm(od + 1), w.height - mm(5), mm(szerokosc - 2), mm(4)), podpis)
                .setFont(czcionka(7, false, true))
                .setAlignment(Qt::AlignHCenter);
    };
    auto etykieta = [](Band& w, const QString& tekst, const QString& objasnienie = {}) {
        ramka(w, 0, kEtykieta);
        w.addLabel(mmRect(1, 1, kEtykieta - 2, 5), tekst).setFont(czcionka(9, true));
        if (!objasnienie.isEmpty())
            w.addLabel(mmRect(1, 6, kEtykieta - 2, 4), objasnienie).setFont(czcionka(7, false, true));
    };
    etykieta(*s, QStringLiteral("Podwykonawstwo oznaczeń:"), QStringLiteral("(poinformowanie klienta) "));
    pusty(*s, kEtykieta, kSzerokosc - kEtykieta);
    s = &s->addChild(mm(12));
    etykieta(*s, QStringLiteral("Odstępstwa od metod badań:"));
    pusty(*s, kEtykieta, kSzerokosc - kEtykieta);
    s = &s->addChild(mm(12));
    etykieta(*s, QStringLiteral("Termin zakończenia:"), QStringLiteral("(sposób przekazania sprawozdania)"));
    pusty(*s, kEtykieta, kSzerokosc - kEtykieta);
    s = &s->addChild(mm(18));
    etykieta(*s, QStringLiteral("Akceptacja: "));
    const double polowa = (kSzerokosc - kEtykieta) / 2;
    pusty(*s, kEtykieta, polowa, QStringLiteral("(klient)"));
    pusty(*s, kEtykieta + polowa, polowa, QStringLiteral("(laboratorium)"));
    s = &s->addChild(mm(18));
    etykieta(*s, QStringLiteral("Uwagi:"));
    pusty(*s, kEtykieta, polowa);
    pusty(*s, kEtykieta + polowa, polowa);

    Band& stopka = QuickRep1.band(BandType::PageFooter, mm(8));
    stopka.addSystem(mmRect(kSzerokosc - 40, 2, 40, 5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
}

ReviewPrintout::~ReviewPrintout()
{
    // Details leave their masters before the data sources they follow go.
    Table2.close();
    Query1.close();
    Table1.close();
    LaboratoryTable.close();
    Table2.setMasterSource(nullptr);
    Query1.setMasterSource(nullptr);
    Table1.setMasterSource(nullptr);
    if (Raport33 == this)
        Raport33 = nullptr;
}

void PrintReview()
{
    ShowPrintPreview(Raport33);
}
