// What every test report built from the fragments of SZABLONY shares: the input list (the
// fragment in hand) and the output document, the one-pass fill of a line's placeholders with the
// fonts, margins and the cut of long lines, the page breaks, the first page, the equipment list
// and the last page. A report gives its own data sources, fragment names and sequence.
#pragma once

#include "kit/db/dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace report {

// Datasets a report needs open for as long as it lives: those found closed are opened and closed
// again after, however it ends; those found open stay open (a window below may be showing them).
class OpenedWhileNeeded {
public:
    explicit OpenedWhileNeeded(std::initializer_list<kit::db::Dataset*> zbiory);
    ~OpenedWhileNeeded();
    OpenedWhileNeeded(const OpenedWhileNeeded&) = delete;
    OpenedWhileNeeded& operator=(const OpenedWhileNeeded&) = delete;

private:
    QList<kit::db::Dataset*> otwarte_;
};

class FragmentReport {
public:
    // Opens the settings RaportOgolne (Table1) and RaportCialo (Table2), read-only, on their
    // first records.
    explicit FragmentReport(kit::db::Database& db);
    virtual ~FragmentReport();
    FragmentReport(const FragmentReport&) = delete;
    FragmentReport& operator=(const FragmentReport&) = delete;

    // Clears the input list and reads the fragment into it whole: during a run as Fragment()
    // reads it, once; outside one from disk at each call.
    void Load(const QString& fragment);
    void DodajPusteAkapity(int liczba);
    // The page breaks by the header and footer switches of the descriptive pages; without either
    // the fragment goes in as it stands.
    void KoniecStronyPionowej();
    void KoniecStronyPoziomej();
    // A text value for the document: "\", "{", "}" protected, then the Polish letters escaped.
    static QString Tekst(const QString& wartosc);
    // The message of a broken group; the run goes on.
    static QString GroupError(const QString& co);
    // A fragment of the report's folder read whole, from disk once in a run (fragments changed on
    // disk since the last run are read as they are now); throws kit::Error naming it.
    QStringList Fragment(const QString& nazwa);

    QStringList& Exit() { return wyjscie_; }
    kit::db::Table Table1, Table2;  // RaportOgolne, RaportCialo

protected:
    struct CardLine {
        QString tekst;
        bool gotowa = false;  // the rest of a cut line: its values are final, only the cut applies
    };
    // What a placeholder stands for: a text put in its place, or a whole group of the line that a
    // field (inline) or a generated table replaces. A text with `bladGrupy` set leaves the
    // placeholder as it stands.
    struct Wartosc {
        enum class Rodzaj { Tekst, Pole, Tabela } rodzaj = Rodzaj::Tekst;
        QString tekst;
        QString bladGrupy;
        std::function<void()> generator;
    };
    using Placeholders = QHash<QString, std::function<Wartosc()>>;
    static Wartosc tekst(QString t) { return {Wartosc::Rodzaj::Tekst, std::move(t), {}, {}}; }
    static Wartosc bezZmiany() { return {Wartosc::Rodzaj::Tekst, QString(), QStringLiteral("?"), {}}; }

    // The report's sources: the laboratory, client and order of the header, footer and first
    // page; the staff list; the dates the first page prints.
    virtual kit::db::Dataset& laboratorium() = 0;
    virtual kit::db::Dataset& klient() = 0;
    virtual kit::db::Dataset& zlecenie() = 0;
    virtual QString personel() = 0;
    virtual QString dataBadanStrony() = 0;
    virtual QString dataSprawozdania() = 0;
    // The input list processed as a descriptive fragment without a number (the opening and the
    // page breaks).
    virtual void przetworzBezNumeru() = 0;

    // A run starts with an empty document and reads its fragments anew.
    void poczatekPrzebiegu();
    // The first page: exactly one start fragment, the parts its switches choose (the empty
    // paragraphs before the title and the order number as given), then the portrait break.
    void pierwszaStrona(const QString& tytul, int akapityTytulu, int akapityZlecenia);
    // The opening of a report without a first page, chosen by the header and footer switches.
    void poczatekOpisu();
    // The last page's break and fragments as their switches say, each loaded and handed to
    // `przetworzFragment` with the number of fragments printed before it.
    void ostatniaStrona(const std::function<void(int)>& przetworzFragment);
    // Bar at 100 and the closing "}"; hands the document over.
    QStringList zakoncz();

    // The client and staff placeholders the first page and the descriptive pages share.
    void znacznikiWspolne(Placeholders& z);
    Placeholders znacznikiPierwszejStrony();
    // The header and footer of the descriptive pages.
    void znacznikiNaglowkaOpisu(Placeholders& z);
    void przetworz(const Placeholders& znaczniki);

    QString memo(kit::db::Dataset& t, const QString& pole) const;
    QString pole(kit::db::Dataset& d, const char* nazwa) const;
    bool ustawione(kit::db::Dataset& t, const QString& pole) const;
    // Every record's ImieNazwisko, escaped, one paragraph each; the dataset left on its last.
    QString nazwiska(kit::db::Dataset& personel);

    // Header, a row fragment filled per record, closing.
    void tabelaWierszy(kit::db::Dataset& d, const QString& naglowek, const QString& wiersz, const QString& koniec,
                       const std::function<QHash<QString, QString>(int)>& wartosci);
    void tabelaStala(const QString& fragment);
    // The equipment list: nothing without equipment, else the header, a row per instrument with
    // its certificate, the end. Both queries are closed after it, however it ends.
    void tabelaAparatury(kit::db::Dataset& wyposazenie, kit::db::Dataset& swiadectwa, const QString& naglowek,
                         const QString& wiersz, const QString& koniec);

    QList<CardLine> wejscie_;
    QStringList wyjscie_;
    QHash<QString, QStringList> fragmenty_;  // read in this run, by name
    bool inRun_ = false;  // between poczatekPrzebiegu() and zakoncz()

private:
    // The placeholders of one line in one pass from the left; true when a generated group split it.
    bool podstaw(QString& linia, int i, const Placeholders& znaczniki);
    QString czcionkiIMarginesy(QString linia);
    // A header or footer choice of the laboratory's name; `bladLogo` and `bladZnaku` empty: no
    // logo or accreditation-mark choice there.
    Wartosc tekstNaglowka(const QString& ustawienie, const QString& bladLogo, const QString& bladZnaku);
    Wartosc poleObrazu(const char* poleSciezki, const QString& blad);
    void koniecStrony(const QString& bez, const QString& zNaglowkiem, const QString& zeStopka, const QString& zObiema);
};

}  // namespace report
