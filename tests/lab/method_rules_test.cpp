/*
 * Tests what stops a laboratory method from being saved, in two layers. Through the data module's
 * table, post() throws for a chemical domain without its agent, short name or sampling method;
 * through a plain table on the same database, it throws for an empty required field and names that
 * field. Cases start from a complete set of values and then overwrite or clear single fields, so
 * the order of append, defaults and overrides matters. After a refusal the tests look at the
 * dataset state and the row count, because the row must stay in editing and out of the database.
 */
#include "kit/db/errors.h"
#include "lab/method_rules.h"
#include "support/fixture_lab.h"

#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Every required field of a method with a value, so that only what a case changes is missing.
Values complete()
{
    return {{"GranicaOznaczalnosci", 0.01}, {"Wlasna", true}, {"OblNiepRozsz", 2},
            {"KrotnoscMiejsc", 2},          {"WynikMiejsc", 1}, {"Akredytowana", true}};
}

// Applies the pairs in list order, so a later value replaces an earlier one and a null QVariant
// clears the field. Callers put the dataset into insert or edit first.
void fill(kit::db::Dataset& d, const Values& values)
{
    for (const auto& [name, value] : values)
        d.setValue(name, value);
}

class MethodSave : public ::testing::Test {
protected:
    testsupport::DataModuleFixture fx{false};
    // A reference to the data module's own table, so its save rule is active here. fx has to be
    // declared before it, since members are built in order and this one is taken from fx.
    kit::db::Table& methodsTable = fx.dm().TMetody;

    void SetUp() override
    {
        if (!methodsTable.isOpen())
            methodsTable.open();
    }
    // Starts a new method of the domain with every required field set and `values` on top.
    void newKey(const QString& domain, const Values& values)
    {
        methodsTable.append();
        methodsTable.setValue("Dziedzina", domain);
        fill(methodsTable, complete());
        fill(methodsTable, values);
    }
    // Counts the whole table, so the expected 1 or 0 relies on a test starting with no methods.
    int zapisane() { return fx.count("METODYBADLAB"); }
};

// One save attempt with the fields set around the agent rule; {} is a null value. For example,
// AgentEmptyText has "" as cecha and is refused like a null, while "cd" with all four null saves,
// as it is no chemical code.
struct AgentCase {
    const char* name;
    QString domain;
    QVariant cecha, cechaKrotko, metodaPob, ownLabUncertainty;
    bool refused;
};

