/*
 * Converts a query definition between the model's six record lists and one JSON object. For each
 * record kind a table pairs a JSON key with a member pointer, and std::visit picks per member
 * whether it is a byte, written as a number, or a text, written as a string. forEachList fixes the
 * list keys and order for both directions, so the tables are the only place where fields are
 * named. Reading checks unknown keys and Duplicate first, then clears and refills each list from
 * its array.
 */
#include "DefinitionJson.h"

#include "core/Error.h"
#include "model/TWrenQuery.h"

#include <QJsonArray>
#include <variant>

namespace {

// The three kinds of member a record field can be; std::visit instantiates the lambdas below once
// per kind.
template <class R>
using Member = std::variant<ShortString<50> R::*, ShortString<255> R::*, std::uint8_t R::*>;

template <class R> struct JsonField {
    const char *name;
    Member<R> member;
};

// Only fields listed in these tables are written or read; a field left out keeps its zero value
// when read.
const JsonField<TWQTableRec> kTableFields[] = {
    {"DatabaseName", &TWQTableRec::DatabaseName},
    {"TableName", &TWQTableRec::TableName},
    {"Alias", &TWQTableRec::Alias},
};
const JsonField<TWQLinkRec> kLinkFields[] = {
    {"LinkType", &TWQLinkRec::LinkType},   {"FromAlias", &TWQLinkRec::FromAlias},
    {"FromField", &TWQLinkRec::FromField}, {"ToAlias", &TWQLinkRec::ToAlias},
    {"ToField", &TWQLinkRec::ToField},
};
const JsonField<TWQFieldRec> kFieldFields[] = {
    {"Expression", &TWQFieldRec::Expression},
    {"ColumnName", &TWQFieldRec::ColumnName},
};
const JsonField<TWQCriteriaRec> kCriteriaFields[] = {
    {"Column", &TWQCriteriaRec::Column},           {"Operator", &TWQCriteriaRec::Operator},
    {"Value1", &TWQCriteriaRec::Value1},           {"Value2", &TWQCriteriaRec::Value2},
    {"Conjunction", &TWQCriteriaRec::Conjunction},
};
const JsonField<TWQGroupRec> kGroupFields[] = {
    {"Column", &TWQGroupRec::Column},
};
const JsonField<TWQSortRec> kSortFields[] = {
    {"Direction", &TWQSortRec::Direction},
    {"Column", &TWQSortRec::Column},
};

const QString kFileVersion = QStringLiteral("FileVersion");
const QString kDuplicate = QStringLiteral("Duplicate");

// Calls visit(key, list, fields) for the six lists in file order.
template <class Query, class Visitor> void forEachList(Query &query, Visitor &&visit)
{
    visit(QStringLiteral("WQTables"), query.WQTables(), kTableFields);
    visit(QStringLiteral("WQTableLinks"), query.WQTableLinks(), kLinkFields);
    visit(QStringLiteral("WQFields"), query.WQFields(), kFieldFields);
    visit(QStringLiteral("WQCriterias"), query.WQCriterias(), kCriteriaFields);
    visit(QStringLiteral("WQGroups"), query.WQGroups(), kGroupFields);
    visit(QStringLiteral("WQSorts"), query.WQSorts(), kSortFields);
}

[[noreturn]] void invalid(const QString &where, const char *expected)
{
    throw Error(QStringLiteral("%1: expected %2").arg(where, QLatin1String(expected)));
}

// Refuses keys that are not in known, so a misspelt key is not silently dropped.
void checkKeys(const QJsonObject &object, const QString &where, const QStringList &known)
{
    // The first unknown key in object order raises the error.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!known.contains(it.key()))
            throw Error(QStringLiteral("%1: unknown key \"%2\"").arg(where, it.key()));
}

template <class R, size_t N>
QJsonArray listToJson(const TWQList *list, const JsonField<R> (&fields)[N])
{
    QJsonArray array;
    for (const R *record : list->Items<R>()) {
        QJsonObject object;
        for (const JsonField<R> &field : fields)
            std::visit(
                [&](auto R::*member) {
                    // The record is const here, so a byte member has the type const std::uint8_t
                    // &; it is written as an int so JSON gets a number, not a character.
                    if constexpr (std::is_same_v<decltype(record->*member), const std::uint8_t &>)
                        object.insert(QLatin1String(field.name), int(record->*member));
                    else
                        object.insert(QLatin1String(field.name), (record->*member).text());
                },
                field.member);
        array.append(object);
    }
    return array;
}

template <class R, size_t N>
void listFromJson(const QJsonValue &value, const QString &key, TWQList *list,
                  const JsonField<R> (&fields)[N])
{
    // Cleared before anything else, so a missing key leaves an empty list rather than the records
    // from before.
    list->Clear();
    if (value.isUndefined())
        return;
    if (!value.isArray())
        invalid(key, "an array");
    QStringList known;
    for (const JsonField<R> &field : fields)
        known.append(QLatin1String(field.name));
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Error paths read like "WQFields[2]" and, for a field, "WQFields[2].ColumnName".
        const QString where = QStringLiteral("%1[%2]").arg(key).arg(i);
        if (!array[i].isObject())
            invalid(where, "an object");
        const QJsonObject object = array[i].toObject();
        checkKeys(object, where, known);
        // Value-initialised, so a field absent from the object stays zero or empty.
        R record{};
        for (const JsonField<R> &field : fields) {
            const QJsonValue item = object.value(QLatin1String(field.name));
            const QString at = where + QLatin1Char('.') + QLatin1String(field.name);
            std::visit(
                [&](auto R::*member) {
                    if constexpr (std::is_same_v<decltype(record.*member), std::uint8_t &>) {
                        const double number = item.toDouble(-1);
                        if (!item.isUndefined() &&
                            (number < 0 || number > 255 || number != int(number)))
                            invalid(at, "a whole number from 0 to 255");
                        record.*member = std::uint8_t(item.toInt(0));
                    } else {
                        // A missing text becomes the empty string.
                        if (!item.isUndefined() && !item.isString())
                            invalid(at, "a string");
                        (record.*member).assign(item.toString());
                    }
                },
                field.member);
        }
        list->Add(&record);
    }
}

} // namespace

QJsonObject DefinitionJson::toJson(const TWrenQuery &query)
{
    QJsonObject object;
    object.insert(kFileVersion, query.FileVersion());
    object.insert(kDuplicate, query.Duplicate());
    forEachList(query, [&object](const QString &key, const TWQList *list, const auto &fields) {
        object.insert(key, listToJson(list, fields));
    });
    return object;
}

void DefinitionJson::fromJson(const QJsonObject &object, TWrenQuery &query)
{
    // Top-level keys allowed: the two scalars plus the six list names collected through
    // forEachList.
    QStringList known{kFileVersion, kDuplicate};
    forEachList(query,
                [&known](const QString &key, const TWQList *, const auto &) { known.append(key); });
    checkKeys(object, QStringLiteral("definition"), known);

    const QJsonValue duplicate = object.value(kDuplicate);
    if (!duplicate.isUndefined() && !duplicate.isBool())
        invalid(kDuplicate, "true or false");
    // A missing Duplicate counts as true, so {} gives Duplicate true and six empty lists.
    query.SetDuplicate(duplicate.toBool(true));
    // Lists are refilled in order, so an error in a later list leaves the earlier lists already
    // replaced.
    forEachList(query, [&object](const QString &key, TWQList *list, const auto &fields) {
        listFromJson(object.value(key), key, list, fields);
    });
}
