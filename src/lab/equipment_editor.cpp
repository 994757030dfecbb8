/*
 * Builds the item editor from a few local helpers that create, bind and caption the controls, all
 * on the data module's equipment source. No value is copied by hand here: the data-bound controls
 * work on the record directly. Each control takes its field's name as object name, and Pole and
 * Grupa later find it by that name, so no members are kept for them. Closing and the guarding of
 * the edited record are left to the base window, which gets the table from GuardedDataset.
 */
#include "lab/equipment_editor.h"

#include "core/data_module.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EquipmentEditor::EquipmentEditor(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(QStringLiteral("Wyposażenie badawcze - edycja"));
    auto& dm = *DataModule4;
    navigator_ = SaveNavigator(dm.DSWyposazenie, this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    // The button goes through the base window's own slot and not straight to QWidget::close, so
    // the base decides how the window is left.
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    topRow->addStretch();
    topRow->addWidget(close_);

    // The object name has to equal the field name, because Pole searches by it. A field placed
    // twice would make that search ambiguous.
    auto edit = [&](const char* field) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(field));
        e->setDataSource(&dm.DSWyposazenie);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    // Two choices; the field's entry texts decide what each stores.
    auto group = [&](const char* field, const QString& title, const QStringList& items, const QStringList& values) {
        // Items and values pair up by position: for "Wzorzec" the first button goes with "True"
        // and the second with "False". An empty values list leaves the group's own mapping
        // untouched.
        auto* g = new kit::forms::DbRadioGroup(title, this);
        g->setObjectName(QString::fromLatin1(field));
        g->setItems(items);
        if (!values.isEmpty())
            g->setValues(values);
        g->setColumns(2);
        g->setDataSource(&dm.DSWyposazenie);
        g->setDataField(QString::fromLatin1(field));
        return g;
    };
    const QStringList yesNo{QStringLiteral("Tak"), QStringLiteral("Nie")};
    // The group takes the stretch and the marker keeps its natural width at the top right. The
    // result is a layout, so it must be added with addLayout.
    auto withAsterisk = [&](QWidget* w) {
        auto* h = new QHBoxLayout;
        h->addWidget(w, 1);
        h->addWidget(RequiredPlaceholder(this), 0, Qt::AlignTop);
        return h;
    };

    auto* description = new QGridLayout;
    // The next free grid row, shared by reference with `row`, which advances it after each field.
    int w = 0;
    // A field's messages name the caption beside it.
    auto caption = [](const QString& text, QWidget* field, QWidget* parentLayout) {
        auto* l = new QLabel(text, parentLayout);
        kit::forms::labelFor(l, field);
        return l;
    };
    // The marker in the third column is only a sign for the user; nothing here checks that the
    // field is filled.
    auto row = [&](const QString& label, QWidget* field, bool required = false) {
        description->addWidget(caption(label, field, this), w, 0);
        description->addWidget(field, w, 1);
        if (required)
            description->addWidget(RequiredPlaceholder(this), w, 2);
        ++w;
    };
    row(QStringLiteral("Nazwa"), edit("Nazwa"), true);
    row(QStringLiteral("Typ model"), edit("TypModel"));
    row(QStringLiteral("Nr ewidencyjny"), edit("NrEwidencyjny"));
    row(QStringLiteral("Nr fabryczny"), edit("NrFabryczny"));
    row(QStringLiteral("Etykieta"), edit("Etykieta"));
    row(QStringLiteral("Miejsce użytkowania"), edit("MiejsceUzytkowania"));

    auto* groups = new QHBoxLayout;
    groups->addLayout(withAsterisk(group("Wzorzec", QStringLiteral("Wzorzec / Przyrząd pomiarowy"),
                                         {QStringLiteral("Wzorzec"), QStringLiteral("Przyrząd")},
                                         {QStringLiteral("True"), QStringLiteral("False")})));
    groups->addWidget(
        group("Sprawny", QStringLiteral("Stan"), {QStringLiteral("Sprawny"), QStringLiteral("Nie sprawny")}, {}));
    groups->addLayout(withAsterisk(group("WloczonyDoEksp", QStringLiteral("Włączony do eksploatacji "), yesNo, {})));

    // One frame per kind of control: whether the item is subject to it, how often, what it checks.
    auto control = [&](const char* flag, const QString& isSubject, const char* period, const QString& frequency,
                       QList<std::pair<const char*, QString>> fields) {
        auto* frame = new QGroupBox(this);
        auto* s = new QGridLayout(frame);
        // The group spans two rows in the first column, beside the interval and the first text
        // field, so it does not push them apart.
        s->addLayout(withAsterisk(group(flag, isSubject, yesNo, {})), 0, 0, 2, 1);
        if (period) {
            // Created as a child of the window, the edit becomes a child of the frame once it
            // enters the frame's layout. Pole still finds it because findChild searches the whole
            // tree.
            auto* e = edit(period);
            s->addWidget(caption(frequency, e, frame), 0, 1);
            s->addWidget(e, 0, 2);
            s->addWidget(new QLabel(QStringLiteral("miesiące"), frame), 0, 3);
        }
        // The interval, when present, occupies row 0. Calibration thus has its interval in row 0,
        // range in 1 and requirements in 2, while the current check starts its requirements in row
        // 0.
        int r = period ? 1 : 0;
        for (const auto& [field, label] : fields) {
            auto* e = edit(field);
            s->addWidget(caption(label, e, frame), r, 1);
            // Spans the columns of the interval edit and of its unit, so the right edges line up.
            s->addWidget(e, r, 2, 1, 2);
            ++r;
        }
        s->setColumnStretch(2, 1);
        return frame;
    };

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addLayout(description);
    v->addLayout(groups);
    v->addWidget(control("Wzorcowanie", QStringLiteral("Podlega wzorcowaniu"), "CzasookresWzorcowan",
                         QStringLiteral("Częstość wzorcowania"),
                         {{"ZakresWzorcow", QStringLiteral("Zakres wzorcowania")},
                          {"WymaganiaWzorcow", QStringLiteral("Kontrola wzorcowania - wymagania")}}));
    v->addWidget(control("SprawdzenieOkr", QStringLiteral("Podlega sprawdzeniu okresowemu"), "CzasookresSprawdzenOkr",
                         QStringLiteral("Częstość sprawdzeń"),
                         {{"WymaganiaSprawdzenieOkr", QStringLiteral("Kontrola sprawdzeń okresowych - wymagania")}}));
    v->addWidget(control("SprawdzenieBiez", QStringLiteral("Podlega sprawdzeniu bieżącemu"), nullptr, {},
                         {{"WymaganiaSprawdzenieBiez", QStringLiteral("Kontrola sprawdzeń bieżących - wymagania")}}));
    v->addWidget(control("Konserwacja", QStringLiteral("Podlega konserwacji"), "CzasookresKonserwacji",
                         QStringLiteral("Częstość konserwacji"), {}));
    // Must come after every control is laid out, since the size hint depends on them. The width is
    // at least 620 and the height is the hint's own: a hint of 580 by 540 gives 620 by 540.
    setFixedSize(sizeHint().expandedTo(QSize(620, 0)));
}

EquipmentEditor::~EquipmentEditor()
{
    // Cleared only while it still points here, so destroying an older window does not lose a newer
    // one.
    if (Form15 == this)
        Form15 = nullptr;
}

// Matches type as well as name and gives null otherwise: "Wzorcowanie" is a radio group, so asking
// for it here finds nothing, while Grupa returns it.
kit::forms::DbEdit* EquipmentEditor::Pole(const QString& field) const
{
    return findChild<kit::forms::DbEdit*>(field);
}

kit::forms::DbRadioGroup* EquipmentEditor::Grupa(const QString& field) const
{
    return findChild<kit::forms::DbRadioGroup*>(field);
}

kit::db::Dataset* EquipmentEditor::GuardedDataset()
{
    return &DataModule4->TWyposazenie;
}
