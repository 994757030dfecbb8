// What a measurement domain gives the shared window families: its datasets in the data module,
// the display masks its list sets from the method's decimals, the captions, columns and boxes of
// its list and description windows, the windows it opens and the printouts it prints.
#pragma once

#include "kit/forms/db_grid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kit::db {
class DataSource;
class Field;
class Dataset;
class Table;
}  // namespace kit::db

namespace domains {

// Fields of one dataset shown with the results' decimals (`WynikMiejsc`) or with those of the
// multiples of a limit (`KrotnoscMiejsc`).
struct MaskedFields {
    // Fixed: `moreDecimals` alone, whatever the method says (a percentage always with one).
    enum class Decimals { Result, Multiple, Fixed };
    QString dataset;  // "THalasZlecenie"
    Decimals decimals;
    QStringList fields;
    int moreDecimals = 0;  // beyond the method's (a sample's mass two more than its results)
};

// One box of a description window, in the window's order.
struct DescriptionBox {
    // Digits: typed characters other than 0-9 are refused; Memo: a box of several lines;
    // Choice: a group titled by the caption, of two buttons storing true and false.
    enum class Kind { Text, Digits, Date, Memo, Choice };
    QString caption;
    QString field;
    Kind kind = Kind::Text;
    bool required = false;           // the bold mark "*)"
    bool bold = false;               // the caption in bold
    bool specialCharacters = false;  // the box carries the special-character menu
    QString unit;                    // after the box ("min")
    bool sameLine = false;           // on the line of the box before it
    QString hint;                    // of a date box's calendar button
    QString heading;                 // a bold line of its own above the box
    QString page = {};               // the tab it stands on, in a description kept in tabs
    bool captionAbove = false;       // the caption on a line of its own, the box across the window
    // A "..." button at the box's right end that fills the record from a list (the dust kind).
    std::function<void()> pick = {};
    QString pickHint = {};
    QStringList choices = {};  // of a choice: the caption of true, then of false
    bool besideScopeLists = false;  // laid out to the right of the staff and equipment panes
};

// A descriptive box with the special-character menu.
DescriptionBox textBox(const QString& caption, const QString& field);
// A box that must be filled, marked "*)".
DescriptionBox requiredBox(const QString& caption, const QString& field, DescriptionBox::Kind kind, bool sameLine,
                           bool bold = false);
// A memo box with the special-character menu, on the tab `page`.
DescriptionBox memoBox(const QString& caption, const QString& field, const QString& page);
// The descriptive boxes of a workplace in their usual order, from "Opis pomieszczenia, obszaru"
// to "Warunki metrologiczne", the working-time box after "System pracy".
QList<DescriptionBox> workplaceBoxes(const DescriptionBox& workingTime);
// A choice of "Tak" (true) and "Nie" (false) titled `caption`, marked "*)"; left untouched it
// leaves the field empty.
DescriptionBox yesNoBox(const QString& caption, const QString& field);
// The dates with their calendars, the workplace and the place of the measurements, then the
// usual descriptive boxes; the working-day box with or without the special-character menu.
QList<DescriptionBox> describedWorkplaceBoxes(bool workingTimeMenu);
// A required date box whose calendar button hints "Wprowadź datę".
DescriptionBox requiredDateBox(const QString& caption, const QString& field, bool sameLine);

// Rows of the described record's own in its description window (the luminaires of a room),
// under the box of `afterField`. Rows can be added only to a saved record: entering the grid
// saves the record first.
struct DescriptionRows {
    QString dataset;     // "TOswEwOprawy"
    QString afterField;  // the box the grid follows
    QList<kit::forms::GridColumn> columns;
    QString unsavedText;     // the record is empty or still being added
    QString saveFailedText;  // the record could not be saved
};

struct DomainDescriptor {
    QString code;  // "HS"

    // Datasets of the data module by their names (core/domain_datasets.cpp).
    QString workplaces;      // "THalasZlecenie"
    QString results;         // "THalasWyniki"
    QStringList evaluatedFields;  // any filled once "Oblicz" has run for the workplace ("LEX8h")
    QList<MaskedFields> masks;

    // List window.
    QString listName;     // objectName, "TForm30"
    QString listCaption;
    // What the list and description windows show of their captions as they are created: a domain
    // whose captions name the scope line's compound puts it in; empty: the captions as they are.
    std::function<QString(const QString& caption)> shownCaption = {};
    QList<kit::forms::GridColumn> listColumns;
    bool printMenu = true;  // false: the print button prints the protocol at once
    QString printHint = QStringLiteral("Drukuj protokół z pomiarów");  // that button's hint
    bool printMenuOnRefresh = false;  // the print menu is also the refresh button's right-click menu
    QString listHelp = QStringLiteral("Stanowiska.pdf");
    // How the list speaks of its records (workplaces; rooms in the lighting domains).
    QString deleteQuestion =
        QStringLiteral("Czy na pewno chcesz usunąć stanowisko i wszystkie związane z nim dane jak wyniki badań.");
    QString noRecordsText = QStringLiteral("Wprowadź opis stanowiska, a następnie dodaj wyniki.");

    // Description window.
    QString descriptionName;
    QString descriptionCaption;
    QList<DescriptionBox> descriptionBoxes;
    QList<DescriptionRows> descriptionRows = {};
    // Boxes (by field) that Tab visits in this order, where it is not the order they stand in.
    QStringList descriptionTabOrder = {};
    // The captions opening the lines from the workplace to the conditions, right-aligned in one
    // column (the airborne descriptions).
    bool captionsRightAligned = false;
    // False where the scope line's equipment is not described with the domain: the list opens the
    // staff alone and the description shows only the staff pane.
    bool scopeEquipment = true;

    // What the windows open, each modal over its opener; filled by the domain.
    std::function<void()> openDescription;
    std::function<void()> openResults;
    // "Kopiuj opis" of the domain's own; without one the shared copy of descriptions serves the
    // domains it unites, and the others have no button.
    std::function<void()> copyDescription;
    bool listChecksEditing = true;  // false: add and edit of the list go on past a record being edited
    // False where the description window holds the results too: the list has no "Wprowadź wyniki".
    bool resultsButton = true;

    // The printouts, filled by their own files: each runs the whole print path.
    std::function<void()> printProtocol;  // "Drukuj protokół z badań"
    std::function<void()> printCard;      // "Drukuj karty badań"
};

// A value copied between records as the target field's type takes it: an empty number or whole
// number arrives as 0, an empty flag as false; texts and dates keep their emptiness.
QVariant copiedValue(const kit::db::Field& target, const QVariant& value);

// The caption a window of the domain shows: `caption` as the domain's shownCaption makes it.
QString windowCaption(const DomainDescriptor& d, const QString& caption);

// The compound of the current scope line (`Zwiozek`) in the caption's place of "%1".
QString withScopeCompound(const QString& caption);

// The dataset's current row is being edited or inserted.
bool editing(const kit::db::Dataset& d);

kit::db::Table& workplaceTable(const DomainDescriptor& d);
kit::db::Table& resultsTable(const DomainDescriptor& d);
// The data source of a domain dataset of the data module, by the dataset's name.
kit::db::DataSource& sourceOf(const QString& dataset);

// Reads `WynikMiejsc` and `KrotnoscMiejsc` of the scope line's method (opening and closing
// `TMetodaWybrana`) and sets the display formats of the descriptor's masked fields.
void setResultMasks(const DomainDescriptor& d);

}  // namespace domains
