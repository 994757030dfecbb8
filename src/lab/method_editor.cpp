/*
 * Edits the catalogue's current method directly in Form5->TMetody, with no copy of its own, so
 * unsaved changes live in that shared dataset. The fields panel reports each pressed button by
 * name, and one dispatcher turns the name into a picker, a budget, a detail list or another modal
 * window. Pickers and budgets take their outcome from the global Wybrano, where 1 means a choice
 * was made, and then write into the method record. Five detail tables are tied to the catalogue's
 * current row and need the data module's dictionaries open for their looked-up columns.
 * DataModule4 and Form5 must therefore exist before the editor is built.
 */
#include "lab/method_editor.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "kit/text/numbers.h"
#include "lab/dictionary_window.h"
#include "lab/ireq_window.h"
#include "lab/limit_list_window.h"
#include "lab/method_detail_list.h"
#include "lab/method_fields_panel.h"
#include "lab/methods_window.h"
#include "lab/quantification_limit_window.h"
#include "lab/uncertainty_budget_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::Dataset;
using kit::db::DatasetState;
using kit::db::FieldType;

namespace {

// Starts with a space and has no full stop, because it is glued between a sentence and an ending
// that differs from list to list.
const QString kAfterPost = QStringLiteral(
    " Dane te mogą być wprowadzone po zatwierdzeniu lub zapisaniu metody. Użyj przycisków nawigacyjnych w lewym "
    "górnym rogu formularza");
const QString kUncertainty = QStringLiteral(
    "Wypełnij wszystkie wymagane pola metody badawczej i zatwierdź rekord, a następnie określ składowe niepewności. "
    "Składowe niepewności mogą być określone po zatwierdzeniu lub zapisaniu metody. Użyj przycisków nawigacyjnych w "
    "lewym górnym rogu formularza.");

// Builds the refusal shown when a button needs a saved method. Names without a branch, such as
// BudzetA or IREQ, get the uncertainty text.
QString detailsMessage(const QString& name)
{
    const QString start =
        QStringLiteral("Wypełnij wszystkie wymagane pola metody badawczej i zatwierdź rekord, a następnie określ ");
    if (name == QLatin1String("Normy"))
        return start + QStringLiteral("normy lub procedury.") + kAfterPost + QStringLiteral(".");
    if (name == QLatin1String("PodstawaNormatywu"))
        return start + QStringLiteral("podstawę normatywu.") + kAfterPost + QStringLiteral(".");
    if (name == QLatin1String("Personel"))
        return start + QStringLiteral("personel.") + kAfterPost + QStringLiteral(" aby zatwierdzić rekord.");
    if (name == QLatin1String("Zakres"))
        return start + QStringLiteral("zakres metody.") + kAfterPost + QStringLiteral(".");
    if (name == QLatin1String("Wyposazenie"))
        return start + QStringLiteral("wyposażenie badawcze.") + kAfterPost +
               QStringLiteral(" aby zatwierdzić rekord.");
    return kUncertainty;
}

// A new record counts as well as a changed one; both hold values that are not posted yet.
bool isEditing(const Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

// A picked value copied into the method; an empty one clears its field.
void copyField(Dataset& method, const char* field, const QVariant& val)
{
    method.fieldByName(QString::fromLatin1(field)).setValue(val);
}

// Leaves a record in Insert or Edit as it is, so a picker can add its values to changes already
// begun.
void toEdit(Dataset& method)
{
    if (!isEditing(method))
        method.edit();
}

// A pair's value handed to a budget window: fixed notation, 4 decimals, an empty value as 0.
QString pairText(const Dataset& method, const QString& field)
{
    // The cast is only there to reach the field for reading; the record is not changed.
    return kit::text::formatFixedPrecision(const_cast<Dataset&>(method).fieldByName(field).asFloat(), 4, 10);
}

}  // namespace

MethodEditor::MethodEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TWyposazenie(DataModule4->Database1, QStringLiteral("WYPDLAMETODY")),
      TNormy(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      TPersonel(DataModule4->Database1, QStringLiteral("PERSONELMETODY")),
      TZakres(DataModule4->Database1, QStringLiteral("ZAKRMETODY")),
      TPodstawyNDS(DataModule4->Database1, QStringLiteral("PODSTNDSMETODY"))
{
    setObjectName(QStringLiteral("TForm90"));
    setWindowTitle(QStringLiteral("Metoda badawcza"));
    // Drops a choice left over from an earlier window, because the pickers here act on the value
    // 1.
    Wybrano = 0;
    auto& dm = *DataModule4;

    // The looked-up columns resolve against the dictionaries of the data module.
    for (Dataset* dictionary :
         std::initializer_list<Dataset*>{&dm.TWyposazenie, &dm.TNormy, &dm.TPersonel, &dm.TNormatywy})
        if (!dictionary->isOpen()) {
            // Only dictionaries found closed are opened and remembered. The destructor closes just
            // those, so one that was already in use elsewhere stays open.
            dictionary->open();
            openDictionaries_.push_back(dictionary);
        }
    const QString key = QStringLiteral("NumerRec");
    // Reads as: take NrWyposazenia of the detail row, find the dictionary row with that NumerRec,
    // and show its Nazwa. The fields are declared before the tables are opened below.
    TWyposazenie.addLookupField("Nazwa", FieldType::Text, 64, "NrWyposazenia", dm.TWyposazenie, key, "Nazwa");
    TWyposazenie.addLookupField("NrEwidencyjny", FieldType::Text, 16, "NrWyposazenia", dm.TWyposazenie, key,
                                "NrEwidencyjny");
    TWyposazenie.addLookupField("Etykieta", FieldType::Text, 32, "NrWyposazenia", dm.TWyposazenie, key, "Etykieta");
    // NrNormy means two things here: in the detail table it is the key of the norm's record, in
    // the dictionary it is the norm's own number, shown as NumerNormy.
    TNormy.addLookupField("NumerNormy", FieldType::Text, 32, "NrNormy", dm.TNormy, key, "NrNormy");
    TNormy.addLookupField("TytulNormy", FieldType::Text, 220, "NrNormy", dm.TNormy, key, "Tytul");
    TPersonel.addLookupField("ImieNazwisko", FieldType::Text, 32, "NrPersonelu", dm.TPersonel, key, "ImieNazwisko");
    TPersonel.addLookupField("Stanowisko", FieldType::Text, 32, "NrPersonelu", dm.TPersonel, key, "Stanowisko");
    TPodstawyNDS.addLookupField("Numer", FieldType::Text, 45, "NrPodstawy", dm.TNormatywy, key, "Numer");
    TPodstawyNDS.addLookupField("Tytul", FieldType::Text, 215, "NrPodstawy", dm.TNormatywy, key, "Tytul");
    // Links each detail table to the catalogue through its Metoda index and the master's NumerRec,
    // so it holds the rows of the current method and not those of all methods.
    for (kit::db::Table* t : {&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS}) {
        t->setIndexName(QStringLiteral("Metoda"));
        t->setMasterSource(&Form5->DSMetody);
        t->setMasterFields(key);
        t->open();
    }

    auto* topRow = new QHBoxLayout;
    // Buttons join the top row as they are created, so the order of the calls is their order from
    // left to right.
    auto toolButton = [&](const char* name, const QString& str, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(str);
        b->setToolTip(hint);
        topRow->addWidget(b);
        return b;
    };
    post_ = toolButton("Zatwierdz", QStringLiteral("Zatwierdź"), QStringLiteral("Zatwierdź zmiany, rekord."));
    undo_ = toolButton("Cofnij", QStringLiteral("Cofnij"), QStringLiteral("Cofnij zmiany."));
    auto* help = toolButton("Pomoc", QStringLiteral("Pomoc"), QStringLiteral("Pomoc"));
    topRow->addStretch();
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setObjectName(QStringLiteral("Zamknij"));
    close_->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    topRow->addWidget(close_);
    connect(post_, &QToolButton::clicked, this, &MethodEditor::Zapisz);
    connect(undo_, &QToolButton::clicked, this, &MethodEditor::Anuluj);
    connect(help, &QToolButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Metody.pdf"))); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    fields_ = new MethodFieldsPanel(Form5->DSMetody, true, this);
    connect(fields_, &MethodFieldsPanel::button, this, [this](const QString& name) {
        // button() refuses by throwing, and an exception must not travel out through Qt's signal
        // delivery. It is turned into a message here, which also covers failures inside the
        // pickers and budgets.
        try {
            button(name);
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(fields_);
    scroll->setWidgetResizable(true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(scroll, 1);
    resize(760, 760);
}

MethodEditor::~MethodEditor()
{
    // The detail tables go first, since their lookup fields refer to the dictionaries closed next.
    closeDetails();
    for (Dataset* d : openDictionaries_)
        d->close();
    if (Form90 == this)
        Form90 = nullptr;
}

void MethodEditor::closeDetails()
{
    for (Dataset* d : std::initializer_list<Dataset*>{&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS})
        d->close();
}

void MethodEditor::Zapisz()
{
    // Taking the focus away gives a field still being typed in the chance to hand its text to the
    // record. Testing the state first could miss that last change.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    Dataset& method = Form5->TMetody;
    if (!isEditing(method))
        return;
    // A failed post is shown and not passed on, so the caller cannot tell it from success; the
    // window stays open in both cases.
    try {
        method.post();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

// Cancelling can bring back another domain or uncertainty mode, so the panel is laid out again
// without waiting for it to notice the difference.
void MethodEditor::Anuluj()
{
    Form5->TMetody.cancel();
    fields_->SetLayout();
}

void MethodEditor::closeEvent(QCloseEvent* event)
{
    if (QWidget* w = focusWidget())
        w->clearFocus();
    Dataset& method = Form5->TMetody;
    if (isEditing(method)) {
        // The question is put so that Tak (1) returns to the form and Nie (2) closes it without
        // the changes.
        const quint8 answer = PokazKomunikat(
            RecordChangesQuestion +
                QStringLiteral("\nWciśnij \"Tak\" jeśli chcesz powrócić do formularza i zatwierdzić zmiany, lub "
                               "\"Nie\" jeśli chcesz zamknąć formularz bez wprowadzania zmian."),
            2, QStringLiteral("Tak"));
        if (answer == 1) {
            event->ignore();
            return;
        }
        // The unsaved values are dropped before the detail tables close. The destructor calls
        // closeDetails() again, so closing must stay harmless for tables already closed.
        if (answer == 2) {
            method.cancel();
            closeDetails();
        }
        // Closed otherwise: the changes stay for the catalogue to decide.
    }
    // Set whenever closing goes ahead, even after the changes were dropped; Accepted therefore
    // does not mean that anything was saved.
    setResult(QDialog::Accepted);
    event->accept();
}

// QDialog answers Escape with reject(), which would hide the window without a close event. Going
// through close() makes Escape ask the same question as the other ways out.
void MethodEditor::reject()
{
    close();
}

// The order of the tests matters. The three pickers and the quantification limit come first
// because they must work while a method is still being filled in; everything after the state check
// needs a posted record.
void MethodEditor::button(const QString& name)
{
    if (name == QLatin1String("PrzyciskZwiazek"))
        return chooseCompound();
    if (name == QLatin1String("PrzyciskPodwykonawca"))
        return chooseSubcontractor();
    if (name == QLatin1String("PrzyciskMetodaPob"))
        return chooseSamplingMethod();
    if (name == QLatin1String("ObliczanieGranicy")) {
        kit::forms::openModal(Form160);
        return;
    }
    // The rest need a saved method.
    Dataset& method = Form5->TMetody;
    // An existing method with pending edits is refused too, not only a new one. Details hang on
    // the key of a stored record, and budget() ends with a post that would otherwise save those
    // pending edits along with its own two values.
    if (method.isEmpty() || isEditing(method))
        throw kit::Error(detailsMessage(name));
    if (name.startsWith(QLatin1String("Budzet")))
        return budget(name);
    if (name == QLatin1String("IREQ")) {
        kit::forms::openModal(Form106);
        return;
    }
    openDetails(name);
}

// The names are the ones the panel gives its buttons. An unknown name opens nothing and raises no
// error.
void MethodEditor::openDetails(const QString& name)
{
    if (name == QLatin1String("Normy"))
        kit::forms::openModal(Form26, DetailList::Normy, DSNormy);
    else if (name == QLatin1String("PodstawaNormatywu"))
        kit::forms::openModal(Form47, DetailList::LimitBases, DSPodstwayNDS);
    else if (name == QLatin1String("Personel"))
        kit::forms::openModal(Form27, DetailList::Personel, DSPersonel);
    else if (name == QLatin1String("Zakres"))
        kit::forms::openModal(Form28, DetailList::Zakres, DSZakres);
    else if (name == QLatin1String("Wyposazenie")) {
        // Only equipment in service can be chosen while the list is open.
        Dataset& equipment = DataModule4->TWyposazenie;
        Form13 = new MethodDetailList(DetailList::Wyposazenie, DSWyposazenie);
        equipment.setFilter(kit::db::Filter::equals(QStringLiteral("WloczonyDoEksp"), true));
        equipment.setFiltered(true);
        kit::forms::openModal(Form13, DetailList::Wyposazenie, DSWyposazenie);
        // The filter sits on the data module's shared dictionary, so it comes off once the modal
        // list returns. Left on, it would hide equipment out of service from every other user of
        // that table.
        equipment.setFilter({});
        equipment.setFiltered(false);
    }
}

void MethodEditor::chooseCompound()
{
    Dataset& nds = DataModule4->TNDSY;
    Form4 = new LimitListWindow;
    // The panel enables this button only for layouts with a compound, and for those the list is
    // narrowed to rows whose Czynnik is C.
    if (fields_->LayoutData().Compound) {
        nds.setFilter(kit::db::Filter::equals(QStringLiteral("Czynnik"), QStringLiteral("C")));
        nds.setFiltered(true);
    }
    kit::forms::openModal(Form4);
    try {
        // The choice is the current row of the limits table, so it is read before the filter is
        // lifted and the table closed. The method is left in edit state; nothing is stored until
        // the user confirms it.
        if (Wybrano == 1) {
            Dataset& method = Form5->TMetody;
            toEdit(method);
            copyField(method, "Cecha", nds.fieldByName(QStringLiteral("Nazwa")).value());
            copyField(method, "NDS", nds.fieldByName(QStringLiteral("Wartosc1L")).value());
            copyField(method, "NDSCH", nds.fieldByName(QStringLiteral("Wartosc2L")).value());
            copyField(method, "NDSP", nds.fieldByName(QStringLiteral("Wartosc3L")).value());
        }
    } catch (...) {
        // Same clean-up as on the normal path, so a failed copy does not leave the shared table
        // filtered or open. The error then goes on to the handler around button().
        nds.setFilter({});
        nds.setFiltered(false);
        nds.close();
        throw;
    }
    nds.setFilter({});
    nds.setFiltered(false);
    nds.close();
}

void MethodEditor::chooseSubcontractor()
{
    Dataset& subcontractors = DataModule4->TPodwykonawcy;
    kit::forms::openModal(Form9, Dictionary::Subcontractors);
    // Choosing is not enough: the dictionary may have been closed or left empty in its window, and
    // then there is no row to copy from. The name and the certificate number are taken from the
    // same row, so the two stay in step.
    if (Wybrano == 1 && subcontractors.isOpen() && subcontractors.rowCount() > 0) {
        Dataset& method = Form5->TMetody;
        toEdit(method);
        copyField(method, "Podwykonawca", subcontractors.fieldByName(QStringLiteral("NazwaPodwykonawcy")).value());
        copyField(method, "NrCertyfikatuPodwykonawcy",
                  subcontractors.fieldByName(QStringLiteral("NrCertyfikatu")).value());
    }
    subcontractors.close();
}

void MethodEditor::chooseSamplingMethod()
{
    Dataset& methods = DataModule4->TMetodaPob;
    kit::forms::openModal(Form10, Dictionary::SamplingMethods);
    // Same guard as for the subcontractor; with no choice or no rows the method is not even put
    // into edit state.
    if (Wybrano == 1 && methods.isOpen() && methods.rowCount() > 0) {
        Dataset& method = Form5->TMetody;
        toEdit(method);
        copyField(method, "MetodaPobProbekPow", methods.fieldByName(QStringLiteral("Metoda")).value());
    }
    methods.close();
}

// BudzetB and BudzetA are matched by name and any other name counts as the fibres budget, kind C.
// The three selections below must agree, or one budget's result would land in another group's
// fields.
void MethodEditor::budget(const QString& name)
{
    const MethodLayout& u = fields_->LayoutData();
    const UncertaintyGroup& g = name == QLatin1String("BudzetB")   ? u.B
                                : name == QLatin1String("BudzetA") ? u.A
                                                                   : u.FibresGroup;
    const UncertaintyBudget kind = name == QLatin1String("BudzetB")   ? UncertaintyBudget::B
                                   : name == QLatin1String("BudzetA") ? UncertaintyBudget::A
                                                                      : UncertaintyBudget::C;
    // A reference to the global pointer, so the assignment below fills Form11, Form12 or Form127
    // itself.
    UncertaintyBudgetWindow*& window = kind == UncertaintyBudget::B   ? Form11
                                       : kind == UncertaintyBudget::A ? Form12
                                                                      : Form127;
    Dataset& method = Form5->TMetody;
    window = new UncertaintyBudgetWindow(kind);
    // The first field of a pair holds the percentage and the second the value in units, which is
    // why the window gets the unit of the second.
    window->SetUnit(g.Unit2);
    window->SetResults(pairText(method, g.Pole1), pairText(method, g.Pole2));
    kit::forms::openModal(window, kind);
    if (Wybrano != 1)
        return;
    // Unlike the pickers, this posts at once. button() let through only a method without pending
    // edits, so the two results are all that gets stored.
    toEdit(method);
    method.fieldByName(g.Pole1).setValue(BuforNiepewnosci.Percent);
    method.fieldByName(g.Pole2).setValue(BuforNiepewnosci.Units);
    method.post();
}
