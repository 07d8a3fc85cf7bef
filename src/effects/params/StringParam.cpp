#include "effects/params/StringParam.h"

#include <QByteArray>

void StringParam::setAsText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::vector<unsigned char> storage(bytes.begin(), bytes.end());
    storage.push_back(0);
    m_data.swap(storage);
}

QString StringParam::getAsText() const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(m_data.data()),
                             qsizetype(m_data.size()) - 1);
}
