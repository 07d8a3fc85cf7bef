/*
 * Turns a proc's definition text into typed parameters and produces the pointer block a module
 * reads. One splitter serves both text forms: loadDefinition creates parameters with their
 * defaults, then loadValues overwrites those it finds by name. The block comes last, since its
 * pointers lead into the parameters' own storage.
 */
#include "effects/params/EffectParamList.h"

#include "effects/params/BooleanParam.h"
#include "effects/params/ByteParam.h"
#include "effects/params/ColorParam.h"
#include "effects/params/DoubleParam.h"
#include "effects/params/FileParam.h"
#include "effects/params/IntegerParam.h"
#include "effects/params/ParamConversion.h"
#include "effects/params/PercentParam.h"
#include "effects/params/StringParam.h"

#include <QStringView>
#include <array>

namespace {

// Holds views into the text being parsed, so an entry must not outlive that text; the loaders copy
// what they keep with toString.
struct Entry
{
    QStringView name;
    QStringView kind;
    QStringView value;
};

// name before the first ':' or '='; kind from the first ':' to the next '=';
// value after the first '='.
Entry splitEntry(QStringView entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    Entry parts;
    qsizetype nameEnd = entry.size();
    if (colon >= 0)
        nameEnd = colon;
    // An "=" ahead of the colon ends the name, so colons may occur in values: "path=C:/x" gives
    // the name "path" and the value "C:/x". The stray kind "/x" is ignored by loadValues.
    if (equals >= 0 && equals < nameEnd)
        nameEnd = equals;
    parts.name = entry.first(nameEnd);
    if (colon >= 0) {
        const qsizetype kindEnd = entry.indexOf(QLatin1Char('='), colon + 1);
        parts.kind = entry.sliced(colon + 1, (kindEnd >= 0 ? kindEnd : entry.size()) - colon - 1);
    }
    if (equals >= 0)
        parts.value = entry.sliced(equals + 1);
    return parts;
}

// Calls f for each entry up to the first empty one.
template <typename F> void forEachEntry(const QString& text, F f)
{
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = all.size();
        // Two separators in a row end the reading, so "a=1;;b=2" yields only a. A single trailing
        // ";" just ends the loop.
        if (end == start)
            return;
        f(splitEntry(all.sliced(start, end - start)));
        start = end + 1;
    }
}

int kindCode(QStringView word)
{
    // The order must follow the KPKind constants, because the code is the position plus one:
    // "percent" at index 2 gives 3. Words match case-sensitively, and 0 means unknown.
    static const std::array<const char16_t*, 8> words = {
        u"byte", u"boolean", u"percent", u"integer", u"color", u"double", u"string", u"file"};
    for (size_t i = 0; i < words.size(); ++i) {
        if (word == QStringView(words[i]))
            return int(i) + 1;
    }
    return 0;
}

} // namespace

EffectParamList::EffectParamList(const QString& decimalSeparator)
    : m_decimalSeparator(decimalSeparator)
{}

EffectParamList::~EffectParamList()
{
    clear();
}

QString EffectParamList::systemDecimalSeparatorText()
{
    return systemDecimalSeparator();
}

void EffectParamList::loadDefinition(const QString& definition)
{
    clear();
    forEachEntry(definition, [this](const Entry& entry) {
        const int kind = kindCode(entry.kind);
        if (kind == 0)
            return;
        EffectParam* param = addParam(kind);
        param->setName(entry.name.toString());
        param->setAsText(entry.value.toString());
    });
}

// When a name is repeated in the text, the later entry wins; names without a parameter are
// skipped.
void EffectParamList::loadValues(const QString& values)
{
    forEachEntry(values, [this](const Entry& entry) {
        const int index = indexOfName(entry.name.toString());
        if (index >= 0)
            items(index)->setAsText(entry.value.toString());
    });
}

// Ends each entry with ";", the last included, which loadValues accepts.
QString EffectParamList::getValuesText() const
{
    QString text;
    for (const auto& param : m_items)
        text += param->name() + QLatin1Char('=') + param->getAsText() + QLatin1Char(';');
    return text;
}

int EffectParamList::indexOfName(const QString& name) const
{
    // Searching from the back makes the last of several equal names the one found.
    for (int i = count() - 1; i >= 0; --i) {
        if (sameTextAscii(m_items[size_t(i)]->name(), name))
            return i;
    }
    return -1;
}

EffectParam* EffectParamList::addParam(int kind)
{
    std::unique_ptr<EffectParam> param;
    switch (kind) {
    case KPKind::Byte:
        param = std::make_unique<ByteParam>();
        break;
    case KPKind::Boolean:
        param = std::make_unique<BooleanParam>();
        break;
    case KPKind::Percent:
        param = std::make_unique<PercentParam>();
        break;
    case KPKind::Integer:
        param = std::make_unique<IntegerParam>();
        break;
    case KPKind::Color:
        param = std::make_unique<ColorParam>();
        break;
    case KPKind::Double:
        param = std::make_unique<DoubleParam>(m_decimalSeparator);
        break;
    case KPKind::String:
        param = std::make_unique<StringParam>();
        break;
    case KPKind::File:
        param = std::make_unique<FileParam>();
        break;
    default:
        return nullptr;
    }
    // The list owns the parameter. The returned pointer survives later growth of the vector, which
    // moves only the owning pointers, and ends with clear.
    m_items.push_back(std::move(param));
    return m_items.back().get();
}

void EffectParamList::clear()
{
    // Destroys the parameters in reverse order of creation.
    while (!m_items.empty())
        m_items.pop_back();
}

std::unique_ptr<void* []> EffectParamList::buildBlock() const {
    if (m_items.empty())
        return nullptr;
    // The block owns just the pointer array; entry i belongs to parameter i and is null when that
    // parameter has no bytes.
    auto block = std::make_unique<void*[]>(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        block[i] = m_items[i]->data();
    return block;
}
