/*
 * Builds the boxes a description window is laid out from and resolves a descriptor's dataset names
 * into the live tables and sources of `DataModule4`. The box builders layer on one another: the
 * memo box starts from the text box, the date and yes/no boxes from the required box, and the
 * described workplace joins dates, place and the usual boxes into one list. The table lookups, the
 * scope compound and the result masks read `DataModule4` directly, so it must exist before they
 * are called.
 */
#include "domains/domain_descriptor.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "core/glob.h"
#include "kit/db/dataset.h"
#include "kit/error.h"

namespace domains {

DescriptionBox textBox(const QString& caption, const QString& field)
{
    DescriptionBox b;
    b.caption = caption;
    b.field = field;
    b.specialCharacters = true;
    return b;
}

DescriptionBox memoBox(const QString& caption, const QString& field, const QString& page)
{
    DescriptionBox b = textBox(caption, field);
    b.kind = DescriptionBox::Kind::Memo;
    b.page = page;
    return b;
}

DescriptionBox requiredBox(const QString& caption, const QString& field, DescriptionBox::Kind kind, bool sameLine,
                           bool bold)
{
    DescriptionBox b;
    b.caption = caption;
    b.field = field;
    b.kind = kind;
    b.required = true;
    b.sameLine = sameLine;
    b.bold = bold;
    return b;
}

// The caller decides the kind, unit and menu of the working-time box; the other eight are plain
// text boxes, the same for every caller.
QList<DescriptionBox> workplaceBoxes(const DescriptionBox& workingTime)
{
    // Captions hold Polish letters and are decoded as UTF-8; field names are plain ASCII, which
    // Latin-1 reads unchanged.
    auto box = [](const char* caption, const char* field) {
        return textBox(QString::fromUtf8(caption), QString::fromLatin1(field));
    };
    return {
        box("Opis pomieszczenia, obszaru", "OpisPomieszczenia"),
        box("Procesy pracy", "ProcesyPracy"),
        box("Urządzenia, narzędzia", "Narzedzia"),
        box("Ochrony osobiste", "OchronyOsobiste"),
        box("Ochrony zbiorowe", "OchronyZbiorowe"),
        box("System pracy", "SystemPracy"),
        workingTime,
        box("Liczebność skład grupy", "LiczebnoscSkladGrupy"),
        box("Warunki metrologiczne", "WarunkiBadan"),
    };
}

DescriptionBox yesNoBox(const QString& caption, const QString& field)
{
    DescriptionBox b = requiredBox(caption, field, DescriptionBox::Kind::Choice, false);
    b.choices = {QStringLiteral("Tak"), QStringLiteral("Nie")};
    return b;
}

QList<DescriptionBox> describedWorkplaceBoxes(bool workingTimeMenu)
{
    using Kind = DescriptionBox::Kind;
    DescriptionBox workingTime = textBox(QStringLiteral("Czas trwania dnia roboczego"), QStringLiteral("CzasTrwaniaDniaRob"));
    // textBox has already turned the menu on, so the flag is assigned outright: false takes it off
    // again.
    workingTime.specialCharacters = workingTimeMenu;
    workingTime.kind = Kind::Digits;
    workingTime.unit = QStringLiteral("min");
    // In the usual order this box follows "System pracy", so that is the box it shares a line
    // with.
    workingTime.sameLine = true;
    QList<DescriptionBox> boxes{
        requiredDateBox(QStringLiteral("Data badań"), QStringLiteral("DataBadan"), false),
        requiredDateBox(QStringLiteral("Data obliczeń"), QStringLiteral("DataObliczen"), true),
        requiredBox(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), Kind::Text, false, true),
        requiredBox(QStringLiteral("Miejsce pomiarów"), QStringLiteral("MiejscePomiarow"), Kind::Text, false),
    };
    boxes += workplaceBoxes(workingTime);
    return boxes;
}

DescriptionBox requiredDateBox(const QString& caption, const QString& field, bool sameLine)
{
    DescriptionBox b = requiredBox(caption, field, DescriptionBox::Kind::Date, sameLine);
    b.hint = QStringLiteral("Wprowadź datę");
    return b;
}

QVariant copiedValue(const kit::db::Field& target, const QVariant& value)
{
    using kit::db::FieldType;
    if (!value.isNull() && value.isValid())
        return value;
    // The target's type decides, not the source's: an empty value gives 0.0 for a Float field, but
    // an invalid QVariant for a text or date one, even if the source was a typed null.
    switch (target.type()) {
    case FieldType::Integer: return 0;
    case FieldType::Float: return 0.0;
    case FieldType::Logical: return false;
    default: return {};
    }
}

QString windowCaption(const DomainDescriptor& d, const QString& caption)
{
    // An empty std::function throws when called, so a domain without the hook gets its caption
    // back as it is.
    return d.shownCaption ? d.shownCaption(caption) : caption;
}

QString withScopeCompound(const QString& caption)
{
    kit::db::Table& scope = DataModule4->TZakresZlecenia;
    // The order of the tests matters: emptiness is asked only of an open table, and the field is
    // read only when there is a row. Otherwise "%1" is replaced by an empty text.
    const QString compound =
        scope.isOpen() && !scope.isEmpty() ? scope.fieldByName(QStringLiteral("Zwiozek")).asString() : QString();
    return caption.arg(compound);
}

bool editing(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

kit::db::Table& workplaceTable(const DomainDescriptor& d)
{
    return DataModule4->DatasetNamed(d.workplaces);
}

kit::db::Table& resultsTable(const DomainDescriptor& d)
{
    return DataModule4->DatasetNamed(d.results);
}

kit::db::DataSource& sourceOf(const QString& dataset)
{
    // The first exact, case-sensitive match wins, and the source is then found by the name paired
    // with the dataset. A name absent from these groups ends in the error below.
    for (const DomainDatasetGroup& domain : DomainDatasets())
        for (const DomainDataset& z : domain.Datasets)
            if (z.Name == dataset)
                return DataModule4->SourceNamed(z.Source);
    throw kit::Error(QStringLiteral("Moduł danych nie ma zbioru ") + dataset + QLatin1Char('.'));
}

void setResultMasks(const DomainDescriptor& d)
{
    kit::db::Table& method = DataModule4->TMetodaWybrana;
    // Both decimal counts are copied while the table is open; the loop below needs only the
    // copies, so the table is closed before any mask is set.
    method.open();
    const int multiples = method.fieldByName(QStringLiteral("KrotnoscMiejsc")).asInteger();
    const int results = method.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    method.close();
    for (const MaskedFields& m : d.masks) {
        kit::db::Table& t = DataModule4->DatasetNamed(m.dataset);
        // With two decimals for results, a Result entry with moreDecimals 2 gets a mask of 2 + 2 =
        // 4 places. A Fixed entry starts from 0, so moreDecimals 1 gives one place whatever the
        // method holds.
        const int methods = m.decimals == MaskedFields::Decimals::Result     ? results
                            : m.decimals == MaskedFields::Decimals::Multiple ? multiples
                                                                             : 0;
        const QString mask = MaskaMiejscDziesietnych(methods + m.moreDecimals);
        for (const QString& f : m.fields)
            t.fieldByName(f).setDisplayFormat(mask);
    }
}

}  // namespace domains
