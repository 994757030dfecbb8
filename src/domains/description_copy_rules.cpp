/*
 * Keeps a registry of what each domain's description gives and takes, and turns a pair of domain
 * codes into the ordered list of fields to write. Modules register their parts first;
 * DescriptionCopyFields then matches the target's steps against the source. The parts and the list
 * of their codes are changed together, on registering and on clearing, so both stay in the same
 * order.
 */
#include "domains/description_copy_rules.h"

#include "kit/error.h"

#include <algorithm>

namespace domains {

namespace {

struct Registered {
    QString code;
    DescriptionCopy copy;
};

// A static inside the function is created on first use, so registering does not depend on the
// order in which global objects are initialised.
QList<Registered>& parts()
{
    static QList<Registered> registered;
    return registered;
}

// Kept beside the parts so that a reference handed out stays valid until the next change.
QStringList& codes()
{
    static QStringList inOrder;
    return inOrder;
}

// Null for a code that is not registered. The pointer leads into the list, so it must not be kept
// across a registration or a clear.
const DescriptionCopy* partOf(const QString& code)
{
    for (const Registered& r : parts())
        if (r.code == code)
            return &r.copy;
    return nullptr;
}

const QStringList kAlways{QStringLiteral("DataBadan"), QStringLiteral("DataObliczen"),
                          QStringLiteral("MiejscePomiarow"), QStringLiteral("Stanowisko")};

QStringList fieldsOf(CopyGroup group)
{
    switch (group) {
    case CopyGroup::Person:
        return {QStringLiteral("Wiek"), QStringLiteral("Masa"), QStringLiteral("Wzrost"), QStringLiteral("Plec")};
    case CopyGroup::Work:
        return {QStringLiteral("ProcesyPracy"), QStringLiteral("Narzedzia"), QStringLiteral("OpisPomieszczenia")};
    case CopyGroup::Protection: return {QStringLiteral("OchronyOsobiste"), QStringLiteral("OchronyZbiorowe")};
    case CopyGroup::Organisation:
        return {QStringLiteral("SystemPracy"), QStringLiteral("CzasTrwaniaDniaRob"), QStringLiteral("WarunkiBadan"),
                QStringLiteral("LiczebnoscSkladGrupy")};
    }
    return {};
}

}  // namespace

// Sources and fields stay empty: with a group set, DescriptionCopyFields looks only at what the
// source gives.
DescriptionCopyStep takeGroup(CopyGroup group)
{
    return {group, {}, {}, false};
}

// The missing group is what marks a step as matched by the source's code.
DescriptionCopyStep takeFields(QStringList sources, QStringList fields, bool setFalse)
{
    return {std::nullopt, std::move(sources), std::move(fields), setFalse};
}

DescriptionCopy workplaceDescriptionCopy(int place)
{
    const QList<CopyGroup> groups{CopyGroup::Work, CopyGroup::Protection, CopyGroup::Organisation};
    return {place,
            groups,
            {takeGroup(CopyGroup::Work), takeGroup(CopyGroup::Protection), takeGroup(CopyGroup::Organisation)}};
}

// The duplicate is refused before anything changes, so the registry stays as it was.
void registerDescriptionCopy(const QString& code, const DescriptionCopy& copy)
{
    if (partOf(code))
        throw kit::Error(QStringLiteral("Dziedzina %1 rejestruje kopiowanie opisu dwa razy.").arg(code));
    QList<Registered>& all = parts();
    // upper_bound finds the spot after all equal places: with 10, 20 and 30 registered, another 20
    // goes between the old 20 and 30.
    const auto after = std::upper_bound(all.begin(), all.end(), copy.place,
                                        [](int place, const Registered& r) { return place < r.copy.place; });
    all.insert(after, {code, copy});
    codes().clear();
    for (const Registered& r : all)
        codes() << r.code;
}

void clearDescriptionCopies()
{
    parts().clear();
    codes().clear();
}

// The four common fields come first, then those of each matching step in the target's order. Two
// domains registered with workplaceDescriptionCopy give 4 + 3 + 2 + 4 = 13 fields. An unregistered
// target gets the four alone; an unregistered source fails the group steps but can still match a
// step that names its code. Repeated fields are not removed, so a later entry for the same field
// is written last.
QList<DescriptionCopyField> DescriptionCopyFields(const QString& sourceCode, const QString& targetCode)
{
    QList<DescriptionCopyField> fields;
    for (const QString& f : kAlways)
        fields.append({f, false});
    const DescriptionCopy* target = partOf(targetCode);
    const DescriptionCopy* source = partOf(sourceCode);
    if (!target)
        return fields;
    for (const DescriptionCopyStep& step : target->takes) {
        const bool taken =
            step.group ? source && source->gives.contains(*step.group) : step.sources.contains(sourceCode);
        if (taken)
            for (const QString& f : step.group ? fieldsOf(*step.group) : step.fields)
                fields.append({f, step.setFalse});
    }
    return fields;
}

const QStringList& DescriptionCopyDomains()
{
    return codes();
}

}  // namespace domains
