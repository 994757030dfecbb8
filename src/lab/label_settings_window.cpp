/*
 * Edits the single settings record that describes the equipment label, through controls bound by
 * field name to one table. The constructor builds the buttons, the size fields and a tab for each
 * row holding a tab for each column, and only then opens the table and shows as many tabs as the
 * counts ask for. Arrow buttons pass the field's value to a step function and write the result to
 * the record, which stays pending until Zastosuj posts it or Cofnij cancels it. Object names
 * matter here: fields, arrows and buttons are all found again by them.
 */
#include "lab/label_settings_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "lab/label_format.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool isPending(const kit::db::Dataset& d)
{
    // Both states mean there are changes that can be posted or cancelled; callers test this first
    // so that neither is tried on a record merely being browsed.
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

QString arrowName(const QString& field, bool up)
{
    // For example, "EtWierszy" gives "EtWierszyWGore" for up and "EtWierszyWDol" for down.
    // arrowField and Arrow must both build the name here, or the search would miss the button.
    return field + (up ? QStringLiteral("WGore") : QStringLiteral("WDol"));
}

}  // namespace

LabelSettingsWindow::LabelSettingsWindow(QWidget* parent)
    : EditWindow(parent), Table1(DataModule4->Database1, QStringLiteral("USTAWIENIAEtykieta")), DSTable1(&Table1)
{
    setObjectName(QStringLiteral("TForm130"));
    setWindowTitle(QStringLiteral("Ustawienia - format etykiety wyposażenia pomiarowo badawczego"));
    Table1.setName(QStringLiteral("Table1"));
    // The window shows a content code's text and stores the code of the text chosen.
    for (int w = 1; w <= 3; ++w)
        for (int k = 1; k <= 3; ++k) {
            // The handlers are set before the table is opened, so the first text shown is already
            // translated from its code.
            kit::db::Field& f = Table1.fieldByName(QStringLiteral("EtW%1K%2Wartosc").arg(w).arg(k));
            f.onGetText = [](const kit::db::Field& field, bool) { return LabelCodeText(field.value().toString()); };
            f.onSetText = [](kit::db::Field& field, const QString& str) {
                // A text outside the list is stored as null rather than as an unknown code; the
                // label layout treats a null content as "Etykieta".
                const QString code = LabelTextCode(str);
                field.setValue(code.isEmpty() ? QVariant() : QVariant(code));
            };
        }

    auto* progress = new QHBoxLayout;
    // The hint doubles as the object name that ButtonNamed searches for, so rewording a hint
    // changes the key of its button. An empty text selects the help icon instead.
    auto button = [&](const QString& str, const QString& hint, auto action) {
        auto* b = new QToolButton(this);
        b->setText(str);
        b->setToolTip(hint);
        b->setObjectName(hint);
        if (str.isEmpty())
            b->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
        else
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, action);
        progress->addWidget(b);
    };
    button(QStringLiteral("Cofnij"), QStringLiteral("Cofnij zmiany."), [this] { Cofnij(); });
    button(QStringLiteral("Zastosuj"), QStringLiteral("Zatwierdź zmiany."), [this] { Zastosuj(); });
    button(QStringLiteral("Zamknij"), QStringLiteral("Zamknij formularz."), [this] { close(); });
    button(QString(), QStringLiteral("Pomoc"),
           [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Etykieta.pdf"))); });
    progress->addStretch();

    auto* size = new QGridLayout;
    // The field is created before its caption in each pair, because caption looks the edit up by
    // name to link the two.
    size->addWidget(arrowField(QStringLiteral("EtSzerokosc"), QStringLiteral("cm"), false, SizeArrow), 0, 1);
    size->addWidget(caption(QStringLiteral("Szerokość etykiety"), QStringLiteral("EtSzerokosc")), 0, 0);
    size->addWidget(arrowField(QStringLiteral("EtWysokosc"), QStringLiteral("cm"), false, SizeArrow), 1, 1);
    size->addWidget(caption(QStringLiteral("Wysokość etykiety"), QStringLiteral("EtWysokosc")), 1, 0);
    size->addWidget(new QLabel(QStringLiteral("Liczba wierszy w etykiecie"), this), 2, 0);
    size->addWidget(arrowField(QStringLiteral("EtWierszy"), {}, true, NumberArrow), 2, 1);
    auto* frame = new kit::forms::DbCheckBox(this);
    frame->setText(QStringLiteral("Drukuj obramowanie etykiety"));
    frame->setObjectName(QStringLiteral("EtObramowanie"));
    frame->setDataSource(&DSTable1);
    frame->setDataField(QStringLiteral("EtObramowanie"));
    size->addWidget(frame, 3, 0, 1, 2);

    rows_ = new QTabWidget(this);
    for (int w = 1; w <= 3; ++w)
        rows_->addTab(buildRow(w), QStringLiteral("Wiersz  %1").arg(w));
    // The edit exists by now, having been created with the size fields above. Each change of its
    // text, by an arrow or by loading a record, adjusts the row tabs.
    connect(Pole<kit::forms::DbEdit>(QStringLiteral("EtWierszy")), &QLineEdit::textChanged, this,
            [this](const QString& t) { showTabs(rows_, t); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(progress);
    layout->addLayout(size);
    layout->addWidget(rows_);

    // Opening comes after all controls are bound and connected. The explicit calls below still
    // matter, because textChanged is not emitted when the loaded text equals the one already in
    // the edit.
    Table1.open();
    Table1.first();
    // The tabs follow the counts loaded with the record.
    showTabs(rows_, Pole<kit::forms::DbEdit>(QStringLiteral("EtWierszy"))->text());
    for (int w = 1; w <= 3; ++w)
        showTabs(columns_[w - 1], Pole<kit::forms::DbEdit>(QStringLiteral("EtW%1Kolumn").arg(w))->text());
    // The window can't be resized by the user; it is at least 460 pixels wide, and its height
    // comes from the size hint at this moment.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

LabelSettingsWindow::~LabelSettingsWindow()
{
    Table1.close();
    if (Form130 == this)
        Form130 = nullptr;
}

QWidget* LabelSettingsWindow::arrowField(const QString& field, const QString& unit, bool arrowsOnly,
                                         std::function<QVariant(const QVariant&, bool)> step)
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* e = new kit::forms::DbEdit(w);
    e->setObjectName(field);
    e->setDataSource(&DSTable1);
    e->setDataField(field);
    // Counts can be changed only with the arrows, which keeps them within 1 to 3. Sizes and widths
    // may also be typed, so their values need not lie on an arrow's step.
    e->setReadOnly(arrowsOnly);
    e->setMaximumWidth(70);
    h->addWidget(e);
    for (const bool up : {true, false}) {
        auto* b = new QToolButton(w);
        b->setObjectName(arrowName(field, up));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        // The field name and the step function are captured by value, since the click comes long
        // after this call has returned.
        connect(b, &QToolButton::clicked, this, [this, field, up, step] { arrow(field, up, step); });
        h->addWidget(b);
    }
    if (!unit.isEmpty())
        h->addWidget(new QLabel(unit, w));
    h->addStretch();
    return w;
}

QWidget* LabelSettingsWindow::buildRow(int row)
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* count = new QHBoxLayout;
    const QString columnCount = QStringLiteral("EtW%1Kolumn").arg(row);
    count->addWidget(new QLabel(QStringLiteral("Liczba kolumn w wierszu"), page));
    count->addWidget(arrowField(columnCount, {}, true, NumberArrow));
    v->addLayout(count);
    auto* columns = new QTabWidget(page);
    columns->setDocumentMode(true);
    for (int k = 1; k <= 3; ++k)
        columns->addTab(buildCell(row, k), QStringLiteral("Kolumna %1").arg(k));
    // Stored under a zero-based index, so row 1 goes to columns_[0]; the constructor uses these
    // pointers to set the tabs after loading.
    columns_[row - 1] = columns;
    // The lambda holds this row's own tab widget, so a change of one row's count leaves the column
    // tabs of the others alone.
    connect(Pole<kit::forms::DbEdit>(columnCount), &QLineEdit::textChanged, this,
            [this, columns](const QString& t) { showTabs(columns, t); });
    v->addWidget(columns);
    return page;
}

QWidget* LabelSettingsWindow::buildCell(int row, int column)
{
    // Row 2, column 3 gives the prefix "EtW2K3", to which each control below adds its field's
    // ending. ComputeLabelGeometry builds the same names, so the two must change together.
    const QString c = QStringLiteral("EtW%1K%2").arg(row).arg(column);
    auto* page = new QWidget(this);
    auto* s = new QGridLayout(page);
    s->addWidget(arrowField(c + QStringLiteral("Szerokosc"), QStringLiteral("%"), false, WidthArrow), 0, 1);
    s->addWidget(caption(QStringLiteral("Szerokość kolumny"), c + QStringLiteral("Szerokosc")), 0, 0);
    auto list = [&](const QString& field, const QString& label, const QStringList& items, int r) {
        auto* l = new kit::forms::DbComboBox(page);
        l->setObjectName(field);
        // Only entries of the list can be chosen, so the content handler receives one of the texts
        // it can translate.
        l->setTextEditable(false);
        l->setItems(items);
        l->setDataSource(&DSTable1);
        l->setDataField(field);
        s->addWidget(new QLabel(label, page), r, 0);
        s->addWidget(l, r, 1);
    };
    QStringList texts;
    for (const auto& k : AllLabelCodes())
        texts << k.Tekst;
    // The list offers texts, not codes, in the order of AllLabelCodes; the field's handlers
    // translate in both directions.
    list(c + QStringLiteral("Wartosc"), QStringLiteral("Wartość pola"), texts, 1);
    list(c + QStringLiteral("Czcionka"), QStringLiteral("Czcionka komórki"), LabelFonts, 2);
    list(c + QStringLiteral("Rozmiar"), QStringLiteral("Rozmiar czcionki"), LabelSizes, 3);
    auto* colour = new kit::forms::DbRadioGroup(QStringLiteral("Kolor"), page);
    colour->setObjectName(c + QStringLiteral("CzarnaSzara"));
    colour->setItems({QStringLiteral("Czarna"), QStringLiteral("Szara")});
    // The values pair with the items by position: "Czarna" stands for True and "Szara" for False,
    // matching the flag the layout reads as black.
    colour->setValues({QStringLiteral("True"), QStringLiteral("False")});
    colour->setColumns(2);
    colour->setDataSource(&DSTable1);
    colour->setDataField(c + QStringLiteral("CzarnaSzara"));
    s->addWidget(colour, 4, 0, 1, 2);
    auto* bold = new kit::forms::DbCheckBox(page);
    bold->setText(QStringLiteral("Pogrubiona"));
    bold->setObjectName(c + QStringLiteral("Bold"));
    bold->setDataSource(&DSTable1);
    bold->setDataField(c + QStringLiteral("Bold"));
    s->addWidget(bold, 5, 0, 1, 2);
    return page;
}

void LabelSettingsWindow::showTabs(QTabWidget* tabs, const QString& str)
{
    bool ok = false;
    // Surrounding spaces are ignored, and text that isn't a whole number leaves ok false.
    const int n = str.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 3)
        return;  // an empty count leaves the tabs as they are
    // A count of 2 shows the first two tabs and hides the third. Hiding doesn't touch the record,
    // so the hidden cells keep their settings and show them again when the count grows.
    for (int i = 0; i < 3; ++i)
        tabs->setTabVisible(i, i < n);
}

void LabelSettingsWindow::arrow(const QString& field, bool up,
                                const std::function<QVariant(const QVariant&, bool)>& step)
{
    try {
        // The record has to be in an editing state before a field is written. This happens before
        // the step is computed, so an arrow already at its limit also starts an edit.
        if (!isPending(Table1))
            Table1.edit();
        // Null means the limit was reached, for instance a count of 3 with the up arrow, and must
        // not be written, as it would empty the field.
        const QVariant newValue = step(Table1.fieldByName(field).value(), up);
        if (!newValue.isNull())
            Table1.setValue(field, newValue);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

QLabel* LabelSettingsWindow::caption(const QString& str, const QString& field)
{
    // The field's messages name the caption beside it.
    auto* l = new QLabel(str, this);
    kit::forms::labelFor(l, Pole<kit::forms::DbEdit>(field));
    return l;
}

QToolButton* LabelSettingsWindow::Arrow(const QString& field, bool up) const
{
    return findChild<QToolButton*>(arrowName(field, up));
}

QToolButton* LabelSettingsWindow::ButtonNamed(const QString& hint) const
{
    // Returns null when no button carries exactly this hint as its name.
    return findChild<QToolButton*>(hint);
}

void LabelSettingsWindow::Cofnij()
{
    // Discards everything changed since the last post, across all rows and columns, as they belong
    // to one record.
    if (isPending(Table1))
        Table1.cancel();
}

void LabelSettingsWindow::Zastosuj()
{
    if (!isPending(Table1))
        return;
    // Leaving the control being typed in writes its text first.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    try {
        // An error is caught and shown here, since an exception must not pass from a slot into
        // Qt's event loop.
        Table1.post();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void LabelSettingsWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first and may refuse the close; closing the table before that would
    // leave a still open window without its data.
    EditWindow::closeEvent(event);
    if (event->isAccepted())
        Table1.close();
}

void OpenLabelSettings()
{
    // Form130 is the pointer the destructor resets, so it doesn't keep the address of a destroyed
    // window for the next opening.
    kit::forms::openModal(Form130);
}