class MethodAgentRule : public MethodSave, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(MethodAgentRule, ChemicalDomainsNeedTheAgentAndTheSamplingMethod)
{
    const AgentCase& c = GetParam();
    newKey(c.domain, {{"Cecha", c.cecha}, {"CechaKrotko", c.cechaKrotko}, {"MetodaPobProbekPow", c.metodaPob},
                       {"NiepWlasnaLab", c.ownLabUncertainty}});
    if (!c.refused) {
        methodsTable.post();
        EXPECT_EQ(zapisane(), 1);
        return;
    }
    try {
        methodsTable.post();
        ADD_FAILURE() << "saved";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), CompoundFieldsMessage);
    }
    EXPECT_EQ(methodsTable.state(), kit::db::DatasetState::Insert);
    EXPECT_EQ(zapisane(), 0);
    // The row is still being edited: completing it lets it save.
    fill(methodsTable, {{"Cecha", "Benzen"}, {"CechaKrotko", "Benzen"}, {"MetodaPobProbekPow", "Sorpcja na węglu"}});
    methodsTable.post();
    EXPECT_EQ(zapisane(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MethodAgentRule,
    ::testing::Values(
        AgentCase{"DustWithoutAgent", "PD", {}, {}, {}, {}, false},
        AgentCase{"NoiseWithoutAgent", "HS", {}, {}, {}, {}, false},
        AgentCase{"LowerCaseCodeIsNoDomain", "cd", {}, {}, {}, {}, false},
        AgentCase{"ChemicalComplete", "CD", "Benzen", "Benzen", "Sorpcja na węglu", {}, false},
        AgentCase{"ShortNameMissingDespiteOwnEstimate", "CD", "Benzen", {}, "Sorpcja na węglu", true, true},
        AgentCase{"AgentMissing", "CS", {}, "Benzen", "Sorpcja na węglu", false, true},
        AgentCase{"AgentEmptyText", "CS", "", "Benzen", "Sorpcja na węglu", {}, true},
        AgentCase{"SamplingMethodMissing", "GT", "Tlenek węgla", "CO", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MethodSave, EditingAChemicalMethodKeepsTheRuleAndTheStoredRow)
{
    newKey("GT", {{"Cecha", "Tlenek węgla"}, {"CechaKrotko", "CO"}, {"MetodaPobProbekPow", "Bezpośredni odczyt"}});
    methodsTable.post();
    methodsTable.edit();
    methodsTable.setValue("CechaKrotko", QVariant());
    EXPECT_THROW(methodsTable.post(), kit::Error);
    EXPECT_EQ(methodsTable.state(), kit::db::DatasetState::Edit);
    // Cancel has to bring back "CO", the value from before the edit, in the table's buffer. The
    // query after it needs no WHERE because this test saved a single method.
    methodsTable.cancel();
    EXPECT_EQ(methodsTable.fieldByName("CechaKrotko").asString(), "CO");
    EXPECT_EQ(fx.dm().Database1.scalar("SELECT CechaKrotko FROM METODYBADLAB").toString(), "CO");
}

TEST_F(MethodSave, TheAgentRuleComesBeforeTheRequiredFields)
{
    // Breaks both rules at once: no agent is given, and the null replaces the true that complete()
    // set. The message then shows which check ran first.
    newKey("CD", {{"Akredytowana", QVariant()}});
    try {
        methodsTable.post();
        ADD_FAILURE() << "saved";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), CompoundFieldsMessage);
    }
}

struct RequiredCase {
    const char* field;
    QString message;
};

class MethodRequiredField : public MethodSave, public ::testing::WithParamInterface<RequiredCase> {};

// Through a table of its own, without the data module's rule: the messages come from the table.
TEST_P(MethodRequiredField, IsRefusedWithTheFieldsMessage)
{
    kit::db::Table t(fx.dm().Database1, QStringLiteral("METODYBADLAB"));
    t.open();
    t.append();
    t.setValue("Dziedzina", "PD");
    fill(t, complete());
    // Cleared after fill() so that it is the one required field missing. The other way round,
    // complete() would put the value back and the post would go through.
    t.setValue(QString::fromLatin1(GetParam().field), QVariant());
    try {
        t.post();
        ADD_FAILURE() << "saved";
    } catch (const kit::db::MissingValueError& e) {
        EXPECT_EQ(e.message(), GetParam().message);
        EXPECT_EQ(e.field(), GetParam().field);
    }
    EXPECT_EQ(t.state(), kit::db::DatasetState::Insert);
    EXPECT_EQ(zapisane(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MethodRequiredField,
    ::testing::Values(
        RequiredCase{"GranicaOznaczalnosci", "Pole \"Granica oznaczalności\" nie może pozostać niewypełnione."},
        RequiredCase{"Wlasna", "Pole \"Metoda własna/Metoda podzlecana \" nie może pozostać niewypełnione."},
        RequiredCase{"OblNiepRozsz", "Pole \"Obliczaj niepewność\" nie może pozostać niewypełnione."},
        RequiredCase{"KrotnoscMiejsc",
                     "Pole \"Krotność normy (miejsc po przecinku)\" nie może pozostać niewypełnione."},
        RequiredCase{"WynikMiejsc",
                     "Pole \"Wskaźnik narażenia (miejsc po przecinku)\" nie może pozostać niewypełnione."},
        RequiredCase{"Akredytowana", "Pole \"Akredytowana/Nie akredytowana\" nie może pozostać niewypełnione."}),
    [](const auto& info) { return std::string(info.param.field); });

}  // namespace
