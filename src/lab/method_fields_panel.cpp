/*
 * Shows one method through controls bound to a data source, as an editor or as a read-only view.
 * All controls are built once, each under an object name, and SetLayout() later finds them by that
 * name to enable, hide, caption or rebind them. What it applies comes from MethodLayoutOf, given
 * the record's domain code and uncertainty mode. Signals of the data source lead to a new layout
 * only when one of those two has changed. Buttons do no work themselves: they emit their name, and
 * the owner decides what to do.
 */
#include "lab/method_fields_panel.h"

#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::DbEdit;
using kit::forms::DbRadioGroup;

namespace {

// Stored values for the two-way choices, paired with the captions by position: with "Akredytowana"
// listed first, picking it means True.
const QStringList kYesNo{QStringLiteral("True"), QStringLiteral("False")};

// Decimals are typed as digits only; any other key is dropped with the system beep.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(obj, event);
        const auto* k = static_cast<QKeyEvent*>(event);
        // Passes on what is not typed text: Backspace, keys without text such as the arrows, and
        // control characters such as Tab or Enter. Returning false lets the edit field handle the
        // key as usual.
        if (k->key() == Qt::Key_Backspace || k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        // Only the ASCII digits count. "5" goes through, while a comma, a minus or a space reaches
        // the beep below.
        if (k->text().size() == 1 && k->text().at(0) >= QLatin1Char('0') && k->text().at(0) <= QLatin1Char('9'))
            return false;
        QApplication::beep();
        // True tells Qt that the event is dealt with, so the character never reaches the field.
        return true;
    }
};

// Marks a field as obligatory for the eye only; nothing is checked here. The mark is used in the
// editable panel alone.
QLabel* required(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("*)"), parent);
    l->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    return l;
}

}  // namespace

