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
#include <algorithm>
#include <array>

namespace {

struct PolishLetterEscape {
    char16_t litera;
    const char* kod;  // the letter's Windows-1250 byte, two lower-case hex digits
};

// In the order in which the letters are replaced.
constexpr std::array<PolishLetterEscape, 18> kLitery = {{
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

namespace {

// What each letter of the table becomes in mode `tryb`: the prefix, " \'", its code and "}", the
// prefix's own letters replaced by the rows after the letter's, as a replacement row by row over
// the whole text leaves them. Kept for the last prefix: every value of a document shares it.
const std::array<QString, kLitery.size()>* zamianyLiter(qint32 tryb, const QString& fraza)
{
    if (tryb != 1 && tryb != 10)
        return nullptr;
    thread_local qint32 ostatniTryb = 0;
    thread_local QString ostatniaFraza;
    thread_local std::array<QString, kLitery.size()> zamiany;
    const QString poczatek = tryb == 1 ? QStringLiteral("{\\f16") : fraza;
    if (ostatniTryb != tryb || ostatniaFraza != poczatek || zamiany[0].isEmpty()) {
        for (size_t i = 0; i < kLitery.size(); ++i) {
            QString p = poczatek;
            for (size_t j = i + 1; j < kLitery.size(); ++j)
                if (p.contains(QChar(kLitery[j].litera)))
                    p.replace(QChar(kLitery[j].litera),
                              poczatek + QStringLiteral(" \\'") + QLatin1String(kLitery[j].kod) + QLatin1Char('}'));
            zamiany[i] = p + QStringLiteral(" \\'") + QLatin1String(kLitery[i].kod) + QLatin1Char('}');
        }
        ostatniTryb = tryb;
        ostatniaFraza = poczatek;
    }
    return &zamiany;
}

// One pass over the text: "\", "{" and "}" protected when `chron`, and then also a character the
// file's code page lacks written as its Unicode escape ("ø" is "\u248?", each half of one outside
// the BMP its own), with "?" for readers that know none: the bytes stay Windows-1250 and the word
// processor shows the text as typed; each Polish letter replaced by its row of `zamiany` (none:
// left as it is).
QString koduj(const QString& tekst, bool chron, const std::array<QString, kLitery.size()>* zamiany)
{
    QString wynik;
    wynik.reserve(tekst.size() + tekst.size() / 8 + 8);
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (chron && (u == u'\\' || u == u'{' || u == u'}'))
                wynik.append(QLatin1Char('\\'));
            wynik.append(c);
            continue;
        }
        const auto litera = zamiany ? std::find_if(kLitery.begin(), kLitery.end(),
                                                   [u](const PolishLetterEscape& l) { return l.litera == u; })
                                    : kLitery.end();
        if (litera != kLitery.end())
            wynik.append((*zamiany)[size_t(litera - kLitery.begin())]);
        else if (chron && !kit::text::inWin1250(u))
            wynik.append(QStringLiteral("\\u%1?").arg(static_cast<qint16>(u)));
        else
            wynik.append(c);
    }
    return wynik;
}

}  // namespace

QString KodujPolskieZnakiRtf(const QString& tekst, qint32 tryb, const QString& fraza)
{
    return koduj(tekst, false, zamianyLiter(tryb, fraza));
}

QString EscapeRtfCharacters(const QString& tekst)
{
    return koduj(tekst, true, nullptr);
}

QString EscapeRtfText(const QString& tekst)
{
    return koduj(tekst, true, zamianyLiter(TrybWordFont, FrazaWordFont));
}

RtfPlaceholder TextPlaceholder(const QString& znacznik, const QString& tekst, bool koduj)
{
    return {znacznik, koduj ? EscapeRtfText(tekst) : EscapeRtfCharacters(tekst)};
}

RtfPlaceholder ValuePlaceholder(const QString& znacznik, const QString& wartosc)
{
    return {znacznik, wartosc};
}

QString RtfNumberText(const QVariant& liczba)
{
    if (liczba.isNull() || !liczba.isValid())
        return QStringLiteral("0");
    return QString::number(liczba.toLongLong());
}

QString RtfDateText(const QVariant& data)
{
    if (data.isNull() || !data.isValid())
        return {};
    if (data.typeId() == QMetaType::QDateTime)
        return kit::text::formatDate(data.toDateTime().date());
    return kit::text::formatDate(data.toDate());
}

QString SubstitutePlaceholders(QString linia, const RtfPlaceholders& znaczniki)
{
    // QString::replace goes on behind each inserted value, as the rule wants.
    for (const auto& z : znaczniki)
        if (!z.Placeholder.isEmpty())
            linia.replace(z.Placeholder, z.Wartosc, Qt::CaseSensitive);
    return linia;
}

std::optional<QString> CutLongLine(QString& linia)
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

void AppendCut(QString linia, QStringList& wyjscie)
{
    while (auto reszta = CutLongLine(linia)) {
        wyjscie.append(linia);
        linia = std::move(*reszta);
    }
    wyjscie.append(linia);
}

void RtfDocument::AddFragment(const QStringList& linie)
{
    linie_.append(linie);
}

void RtfDocument::AddFragment(const QStringList& linie, const RtfPlaceholders& znaczniki)
{
    // A value that holds its own placeholder must not grow a cut line without end, so the rests
    // are never substituted again.
    for (const QString& wzor : linie)
        AppendCut(SubstitutePlaceholders(wzor, znaczniki), linie_);
}

QByteArray RtfDocument::Bytes() const
{
    qsizetype rozmiar = 0;
    for (const QString& l : linie_)
        rozmiar += l.size() + 2;
    QByteArray bajty;
    bajty.reserve(rozmiar);
    for (const QString& l : linie_) {
        const qsizetype poczatek = bajty.size();
        kit::text::appendWin1250(bajty, l);
        // A value holding a line break of its own gets CR LF as well; a CR ending the line is
        // the first half of the line's own break.
        const QByteArrayView linia = QByteArrayView(bajty).sliced(poczatek);
        if (linia.contains('\n') || linia.contains('\r')) {
            const QByteArray crlf = kit::text::toCrLf(linia.toByteArray());
            const bool konczyCr = linia.endsWith('\r');
            bajty.truncate(poczatek);
            bajty += crlf;
            if (konczyCr)
                continue;
        }
        bajty += "\r\n";
    }
    return bajty;
}

void RtfDocument::Zapisz(const QString& sciezka) const
{
    kit::os::writeFileWhole(sciezka, Bytes());
}

QString FragmentsFolder()
{
    return ProgramPath(QStringLiteral("\\SZABLONY\\DOKUMENTY\\"));
}

QStringList LoadFragment(const QString& nazwaPliku)
{
    return LoadRtfLines(FragmentsFolder() + nazwaPliku);
}

QStringList LoadRtfLines(const QString& sciezka)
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

RtfDocument ExportFamily(const QString& rodzina, ExportRecords& rekordy,
                              const std::optional<RtfPlaceholders>& znacznikiNaglowka)
{
    RtfDocument dokument;
    const QStringList naglowek = LoadFragment(rodzina + QStringLiteral("A.rtf"));
    if (znacznikiNaglowka)
        dokument.AddFragment(naglowek, *znacznikiNaglowka);
    else
        dokument.AddFragment(naglowek);

    rekordy.Pierwszy();
    const int n = rekordy.RecordCount();
    for (int lp = 1; lp <= n; ++lp) {
        const QStringList rekord = LoadFragment(rodzina + QStringLiteral("B.rtf"));
        dokument.AddFragment(rekord, rekordy.Placeholders(lp));
        rekordy.NextOne();
    }

    dokument.AddFragment(LoadFragment(rodzina + QStringLiteral("C.rtf")));
    return dokument;
}
