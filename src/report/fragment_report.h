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
    explicit OpenedWhileNeeded(std::initializer_list<kit::db::Dataset*> datasets);
    ~OpenedWhileNeeded();
    OpenedWhileNeeded(const OpenedWhileNeeded&) = delete;
    OpenedWhileNeeded& operator=(const OpenedWhileNeeded&) = delete;

private:
    QList<kit::db::Dataset*> opened_;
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
    void DodajPusteAkapity(int count);
    // The page breaks by the header and footer switches of the descriptive pages; without either
    // the fragment goes in as it stands.
    void KoniecStronyPionowej();
    void KoniecStronyPoziomej();
    // A text value for the document: "\", "{", "}" protected, then the Polish letters escaped.
    static QString Tekst(const QString& raw);
    // The message of a broken group; the run goes on.
    static QString GroupError(const QString& co);
    // A fragment of the report's folder read whole, from disk once in a run (fragments changed on
    // disk since the last run are read as they are now); throws kit::Error naming it.
    QStringList Fragment(const QString& name);

    QStringList& Exit() { return output_; }
    kit::db::Table Table1, Table2;  // RaportOgolne, RaportCialo

protected:
    struct CardLine {
        QString text;
        bool settled = false;  // the rest of a cut line: its values are final, only the cut applies
    };
    // What a placeholder stands for: a text put in its place, or a whole group of the line that a
    // field (inline) or a generated table replaces. A text with `groupError` set leaves the
    // placeholder as it stands.
    struct Wartosc {
        enum class Rodzaj { Tekst, Pole, Tabela } kind = Rodzaj::Tekst;
        QString text;
        QString groupError;
        std::function<void()> generator;
    };
    using Placeholders = QHash<QString, std::function<Wartosc()>>;
    static Wartosc text(QString t) { return {Wartosc::Rodzaj::Tekst, std::move(t), {}, {}}; }
    static Wartosc unchanged() { return {Wartosc::Rodzaj::Tekst, QString(), QStringLiteral("?"), {}}; }

    // The report's sources: the laboratory, client and order of the header, footer and first
    // page; the staff list; the dates the first page prints.
    virtual kit::db::Dataset& laboratory() = 0;
    virtual kit::db::Dataset& client() = 0;
    virtual kit::db::Dataset& order() = 0;
    virtual QString staff() = 0;
    virtual QString testDates() = 0;
    virtual QString reportDate() = 0;
    // The input list processed as a descriptive fragment without a number (the opening and the
    // page breaks).
    virtual void processUnnumbered() = 0;

    // A run starts with an empty document and reads its fragments anew.
    void runStart();
    // The first page: exactly one start fragment, the parts its switches choose (the empty
    // paragraphs before the title and the order number as given), then the portrait break.
    void firstPage(const QString& title, int titleParagraphs, int orderParagraphs);
    // The opening of a report without a first page, chosen by the header and footer switches.
    void descriptionStart();
    // The last page's break and fragments as their switches say, each loaded and handed to
    // `processFragment` with the number of fragments printed before it.
    void lastPage(const std::function<void(int)>& processFragment);
    // Bar at 100 and the closing "}"; hands the document over.
    QStringList finish();

    // The client and staff placeholders the first page and the descriptive pages share.
    void commonPlaceholders(Placeholders& z);
    Placeholders firstPagePlaceholders();
    // The header and footer of the descriptive pages.
    void descriptionHeaderPlaceholders(Placeholders& z);
    void process(const Placeholders& placeholders);

    QString memo(kit::db::Dataset& t, const QString& field) const;
    QString field(kit::db::Dataset& d, const char* name) const;
    bool isSet(kit::db::Dataset& t, const QString& field) const;
    // Every record's ImieNazwisko, escaped, one paragraph each; the dataset left on its last.
    QString staffNames(kit::db::Dataset& staff);

    // Header, a row fragment filled per record, closing.
    void rowsTable(kit::db::Dataset& d, const QString& header, const QString& row, const QString& endFragment,
                   const std::function<QHash<QString, QString>(int)>& values);
    void fixedTable(const QString& fragment);
    // The equipment list: nothing without equipment, else the header, a row per instrument with
    // its certificate, the end. Both queries are closed after it, however it ends.
    void equipmentTable(kit::db::Dataset& equipment, kit::db::Dataset& certificates, const QString& header,
                        const QString& row, const QString& endFragment);

    QList<CardLine> input_;
    QStringList output_;
    QHash<QString, QStringList> fragments_;  // read in this run, by name
    bool inRun_ = false;                     // between runStart() and finish()

private:
    // The placeholders of one line in one pass from the left; true when a generated group split it.
    bool substitute(QString& line, int i, const Placeholders& placeholders);
    QString fontsAndMargins(QString line);
    // A header or footer choice of the laboratory's name; `logoError` and `markError` empty: no
    // logo or accreditation-mark choice there.
    Wartosc headerText(const QString& setting, const QString& logoError, const QString& markError);
    Wartosc pictureField(const char* pathField, const QString& error);
    void pageEnd(const QString& withNeither, const QString& withHeader, const QString& withFooter,
                 const QString& withBoth);
};

}  // namespace report
