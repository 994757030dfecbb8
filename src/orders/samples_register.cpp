/*
 * Lists air samples in a read-only grid by building one SQL union over the sample tables and
 * running it in Query1. The panel's choices become a Choice, from which opener() derives the SQL
 * conditions, their parameters and the sort key, then reopens the query. That happens on "Wykonaj"
 * and once by itself after the window first appears. The printouts and the export read the same
 * Query1, so they show the rows of the last build, while their layout follows the kind now chosen
 * in the panel.
 */
#include "orders/samples_register.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "core/wait_feedback.h"
#include "kit/forms/opener.h"
#include "orders/register_sources.h"
#include "orders/samples_register_export.h"
#include "orders/samples_register_printout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

// The grid, the printouts and the RTF export all take their domain text from here, so a change of
// wording reaches the three together.
QString SamplesRegisterDomain(const QString& code)
{
    return DomainWordingOf(code).samplesRegister;
}

namespace {

// Builds the sub-selection of one sample table. The results are joined in a union, so each source
// must yield the same ten columns in the same order; what a source lacks is filled with a constant
// rather than left out.
QString select(const SampleSource& z)
{
    const QString sampleNumber = QStringLiteral("S.") + z.number;
    // A source without a time column gives the constant 0, which the export later writes as "---".
    // The dust wording below is likewise a constant, padded with blanks to 48 characters: "sączki"
    // has 6, so 42 blanks follow.
    const QString samplingTime = z.time.isEmpty() ? QStringLiteral("0") : QStringLiteral("S.") + z.time;
    // Dust samples are filters, whatever their method says.
    const QString kind = z.chemical ? QStringLiteral("M.MetodaPobProbekPow")
                                    : QStringLiteral("'%1'").arg(QStringLiteral("sączki").leftJustified(48));
    QString sql = QStringLiteral(
                      "SELECT %1 AS NrProbki, %2 AS CzasPobierania, W.DataBadan, W.Stanowisko, "
                      "ZL.DataPrzyjecia, ZL.NumerEwidencyjnyZlecania, K.NazwaSkrocona, M.Dziedzina, "
                      "M.CechaKrotko, %3 AS MetodaPobProbekPow FROM %4 S ")
                      .arg(sampleNumber, samplingTime, kind, z.samples);
    // The reference to the workplace row sits either in the sample itself or in an activity row
    // between the two. With activities the join below reads "W.NumerRec = A.<toWorkplace>",
    // otherwise "W.NumerRec = S.<toWorkplace>".
    QString linkOwner = QStringLiteral("S.");
    if (!z.activities.isEmpty()) {
        sql += QStringLiteral("LEFT OUTER JOIN %1 A ON A.NumerRec = S.%2 ").arg(z.activities, z.toActivity);
        linkOwner = QStringLiteral("A.");
    }
    // The outer joins keep a sample whose workplace, order, client or method row is missing; those
    // columns are then null. Samples without a number, null or empty, are dropped. The WHERE must
    // stay last and always be present, because further conditions begin with " AND".
    sql += QStringLiteral(
               "LEFT OUTER JOIN %1 W ON W.NumerRec = %2%3 "
               "LEFT OUTER JOIN ZAKRESZLECENIA Z ON Z.NumerRec = W.NrZleceniaZakr "
               "LEFT OUTER JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia "
               "LEFT OUTER JOIN KLIENT K ON K.NumerRec = ZL.NrKlienta "
               "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
               "WHERE %4 IS NOT NULL AND %4 <> ''")
               .arg(z.workplaces, linkOwner, z.toWorkplace, sampleNumber);
    return sql;
}

}  // namespace

QString SamplesRegisterSql(SampleKind sampleKind, const QList<RegisterCondition>& conditions, const QString& ordering)
{
    QStringList selects;
    // For "Wszystkie" the first test already lets each source in. Otherwise the inner comparison
    // is true for "Chemiczne" and false for "Pyłowe", so it picks the sources whose chemical flag
    // is set or unset respectively.
    for (const SampleSource& z : sampleSources())
        if (sampleKind == SampleKind::Wszystkie || z.chemical == (sampleKind == SampleKind::Chemiczne))
            selects.append(select(z));
    return RegisterSql(selects, conditions, ordering);
}

