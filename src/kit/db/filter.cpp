/*
 * Builds row conditions as trees whose leaves test one field and whose inner nodes join or negate
 * other trees; nothing is evaluated here. Combining filters shares their nodes instead of copying
 * them, so a node altered later would change each filter that holds it. A filter without a node
 * matches every row, which makes it neutral in "and" and decisive in "or".
 */
#include "kit/db/filter.h"

#include "kit/db/dialect.h"

namespace kit::db {

namespace {
std::shared_ptr<Filter::Node> leaf(Filter::Op op, const QString& field, const QVariant& value, bool ci = false)
{
    auto n = std::make_shared<Filter::Node>();
    n->op = op;
    n->field = field;
    n->value = value;
    n->caseInsensitive = ci;
    return n;
}
}  // namespace

Filter Filter::compare(const QString& field, Op op, const QVariant& value)
{
    // In SQL "= NULL" is never true, so equality with null becomes a null test.
    if (op == Op::Eq && (value.isNull() || !value.isValid()))
        return isNull(field);
    return Filter(leaf(op, field, value));
}

Filter Filter::isNull(const QString& field) { return Filter(leaf(Op::IsNull, field, {})); }
Filter Filter::notNull(const QString& field) { return Filter(leaf(Op::NotNull, field, {})); }

Filter Filter::between(const QString& field, const QVariant& low, const QVariant& high)
{
    // Both bounds are inclusive and a null one is dropped; with neither, the result matches every
    // row.
    Filter f;
    if (low.isValid() && !low.isNull())
        f = compare(field, Op::Ge, low);
    if (high.isValid() && !high.isNull())
        f = f && compare(field, Op::Le, high);
    return f;
}

Filter Filter::like(const QString& field, const QString& pattern, bool caseInsensitive)
{
    return Filter(leaf(Op::Like, field, pattern, caseInsensitive));
}

Filter Filter::contains(const QString& field, const QString& text, bool caseInsensitive)
{
    // Escaping keeps wildcards in the text literal: "50%" becomes "%50\%%".
    return like(field, QLatin1Char('%') + detail::escapeLike(text) + QLatin1Char('%'), caseInsensitive);
}

Filter Filter::operator&&(const Filter& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    auto n = std::make_shared<Node>();
    n->op = Op::And;
    n->left = node_;
    n->right = other.node_;
    return Filter(n);
}

Filter Filter::operator||(const Filter& other) const
{
    if (isEmpty() || other.isEmpty())
        return Filter();  // one side matches every row
    auto n = std::make_shared<Node>();
    n->op = Op::Or;
    n->left = node_;
    n->right = other.node_;
    return Filter(n);
}

Filter Filter::operator!() const
{
    auto n = std::make_shared<Node>();
    n->op = Op::Not;
    n->left = node_;  // null: NOT of "every row", no row at all
    return Filter(n);
}

}  // namespace kit::db