MethodFieldsPanel::MethodFieldsPanel(kit::db::DataSource& method, bool editable, QWidget* parent)
    : QWidget(parent), method_(method), editable_(editable)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    // Number of the next free grid row. Whatever takes a row must move it on, since the later
    // placements and the marks in column 4 are counted from it.
    int w = 0;
    // Puts the label in column 0 and the field with up to two companions in one box across columns
    // 1 to 3; column 4 stays free for the obligatory mark. Null companions are skipped, which is
    // how the read-only view passes its absent buttons.
    auto row = [&](QWidget* fieldLabel, QWidget* field, QWidget* after = nullptr, QWidget* further = nullptr) {
        if (fieldLabel)
            grid->addWidget(fieldLabel, w, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(field, 1);
        if (after)
            h->addWidget(after);
        if (further)
            h->addWidget(further);
        grid->addLayout(h, w, 1, 1, 3);
        ++w;
    };

    grid->addWidget(new QLabel(QStringLiteral("Dziedzina badań"), this), w, 0);
    domain_ = new QLabel(this);
    domain_->setObjectName(QStringLiteral("NazwaDziedziny"));
    domain_->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    grid->addWidget(domain_, w++, 1, 1, 3);

    row(label(QStringLiteral("EtykietaOpis"), QStringLiteral("Opis metody")), field(QStringLiteral("Opis")));
    row(label(QStringLiteral("EtykietaCecha"), QStringLiteral("Oznaczany związek (dla chemii i metali)")),
        field(QStringLiteral("Cecha")),
        editable_ ? ellipsisButton(QStringLiteral("PrzyciskZwiazek"), QStringLiteral("Wprowadź związek z listy"))
                  : nullptr);
    // The converter's label is created empty; SetLayout() gives it its caption and hides it
    // together with its field where the domain has none.
    row(label(QStringLiteral("EtykietaCechaKrotko"), QStringLiteral("Oznaczany związek nazwa skrócona")),
        field(QStringLiteral("CechaKrotko")), label(QStringLiteral("EtykietaPrzelicznik"), {}),
        field(QStringLiteral("PrzelicznikPPMnaMG")));
    row(label(QStringLiteral("EtykietaMetodaPob"), QStringLiteral("Metoda pobierania próbek powietrza")),
        field(QStringLiteral("MetodaPobProbekPow")),
        editable_ ? ellipsisButton(QStringLiteral("PrzyciskMetodaPob"), QStringLiteral("Wprowadź metodę z listy"))
                  : nullptr);

    auto* choices = new QHBoxLayout;
    // Each choice is named after its field, and both store True for the first caption and False
    // for the second.
    choices->addWidget(choice(QStringLiteral("Akredytowana"), {},
                              {QStringLiteral("Akredytowana"), QStringLiteral("Nie akredytowana")}, kYesNo));
    choices->addWidget(choice(QStringLiteral("Wlasna"), {},
                              {QStringLiteral("Metoda własna"), QStringLiteral("Metoda podzlecana")}, kYesNo));
    if (editable_)
        choices->addWidget(required(this));
    grid->addLayout(choices, w++, 0, 1, 4);

    row(label(QStringLiteral("EtykietaPodwykonawca"), QStringLiteral("Podwykonawca")),
        field(QStringLiteral("Podwykonawca")),
        editable_
            ? ellipsisButton(QStringLiteral("PrzyciskPodwykonawca"), QStringLiteral("Wprowadź podwykonawcę z listy"))
            : nullptr);
    row(label(QStringLiteral("EtykietaNrCertyfikatu"), QStringLiteral("Nr certyfikatu podwykonawcy")),
        field(QStringLiteral("NrCertyfikatuPodwykonawcy")));

    auto* nds = new QHBoxLayout;
    // Column name and caption are kept apart because they can differ: the field NDSCH is shown as
    // NDSCh.
    for (const auto& [name, title] : {std::pair{"NDS", "NDS"}, {"NDSCH", "NDSCh"}, {"NDSP", "NDSP"}}) {
        nds->addWidget(new QLabel(QString::fromLatin1(title), this));
        nds->addWidget(field(QString::fromLatin1(name)));
        nds->addWidget(new QLabel(QStringLiteral("mg/m3"), this));
    }
    grid->addLayout(nds, w++, 0, 1, 4);

    // The names given here are the ones MethodEditor compares when it opens a detail list, so a
    // renamed button would no longer open anything. The read-only view leaves out the whole row
    // and all later rows move up by one.
    if (editable_) {
        auto* details = new QHBoxLayout;
        details->addWidget(textButton(QStringLiteral("PodstawaNormatywu"), QStringLiteral("Podstawa normatywu"),
                                      QStringLiteral("Wprowadź podstawę z listy")));
        details->addWidget(textButton(QStringLiteral("Normy"), QStringLiteral("Normy lub procedury"),
                                      QStringLiteral("Normy lub udokumentowane w jednostce akredytującej procedury")));
        details->addWidget(textButton(QStringLiteral("Personel"), QStringLiteral("Uprawniony personel"),
                                      QStringLiteral("Uprawniony do badań personel")));
        details->addWidget(textButton(QStringLiteral("Zakres"), QStringLiteral("Zakres metody"),
                                      QStringLiteral("Zakres pomiarowy metody.")));
        details->addWidget(textButton(QStringLiteral("Wyposazenie"), QStringLiteral("Wyposażenie badawcze"),
                                      QStringLiteral("Wyposażenie badawcze do uzyskania wielkości wejściowych")));
        grid->addLayout(details, w++, 0, 1, 4);
    }

    auto* limit = label(QStringLiteral("EtykietaGranica"), QStringLiteral("Granica oznaczalności"));
    limit->setToolTip(QStringLiteral("Dolna granica oznaczalności"));
    row(limit, field(QStringLiteral("GranicaOznaczalnosci")), label(QStringLiteral("JednostkaGranicy"), {}),
        editable_ ? textButton(QStringLiteral("ObliczanieGranicy"), QStringLiteral("Obliczanie granicy oznaczalności"),
                               QStringLiteral("Określ sposób obliczania granicy oznaczalności"))
                  : nullptr);
    // row() has already moved on, so the row just filled is w - 1. In the editor w is 11 here and
    // the mark goes to row 10.
    if (editable_)
        grid->addWidget(required(this), w - 1, 4);

    // Captions and stored values go by position: the second caption, with k=2, is kept as 2 and
    // the third, with k=1,65, as 3.
    grid->addWidget(choice(QStringLiteral("OblNiepRozsz"), QStringLiteral("Obliczaj niepewność:"),
                           {QStringLiteral("Standardową"), QStringLiteral("Rozszerzoną k=2, dwustr. 95% przedział"),
                            QStringLiteral("Rozszerzoną k=1,65, jednostr. 95% przedział")},
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                    w, 0, 1, 4);
    // Uses w itself, not w - 1, because this row is placed directly and counted only afterwards.
    if (editable_)
        grid->addWidget(required(this), w, 4);
    ++w;

    auto* multiple = field(QStringLiteral("KrotnoscMiejsc"));
    // Qt does not take ownership of an event filter; making the field its parent lets both go
    // together.
    if (editable_)
        multiple->installEventFilter(new DigitsOnlyFilter(multiple));
    row(label(QStringLiteral("EtykietaKrotnosc"), QStringLiteral("Krotność normy (miejsc po przecinku)")), multiple);
    row(label(QStringLiteral("EtykietaWynikMiejsc"), {}), field(QStringLiteral("WynikMiejsc")));
    if (editable_) {
        // Two rows were added since the last mark. In the editor w is now 14, so the marks belong
        // to row 12 for KrotnoscMiejsc and row 13 for WynikMiejsc.
        grid->addWidget(required(this), w - 2, 4);
        grid->addWidget(required(this), w - 1, 4);
    }

    auto* mode = new QHBoxLayout;
    mode->addWidget(choice(QStringLiteral("NiepWlasnaLab"), {},
                           {QStringLiteral("Niepewność oszacowana w laboratorium dla wskaźnika narażenia"),
                            QStringLiteral("Niepewność obliczana przez program na podstawie budżetu")},
                           kYesNo),
                    1);
    if (editable_) {
        mode->addWidget(required(this));
        mode->addWidget(
            textButton(QStringLiteral("IREQ"), QStringLiteral("IREQ"), QStringLiteral("Niepewność wskaźnika IREQmin")));
    }
    grid->addLayout(mode, w++, 0, 1, 4);

    // Four groups of the same build, of which the layout shows those it needs. The first gets no
    // budget name and so no budget button. BudzetC belongs to the fibres group, matching the
    // fallback in MethodEditor::budget.
    grid->addWidget(group(QStringLiteral("GrupaWlasna"), {}), w++, 0, 1, 4);
    grid->addWidget(group(QStringLiteral("GrupaB"), QStringLiteral("BudzetB")), w++, 0, 1, 4);
    grid->addWidget(group(QStringLiteral("GrupaA"), QStringLiteral("BudzetA")), w++, 0, 1, 4);
    grid->addWidget(group(QStringLiteral("GrupaWlokna"), QStringLiteral("BudzetC")), w++, 0, 1, 4);
    // The empty row after the last one takes up spare height and keeps the others together at the
    // top.
    grid->setRowStretch(w, 1);

    // Has to come after the last field is created: the search goes through all descendants and so
    // reaches the fields inside the groups too. Radio groups were already locked in choice().
    if (!editable_)
        for (auto* e : findChildren<DbEdit*>())
            e->setReadOnly(true);
    // Runs on every signal of the data source, so it first compares the two values that decide the
    // layout. Moving between methods of the same domain and mode leaves the controls alone, while
    // switching NiepWlasnaLab rearranges the groups.
    auto changed = [this] {
        kit::db::Dataset* d = method_.dataset();
        const bool hasRows = d && d->isOpen() && d->rowCount() > 0;
        const QString code = hasRows ? d->fieldByName(QStringLiteral("Dziedzina")).asString() : QString();
        const QVariant mode = hasRows ? d->fieldByName(QStringLiteral("NiepWlasnaLab")).value() : QVariant();
        if (!arranged_ || code != code_ || mode != mode_)
            SetLayout();
    };
    // All three signals are needed: another record, an edited value and a change of state, such as
    // a cancelled edit, can each bring a different domain or mode.
    connect(&method_, &kit::db::DataSource::currentChanged, this, changed);
    connect(&method_, &kit::db::DataSource::dataChanged, this, changed);
    connect(&method_, &kit::db::DataSource::stateChanged, this, changed);
    // The first layout is made directly, since a source that stays still sends no signal.
    SetLayout();
}

// The column name doubles as the object name, and Pole() relies on that to find the field again.
DbEdit* MethodFieldsPanel::field(const QString& name)
{
    auto* e = new DbEdit(this);
    e->setObjectName(name);
    e->setDataSource(&method_);
    e->setDataField(name);
    return e;
}

QLabel* MethodFieldsPanel::label(const QString& name, const QString& str)
{
    auto* l = new QLabel(str, this);
    l->setObjectName(name);
    return l;
}

QToolButton* MethodFieldsPanel::ellipsisButton(const QString& name, const QString& hint)
{
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    b->setObjectName(name);
    b->setToolTip(hint);
    // Kept under the name it emits, so that SetLayout() can reach the button through
    // ButtonNamed().
    buttons_.insert(name, b);
    connect(b, &QToolButton::clicked, this, [this, name] { emit button(name); });
    return b;
}

QPushButton* MethodFieldsPanel::textButton(const QString& name, const QString& str, const QString& hint)
{
    auto* b = new QPushButton(str, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    buttons_.insert(name, b);
    connect(b, &QPushButton::clicked, this, [this, name] { emit button(name); });
    return b;
}

// Items and values are matched by position and must have the same length and order. The read-only
// state is set here because the sweep at the end of the constructor covers edit fields only.
DbRadioGroup* MethodFieldsPanel::choice(const QString& field, const QString& title, const QStringList& items,
                                        const QStringList& values)
{
    auto* g = new DbRadioGroup(title, this);
    g->setObjectName(field);
    g->setItems(items);
    g->setValues(values);
    g->setDataSource(&method_);
    g->setDataField(field);
    if (!editable_)
        g->setReadOnly(true);
    return g;
}

// Builds a frame with two rows of caption, field and unit. The fields get the data source but no
// column yet; setGroup() binds them according to the layout. Names such as Pole1 repeat in each of
// the four groups, so they must be looked up inside the group and not in the panel.
QGroupBox* MethodFieldsPanel::group(const QString& name, const QString& budget)
{
    auto* g = new QGroupBox(this);
    g->setObjectName(name);
    auto* s = new QGridLayout(g);
    for (int i = 1; i <= 2; ++i) {
        auto* row = new QLabel(g);
        row->setObjectName(QStringLiteral("Wiersz%1").arg(i));
        auto* e = new DbEdit(g);
        e->setObjectName(QStringLiteral("Pole%1").arg(i));
        e->setDataSource(&method_);
        auto* unit = new QLabel(g);
        unit->setObjectName(QStringLiteral("Jednostka%1").arg(i));
        s->addWidget(row, i - 1, 0);
        s->addWidget(e, i - 1, 1);
        s->addWidget(unit, i - 1, 2);
    }
    // Only an editable panel with a budget name gets the button, placed beside the fields and
    // spanning both rows.
    if (editable_ && !budget.isEmpty()) {
        auto* b = new QPushButton(QStringLiteral("Budżet"), g);
        b->setObjectName(budget);
        b->setToolTip(QStringLiteral("Utwórz/aktualizuj budżet niepewności i oblicz złożoną niepewność standardową"));
        b->setMinimumHeight(48);
        buttons_.insert(budget, b);
        connect(b, &QPushButton::clicked, this, [this, budget] { emit button(budget); });
        s->addWidget(b, 0, 3, 2, 1);
    }
    return g;
}

// Relies on the names given in group(): the lookups are used without a test, so a renamed row
// label, field or unit would mean a null pointer here.
void MethodFieldsPanel::setGroup(QGroupBox* g, const UncertaintyGroup& description)
{
    g->setVisible(description.Visible);
    g->setTitle(description.Tytul);
    const QString rows[] = {description.Wiersz1, description.Wiersz2};
    const QString fields[] = {description.Pole1, description.Pole2};
    const QString units[] = {description.Unit1, description.Unit2};
    for (int i = 0; i < 2; ++i) {
        g->findChild<QLabel*>(QStringLiteral("Wiersz%1").arg(i + 1))->setText(rows[i]);
        g->findChild<QLabel*>(QStringLiteral("Jednostka%1").arg(i + 1))->setText(units[i]);
        auto* e = g->findChild<DbEdit*>(QStringLiteral("Pole%1").arg(i + 1));
        // The same field can show different columns in different modes. It is rebound only when
        // the column really changes, which spares needless work when a layout is repeated.
        if (e->dataField() != fields[i])
            e->setDataField(fields[i]);
    }
    // The group without a budget and every group of the read-only view have no button, so the
    // search may find nothing.
    if (auto* b = g->findChild<QPushButton*>())
        b->setVisible(description.Budget);
}

// With no dataset, a closed one or one without rows, the code is empty and the mode an invalid
// variant, and the layout for those values is applied. Calling it repeatedly is fine; Anuluj() in
// the editor does so without checking for a change.
void MethodFieldsPanel::SetLayout()
{
    kit::db::Dataset* d = method_.dataset();
    const bool hasRows = d && d->isOpen() && d->rowCount() > 0;
    const QString code = hasRows ? d->fieldByName(QStringLiteral("Dziedzina")).asString() : QString();
    const QVariant mode = hasRows ? d->fieldByName(QStringLiteral("NiepWlasnaLab")).value() : QVariant();
    layout_ = MethodLayoutOf(code, mode, editable_ ? MethodView::Editor : MethodView::Lista);
    // Remembered before any control is touched. If a change below makes the data source signal
    // again, the comparison finds the same values and does not start a second layout.
    code_ = code;
    mode_ = mode;
    arranged_ = true;

    domain_->setText(layout_.DomainName);
    // Compound fields are greyed out and stay in place when the domain has no compound, whereas
    // the converter further down is hidden altogether. Labels and picker buttons follow the same
    // flag, so a disabled field cannot be filled through its picker.
    for (const char* name : {"Cecha", "CechaKrotko", "MetodaPobProbekPow"})
        Pole(QString::fromLatin1(name))->setEnabled(layout_.Compound);
    for (const char* name : {"EtykietaCecha", "EtykietaCechaKrotko", "EtykietaMetodaPob"})
        Etykieta(QString::fromLatin1(name))->setEnabled(layout_.Compound);
    for (const char* name : {"PrzyciskZwiazek", "PrzyciskMetodaPob"})
        if (auto* b = ButtonNamed(QString::fromLatin1(name)))
            b->setEnabled(layout_.Compound);
    Pole(QStringLiteral("KrotnoscMiejsc"))->setEnabled(layout_.UsesMultiples);
    Etykieta(QStringLiteral("EtykietaKrotnosc"))->setEnabled(layout_.UsesMultiples);
    Pole(QStringLiteral("PrzelicznikPPMnaMG"))->setVisible(layout_.Przelicznik);
    Etykieta(QStringLiteral("EtykietaPrzelicznik"))->setVisible(layout_.Przelicznik);
    Etykieta(QStringLiteral("EtykietaPrzelicznik"))->setText(layout_.ConverterTitle);
    Etykieta(QStringLiteral("JednostkaGranicy"))->setText(layout_.LimitUnit);
    Etykieta(QStringLiteral("EtykietaWynikMiejsc"))->setText(layout_.WynikMiejscTitle);
    if (auto* b = ButtonNamed(QStringLiteral("ObliczanieGranicy")))
        b->setVisible(layout_.LimitComputation);
    if (auto* b = ButtonNamed(QStringLiteral("IREQ")))
        b->setVisible(layout_.Ireq);
    // Comes last and hands each group its own part of the layout, including whether it is visible
    // at all.
    setGroup(Grupa(QStringLiteral("GrupaWlasna")), layout_.Wlasna);
    setGroup(Grupa(QStringLiteral("GrupaB")), layout_.B);
    setGroup(Grupa(QStringLiteral("GrupaA")), layout_.A);
    setGroup(Grupa(QStringLiteral("GrupaWlokna")), layout_.FibresGroup);
}

// Returns null for an unknown name. It suits the fields named after a column; Pole1 and Pole2
// exist once per group, and asking for them here would give just one of the four.
DbEdit* MethodFieldsPanel::Pole(const QString& field) const
{
    return findChild<DbEdit*>(field);
}

DbRadioGroup* MethodFieldsPanel::Choice(const QString& field) const
{
    return findChild<DbRadioGroup*>(field);
}

QGroupBox* MethodFieldsPanel::Grupa(const QString& name) const
{
    return findChild<QGroupBox*>(name);
}

QLabel* MethodFieldsPanel::Etykieta(const QString& name) const
{
    return findChild<QLabel*>(name);
}

// Answers from the map filled as buttons are made; a name without a button gives null, which
// callers have to test.
QAbstractButton* MethodFieldsPanel::ButtonNamed(const QString& name) const
{
    return buttons_.value(name);
}
