// A structured filter on a dataset's fields. It becomes SQL with bound parameters, so a typed
// value never reaches the SQL text: "Czynnik ='P'" is written Filter::equals("Czynnik", "P").
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace kit::db {

class Filter {
public:
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, IsNull, NotNull, Like, And, Or, Not };

    Filter() = default;  // every row

    // A comparison with an empty (null) value matches no row; equals(field, null) is isNull(field).
    static Filter compare(const QString& field, Op op, const QVariant& value);
    static Filter equals(const QString& field, const QVariant& value) { return compare(field, Op::Eq, value); }
    static Filter isNull(const QString& field);
    static Filter notNull(const QString& field);
    // Both ends inclusive; a null end leaves that side open.
    static Filter between(const QString& field, const QVariant& low, const QVariant& high);
    // SQL LIKE pattern ("%" any text, "_" one character); caseInsensitive folds Polish letters too.
    static Filter like(const QString& field, const QString& pattern, bool caseInsensitive = true);
    // Text containing `text` anywhere, its "%" and "_" taken literally.
    static Filter contains(const QString& field, const QString& text, bool caseInsensitive = true);

    Filter operator&&(const Filter& other) const;
    Filter operator||(const Filter& other) const;
    Filter operator!() const;

    bool isEmpty() const { return !node_; }

    struct Node {
        Op op = Op::Eq;
        QString field;
        QVariant value;
        bool caseInsensitive = false;
        std::shared_ptr<const Node> left, right;
    };
    const Node* node() const { return node_.get(); }

private:
    explicit Filter(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

}  // namespace kit::db
