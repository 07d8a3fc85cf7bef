#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Kind codes of effect parameters, as the editors and the value storage know them.
namespace KPKind {
constexpr int Byte = 1;
constexpr int Boolean = 2;
constexpr int Percent = 3;
constexpr int Integer = 4;
constexpr int Color = 5;
constexpr int Double = 6;
constexpr int String = 7;
constexpr int File = 8;
} // namespace KPKind

// One typed parameter of an effect proc. Its value storage is what the module
// reads through the parameter block, so its address stays put until the next
// setAsText.
class EffectParam
{
public:
    virtual ~EffectParam() = default;
    EffectParam(const EffectParam&) = delete;
    EffectParam& operator=(const EffectParam&) = delete;

    // A text that does not convert gives the kind's fallback value; it never fails.
    virtual void setAsText(const QString& text) = 0;
    virtual QString getAsText() const = 0;
    virtual int Kind() const = 0;

    void* data() { return m_data.empty() ? nullptr : m_data.data(); }
    const void* data() const { return m_data.empty() ? nullptr : m_data.data(); }
    int32_t dataSize() const { return int32_t(m_data.size()); }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

protected:
    explicit EffectParam(size_t dataSize) : m_data(dataSize, 0) {}

    std::vector<unsigned char> m_data;

private:
    QString m_name;
};
