#include "core/rtf_export.h"

#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/os/atomic_file.h"
#include "kit/text/numbers.h"
#include "kit/text/win1250.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

struct PolskaLitera {
    char16_t litera;
    const char* kod;  // the letter's Windows-1250 byte, two lower-case hex digits
};

// In the order in which the letters are replaced.
constexpr std::array<PolskaLitera, 18> kLitery = {{
    {u'ę', "ea"}, {u'Ę', "ca"}, {u'ó', "f3"}, {u'Ó', "d3"}, {u'ą', "b9"}, {u'Ą', "a5"},
    {u'ś', "9c"}, {u'Ś', "8c"}, {u'ł', "b3"}, {u'Ł', "a3"}, {u'ż', "bf"}, {u'Ż', "af"},
    {u'ź', "9f"}, {u'Ź', "8f"}, {u'ć', "e6"}, {u'Ć', "c6"}, {u'ń', "f1"}, {u'Ń', "d1"},
}};

constexpr qsizetype kDlugoscLinii = 255;

}  // namespace

QString KodujPolskieZnakiRtf(const QString& tekst)
{
    return KodujPolskieZnakiRtf(tekst, TrybWordFont, FrazaWordFont);
}

QString KodujPolskieZnakiRtf(const QString& tekst, qint32 tryb, const QString& fraza)
{
    if (tryb != 1 && tryb != 10)
        return tekst;
    const QString poczatek = tryb == 1 ? QStringLiteral("{\\f16") : fraza;
    QString wynik = tekst;
    for (const auto& l : kLitery) {
        const QString zamiana = poczatek + QStringLiteral(" \\'") + QLatin1String(l.kod) + QLatin1Char('}');
        wynik.replace(QChar(l.litera), zamiana);
    }
    return wynik;
}

QString ChronZnakiRtf(const QString& tekst)
{
    QString wynik;
    wynik.reserve(tekst.size());
    for (const QChar c : tekst) {
        if (c == u'\\' || c == u'{' || c == u'}')
            wynik.append(QLatin1Char('\\'));
        wynik.append(c);
    }
    return wynik;
}

TZnacznikRtf ZnacznikTekstu(const QString& znacznik, const QString& tekst, bool koduj)
{
    const QString chroniony = ChronZnakiRtf(tekst);
    return {znacznik, koduj ? KodujPolskieZnakiRtf(chroniony) : chroniony};
}

TZnacznikRtf ZnacznikWartosci(const QString& znacznik, const QString& wartosc)
{
    return {znacznik, wartosc};
}

QString TekstLiczbyRtf(const QVariant& liczba)
{
    if (liczba.isNull() || !liczba.isValid())
        return QStringLiteral("0");
    return QString::number(liczba.toLongLong());
}

QString TekstDatyRtf(const QVariant& data)
{
    if (data.isNull() || !data.isValid())
        return {};
    if (data.typeId() == QMetaType::QDateTime)
        return kit::text::formatDate(data.toDateTime().date());
    return kit::text::formatDate(data.toDate());
}

QString PodstawZnaczniki(QString linia, const TZnacznikiRtf& znaczniki)
{
    // QString::replace goes on behind each inserted value, as the rule wants.
    for (const auto& z : znaczniki)
        if (!z.Znacznik.isEmpty())
            linia.replace(z.Znacznik, z.Wartosc, Qt::CaseSensitive);
    return linia;
}

std::optional<QString> OdetnijDlugaLinie(QString& linia)
{
    if (linia.size() <= kDlugoscLinii)
        return std::nullopt;
    for (qsizetype i = kDlugoscLinii - 1; i >= 0; --i) {
        const QChar c = linia.at(i);
        if (c != u'{' && c != u'\\')
            continue;
        // An escaped "\{" or "\\" is cut before its backslash: a line ending in a lone
        // backslash would read as a paragraph mark and leave the brace unescaped.
        qsizetype ukosniki = 0;
        while (i - ukosniki > 0 && linia.at(i - ukosniki - 1) == u'\\')
            ++ukosniki;
        if (ukosniki % 2 == 1)
            --i;
        if (i == 0)
            return std::nullopt;
        QString reszta = linia.mid(i);
        linia.truncate(i);
        return reszta;
    }
    return std::nullopt;
}

void DopiszPociete(QString linia, QStringList& wyjscie)
{
    while (auto reszta = OdetnijDlugaLinie(linia)) {
        wyjscie.append(linia);
        linia = std::move(*reszta);
    }
    wyjscie.append(linia);
}

void RtfDocument::DodajFragment(const QStringList& linie)
{
    linie_.append(linie);
}

void RtfDocument::DodajFragment(const QStringList& linie, const TZnacznikiRtf& znaczniki)
{
    // A value that holds its own placeholder must not grow a cut line without end, so the rests
    // are never substituted again.
    for (const QString& wzor : linie)
        DopiszPociete(PodstawZnaczniki(wzor, znaczniki), linie_);
}

QByteArray RtfDocument::Bajty() const
{
    QString tekst;
    for (const QString& l : linie_) {
        tekst += l;
        tekst += QLatin1Char('\n');
    }
    // A value holding a line break of its own gets CR LF as well.
    return kit::text::toCrLf(kit::text::toWin1250(tekst));
}

void RtfDocument::Zapisz(const QString& sciezka) const
{
    kit::os::writeFileWhole(sciezka, Bajty());
}

QString KatalogFragmentow()
{
    return SciezkaProgramu(QStringLiteral("\\SZABLONY\\DOKUMENTY\\"));
}

QStringList WczytajFragment(const QString& nazwaPliku)
{
    return WczytajLinieRtf(KatalogFragmentow() + nazwaPliku);
}

QStringList WczytajLinieRtf(const QString& sciezka)
{
    QFile plik(sciezka);
    if (QFileInfo(sciezka).isDir() || !plik.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("Nie można otworzyć pliku %1. Sprawdź, czy plik istnieje w katalogu programu.\n%2")
                             .arg(sciezka, plik.errorString()));
    const QByteArray bajty = plik.readAll();
    if (plik.error() != QFileDevice::NoError)
        throw kit::Error(QStringLiteral("Nie można odczytać pliku %1. Sprawdź, czy plik nie jest uszkodzony.\n%2")
                             .arg(sciezka, plik.errorString()));

    const QString tekst = kit::text::fromWin1250(bajty);
    QStringList linie;
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        linie.append(tekst.mid(poczatek, i - poczatek));
        if (c == u'\r' && i + 1 < tekst.size() && tekst.at(i + 1) == u'\n')
            ++i;
        poczatek = i + 1;
    }
    if (poczatek < tekst.size())
        linie.append(tekst.mid(poczatek));
    return linie;
}

RtfDocument EksportujRodzine(const QString& rodzina, ExportRecords& rekordy,
                              const std::optional<TZnacznikiRtf>& znacznikiNaglowka)
{
    RtfDocument dokument;
    const QStringList naglowek = WczytajFragment(rodzina + QStringLiteral("A.rtf"));
    if (znacznikiNaglowka)
        dokument.DodajFragment(naglowek, *znacznikiNaglowka);
    else
        dokument.DodajFragment(naglowek);

    rekordy.Pierwszy();
    const int n = rekordy.LiczbaRekordow();
    for (int lp = 1; lp <= n; ++lp) {
        const QStringList rekord = WczytajFragment(rodzina + QStringLiteral("B.rtf"));
        dokument.DodajFragment(rekord, rekordy.Znaczniki(lp));
        rekordy.Nastepny();
    }

    dokument.DodajFragment(WczytajFragment(rodzina + QStringLiteral("C.rtf")));
    return dokument;
}