SamplesRegisterFilter::SamplesRegisterFilter(kit::db::Database& database, QWidget* parent)
    : QFrame(parent), Table1(database, QStringLiteral("O_METODAPOBPR")), DSTable1(&Table1)
{
    setObjectName(QStringLiteral("TFrame122"));
    // Makes a titled box of radio buttons in which an item's index is its button id. ChosenOrder()
    // and ChosenKind() cast that id straight to their enums, so the titles must stand in the order
    // of the enum values, and chosen must be a valid index.
    auto group = [this](const QString& title, const QStringList& items, int chosen, QButtonGroup** buttons) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(g);
        *buttons = new QButtonGroup(this);
        for (int i = 0; i < items.size(); ++i) {
            auto* r = new QRadioButton(items[i], g);
            (*buttons)->addButton(r, i);
            l->addWidget(r);
        }
        (*buttons)->button(chosen)->setChecked(true);
        return g;
    };
    auto* sort = group(QStringLiteral("Sortuj według:"),
                       {QStringLiteral("Nr próbki"), QStringLiteral("Data pobrania"), QStringLiteral("Nr zlecenia")},
                       SamplingDate, &sortOrder_);
    // The starting choices, sampling date and dust, are repeated as literals in
    // SamplesRegister::showEvent. Change both places together, or the first register will not
    // match what the panel shows.
    auto* showOnly = group(QStringLiteral("Pokazuj tylko:"),
                           {QStringLiteral("Wszystkie"), QStringLiteral("Chemiczne"), QStringLiteral("Pyłowe")},
                           int(SampleKind::Dust), &shown_);
    period_ = new RegisterPeriod(this);

    // The table stays open as long as the panel lives: the grid below shows it, and
    // SamplesRegister::Wykonaj reads the method name from its current row.
    Table1.setReadOnly(true);
    Table1.open();
    auto* methods = new QGroupBox(QStringLiteral("Pokazuj tylko:"), this);
    include_ = new QCheckBox(QStringLiteral("Uwzględnij metodę pobierania"), methods);
    include_->setObjectName(QStringLiteral("UwzglednijMetode"));
    methods_ = RegisterList(methods, DSTable1, {kit::forms::GridColumn(QStringLiteral("Metoda"), {}, 260)}, QColor());
    methods_->setObjectName(QStringLiteral("MetodyPobierania"));
    methods_->horizontalHeader()->hide();
    methods_->setMaximumHeight(110);
    auto* m = new QVBoxLayout(methods);
    m->addWidget(include_);
    m->addWidget(methods_);
    run_ = RegisterButton(this, QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), QStringLiteral("Filtruj listę"));

    // The sampling method is a choice of chemical samples: "Pyłowe" leaves it out (the box
    // keeps its state).
    auto enable = [this, methods] { methods->setEnabled(ChosenKind() != SampleKind::Dust); };
    // idClicked comes from the user's clicks alone; idToggled also covers a button that code
    // checks through setChecked.
    connect(shown_, &QButtonGroup::idClicked, this, enable);
    connect(shown_, &QButtonGroup::idToggled, this, enable);
    // The starting button was checked before the connections existed, so the state is set once by
    // hand. With dust as the start, the method box begins disabled.
    enable();

    auto* left = new QVBoxLayout;
    auto* choices = new QHBoxLayout;
    choices->addWidget(sort);
    choices->addWidget(showOnly);
    left->addLayout(choices);
    left->addWidget(period_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(methods);
    layout->addWidget(run_, 0, Qt::AlignBottom);
}

SamplesRegisterFilter::~SamplesRegisterFilter()
{
    Table1.close();
}

// The cast holds because the group is filled with QRadioButton objects only, under ids equal to
// the enum values.
QRadioButton* SamplesRegisterFilter::Sorting(EquipmentOrder p) const
{
    return static_cast<QRadioButton*>(sortOrder_->button(p));
}

QRadioButton* SamplesRegisterFilter::Rodzaj(SampleKind r) const
{
    return static_cast<QRadioButton*>(shown_->button(int(r)));
}

// checkedId() would be -1 with nothing checked. That does not arise from clicking, since the group
// is exclusive and starts with one button checked.
SamplesRegisterFilter::EquipmentOrder SamplesRegisterFilter::ChosenOrder() const
{
    return static_cast<EquipmentOrder>(sortOrder_->checkedId());
}

SampleKind SamplesRegisterFilter::ChosenKind() const
{
    return static_cast<SampleKind>(shown_->checkedId());
}

SamplesRegister::SamplesRegister(QWidget* parent)
    : RegisterWindow(QStringLiteral("TForm124"), QStringLiteral("Rejestr próbek"), QStringLiteral("\\Help\\Rejestry.pdf"),
                     parent),
      Query1(DataModule4->Database1),
      DSQuery1(&Query1)
{
    Query1.setName(QStringLiteral("Query1"));
    using kit::forms::GridColumn;
    // The field names are the result columns of select(), including its aliases NrProbki,
    // CzasPobierania and MetodaPobProbekPow; renaming one there means renaming it here, in the
    // printout and in the export.
    registerWindow_ = RegisterList(this, DSQuery1,
                                      {GridColumn(QStringLiteral("NrProbki"), QStringLiteral("Nr Próbki")),
                                       GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data pobierania")),
                                       GridColumn(QStringLiteral("CzasPobierania"), QStringLiteral("Czas pobierania")),
                                       GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia")),
                                       GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia")),
                                       GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Klient"), 150),
                                       GridColumn(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 150),
                                       GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Rodzaj badań"), 170),
                                       GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Związek chemiczny")),
                                       GridColumn(QStringLiteral("MetodaPobProbekPow"), QStringLiteral("Rodzaj próbki"), 150)},
                                      KolorWierszaSiatki);
    registerWindow_->setObjectName(QStringLiteral("DBGrid1"));
    LayoutData()->addWidget(registerWindow_, 1);

    frame_ = new SamplesRegisterFilter(DataModule4->Database1, this);
    SetFilterPanel(frame_, registerWindow_);
    connect(frame_->Wykonaj(), &QToolButton::clicked, this, &SamplesRegister::Wykonaj);

    setFixedSize(1000, 600);
}

