/*
 * Builds one editor window for three kinds of control record and binds its widgets to the history
 * query of the chosen kind. The kind selects the dataset, the data source, the captions and the
 * set of rows. GuardedDataset hands the same query to the base class, so the fields and the base
 * class's guard must work on one dataset. OpenHistoryEditor passes the kind and its global pointer
 * to the opener, and the destructor clears that pointer. DataModule4 has to exist before any of
 * this runs.
 */
#include "lab/control_history_editor.h"

#include "core/data_module.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Konserwacja leaves the switch and takes the final return, so every path yields a dataset while
// the switch still lists each kind. The reference points into the data module and lives only as
// long as it does.
kit::db::Dataset& HistoryQuery(ControlKind kind)
{
    auto& dm = *DataModule4;
    switch (kind) {
    case ControlKind::Wzorcowanie:
        return dm.QWzorcowania;
    case ControlKind::PeriodicCheck:
        return dm.QSprawdzeniaO;
    case ControlKind::Konserwacja:
        break;
    }
    return dm.QKonserwacje;
}

// Keep the cases in step with HistoryQuery: the editor's fields read and write through this
// source, while the base class is given the query.
kit::db::DataSource& HistorySource(ControlKind kind)
{
    auto& dm = *DataModule4;
    switch (kind) {
    case ControlKind::Wzorcowanie:
        return dm.DSQWzorcowania;
    case ControlKind::PeriodicCheck:
        return dm.DSQSprawdzenaO;
    case ControlKind::Konserwacja:
        break;
    }
    return dm.DSQKonserwacja;
}

namespace {

// Here `data` and `next` are the captions of the two date rows. The field names behind those rows
// come from ControlDescription instead.
struct EditorDescriptor {
    const char* name;
    QString title;
    QString data;
    QString next;
};

EditorDescriptor description(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Wzorcowanie:
        return {"TForm23", QStringLiteral("Wzorcowania"), QStringLiteral("Data wzorcowania"), QStringLiteral("następne")};
    case ControlKind::PeriodicCheck:
        return {"TForm24", QStringLiteral("Sprawdzenia okresowe"), QStringLiteral("Data sprawdzenia okresowego"),
                QStringLiteral("Data następnego sprawdzenia")};
    case ControlKind::Konserwacja:
        break;
    }
    return {"TForm25", QStringLiteral("Konserwacje"), QStringLiteral("Data konserwacji"),
            QStringLiteral("Data następnej konserwacji")};
}

}  // namespace

ControlHistoryEditor::ControlHistoryEditor(ControlKind kind, QWidget* parent) : EditWindow(parent), kind_(kind)
{
    const EditorDescriptor o = description(kind);
    const ControlKindEntry& k = ControlDescription(kind);
    setObjectName(QString::fromLatin1(o.name));
    setWindowTitle(o.title);
    kit::db::DataSource& source = HistorySource(kind);

    navigator_ = SaveNavigator(source, this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    topRow->addStretch();
    topRow->addWidget(close_);

    // The object name equals the field name, so a widget can be found by the column it edits. The
    // lambda holds `source` by reference and is used only inside the constructor.
    auto edit = [&](const QString& field) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(field);
        e->setDataSource(&source);
        e->setDataField(field);
        return e;
    };
    auto* grid = new QGridLayout;
    int w = 0;
    // Puts caption, field and mark on grid row `w` and moves on. A calibration fills rows 0 to 5
    // (laboratory, certificate, date, state, standard's value, next date); the other kinds fill 0
    // to 2 (date, state, next date). The order of the calls is therefore the order on screen.
    auto row = [&](QLabel* label, QWidget* field, bool required) {
        // A field's messages name the caption beside it.
        if (!label->text().isEmpty())
            kit::forms::labelFor(label, field);
        grid->addWidget(label, w, 0);
        grid->addWidget(field, w, 1);
        // The flag only adds the mark in the third column; this lambda does not check the value.
        if (required)
            grid->addWidget(RequiredPlaceholder(this), w, 2);
        ++w;
    };
    if (kind == ControlKind::Wzorcowanie) {
        unit_ = edit(QStringLiteral("JednostkaWz"));
        row(new QLabel(QStringLiteral("Laboratorium wzorcujące"), this), unit_, false);
        certificate_ = edit(QStringLiteral("NrSwiadectwa"));
        row(new QLabel(QStringLiteral("Nr świadectwa "), this), certificate_, true);
    }
    date_ = new kit::forms::DbDateField(this);
    date_->setObjectName(k.DateField);
    date_->setDataSource(&source);
    date_->setDataField(k.DateField);
    row(new QLabel(o.data, this), date_, true);
    state_ = new kit::forms::DbRadioGroup(QStringLiteral("Stan:"), this);
    state_->setObjectName(QStringLiteral("Sprawny"));
    state_->setItems({QStringLiteral("Sprawny"), QStringLiteral("Nie sprawny")});
    state_->setColumns(2);
    state_->setDataSource(&source);
    state_->setDataField(QStringLiteral("Sprawny"));
    // The group carries its own caption "Stan:", so the label is empty. It still fills the first
    // column, and `row` skips labelFor for it.
    row(new QLabel(this), state_, true);
    if (kind == ControlKind::Wzorcowanie) {
        // The value of the standard means something for a reference standard only.
        signal_ = edit(QStringLiteral("Sygnal"));
        signalLabel_ = new QLabel(QStringLiteral("Wartość wzorca"), this);
        row(signalLabel_, signal_, false);
        // An unopened or empty equipment table gives a null QVariant, which counts as "not a
        // standard", as does a NULL in the field. The row is built either way and only hidden, so
        // Sygnal() and SignalLabel() are non-null for every calibration editor. The choice is made
        // once, when the window is built.
        const QVariant standard = DataModule4->TWyposazenie.isOpen() && !DataModule4->TWyposazenie.isEmpty()
                                      ? DataModule4->TWyposazenie.value(QStringLiteral("Wzorzec"))
                                      : QVariant();
        const bool show = !standard.isNull() && standard.toBool();
        signal_->setVisible(show);
        signalLabel_->setVisible(show);
    }
    next_ = edit(k.NextField);
    next_->setEnabled(false);
    row(new QLabel(o.next, this), next_, false);

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addLayout(grid);
    v->addStretch();
    // Measured last, after the standard's row has been shown or hidden, since a layout leaves
    // hidden widgets out of its hint. Only the width has a floor: a hint of 300 by 200 becomes 380
    // by 200.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

ControlHistoryEditor::~ControlHistoryEditor()
{
    // Compares addresses instead of asking for the kind, so a window that was never stored in a
    // global pointer leaves all three untouched.
    for (ControlHistoryEditor** f : {&Form23, &Form24, &Form25})
        if (*f == this)
            *f = nullptr;
}

kit::db::Dataset* ControlHistoryEditor::GuardedDataset()
{
    return &HistoryQuery(kind_);
}

// Each kind has a pointer of its own, which keeps the three windows apart although they share one
// class.
void OpenHistoryEditor(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Wzorcowanie: kit::forms::openModal(Form23, kind); break;
    case ControlKind::PeriodicCheck: kit::forms::openModal(Form24, kind); break;
    case ControlKind::Konserwacja: kit::forms::openModal(Form25, kind); break;
    }
}
