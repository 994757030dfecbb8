// What a test method's window shows for its domain and its way of obtaining the uncertainty:
// the one table behind the catalogue's view, the method editor and the method card, so that
// each of them captions and hides the same fields alike.
#pragma once

#include <QString>
#include <QVariant>

// One group of uncertainty components (or the laboratory's own estimate): a title, two rows
// with their captions, the method fields they show and their units.
struct UncertaintyGroup {
    bool Visible = false;  // title, rows and units shown
    bool Budget = false;    // the editor's "Budżet" beside it
    QString Tytul;
    QString Wiersz1, Wiersz2;
    QString Pole1, Pole2;
    QString Unit1, Unit2;
};

// Which budget table fills a group ("" for none).
struct MethodLayout {
    QString DomainName;
    bool Compound = false;             // Cecha, CechaKrotko, MetodaPobProbekPow and their pickers enabled
    bool UsesMultiples = false;            // KrotnoscMiejsc enabled
    bool Przelicznik = false;         // PrzelicznikPPMnaMG shown
    QString ConverterTitle;
    bool LimitComputation = false;   // "Obliczanie granicy oznaczalności" shown (editor)
    bool Ireq = false;                // "IREQ" shown (editor)
    QString LimitUnit;
    QString ResultUnit;
    QString WynikMiejscTitle;
    UncertaintyGroup B;              // budget B
    UncertaintyGroup A;              // budget A, or for HS and HW the third pair in its place
    UncertaintyGroup FibresGroup;         // budget C of PW
    UncertaintyGroup Wlasna;         // the laboratory's own estimate
};

enum class MethodView {
    Editor,  // the method editor: rows "Standardowa"
    Lista,   // the catalogue's read-only view and the card: rows "Składowa standardowa"
};

// The layout of a method of domain `code` whose NiepWlasnaLab is `ownLabUncertainty` (true: the
// own estimate only; false: the domain's groups only; empty: both). An unknown code gives
// empty captions and the B group only.
MethodLayout MethodLayoutOf(const QString& code, const QVariant& ownLabUncertainty, MethodView view);