void SamplesRegister::showEvent(QShowEvent* event)
{
    RegisterWindow::showEvent(event);
    // The register of the initial choices is read once the window stands on the screen, so that
    // the wait shows over it; a register built before it was shown stays.
    if (!built_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Tested again because "Wykonaj" or a second show may come between posting this
                // call and running it. Without the test the initial choices would replace the
                // register the user asked for.
                if (!built_)
                    opener({SampleKind::Dust, SamplesRegisterFilter::SamplingDate, {}, false, {}});
            },
            Qt::QueuedConnection);
}

// The global is cleared only while it still points to this window, so destroying one instance does
// not lose another.
SamplesRegister::~SamplesRegister()
{
    Query1.close();
    if (Form124 == this)
        Form124 = nullptr;
}

void SamplesRegister::Wykonaj()
{
    Choice choice;
    // The dates are checked before anything changes: should the check throw, the panel stays open
    // and the old register remains.
    choice.period = frame_->PeriodFrame()->CheckInput();
    choice.sampleKind = frame_->ChosenKind();
    choice.ordering = frame_->ChosenOrder();
    // The tick box keeps its state while disabled, so a tick left from "Chemiczne" must be ignored
    // for dust. For "Wszystkie" the method does count, and it is compared with the method's own
    // column, not with the "sączki" text shown for dust.
    choice.method = choice.sampleKind != SampleKind::Dust && frame_->IncludeMethod()->isChecked();
    kit::db::Table& methods = frame_->Table1;
    // With an empty method list methodName stays an invalid QVariant, and opener() still adds the
    // condition.
    if (choice.method && methods.isOpen() && !methods.isEmpty())
        choice.methodName = methods.value(QStringLiteral("Metoda"));
    HideFilter();
    opener(choice);
}

void SamplesRegister::opener(const Choice& choice)
{
    // Set before the read, so even a read that throws counts as built and a later show does not
    // start the initial one again.
    built_ = true;
    WaitFeedback wait;
    Query1.disableControls();
    // Turns the controls back on however the function ends, also when opening the query throws.
    // Being declared after wait, it is destroyed first, so the grid is live again before the wait
    // feedback ends.
    struct Resume {
        kit::db::Dataset& d;
        ~Resume() { d.enableControls(); }
    } resume{Query1};
    Query1.close();
    // A filter left on the query would also narrow the rows of the new register, so it is removed
    // before the rebuild.
    Query1.setFiltered(false);
    Query1.setFilter({});

    QList<RegisterCondition> conditions = PeriodConditions(choice.period, QStringLiteral("W.DataBadan"));
    // With no method selected the condition holds for no sample, as a comparison with nothing does.
    if (choice.method)
        conditions.append(
            {QStringLiteral(" AND M.MetodaPobProbekPow = :Metoda"), QStringLiteral("Metoda"), choice.methodName});
    const auto& database = DataModule4->Database1;
    QString key;
    // The sort names are result columns of the union, not columns of a single sample table.
    switch (choice.ordering) {
    case SamplesRegisterFilter::NrProbki: key = RegisterOrder(database, QStringLiteral("NrProbki"), true); break;
    case SamplesRegisterFilter::SamplingDate: key = RegisterOrder(database, QStringLiteral("DataBadan"), false); break;
    case SamplesRegisterFilter::NrZlecenia:
        key = RegisterOrder(database, QStringLiteral("NumerEwidencyjnyZlecania"), true);
        break;
    }
    // The same list supplies the placeholders in the SQL and then their values, so it must not
    // change between these two calls, and both must come before open().
    Query1.setSql(SamplesRegisterSql(choice.sampleKind, conditions, key));
    SetParameters(Query1, conditions);
    wait.Step(10);
    Query1.open();
    wait.Step(75);
    // Applied after each reopening. The field's value has to remain the code, since the printout
    // and the export translate it themselves.
    DomainTexts(Query1.fieldByName(QStringLiteral("Dziedzina")), SamplesRegisterDomain);
    wait.Step(90);
}

void SamplesRegister::PrintOut()
{
    // The three branches differ only in the global they pass, whose type decides the printout's
    // class and so its columns and title.
    switch (frame_->ChosenKind()) {
    case SampleKind::Wszystkie:
        PrintRegister(Raport37, *this, Query1);
        break;
    case SampleKind::Chemiczne:
        PrintRegister(Raport38, *this, Query1);
        break;
    case SampleKind::Dust:
        PrintRegister(Raport39, *this, Query1);
        break;
    }
}

void SamplesRegister::Eksportuj()
{
    // The kind is handed over at opening and kept by the export window, which uses it to choose
    // the template family.
    kit::forms::openModal(Form148, *this, frame_->ChosenKind());
}

void OpenSamplesRegister()
{
    kit::forms::openModal(Form124);
}

}  // namespace orders
