#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that the test owns; removed with the object.
class TestDir
{
public:
    TestDir();
    QString path() const { return m_dir.path(); }
    // path() + "/" + name
    QString file(const QString& name) const;
    // Writes bytes to name (creating folders) and returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const;
    static QByteArray read(const QString& fullPath);

private:
    QTemporaryDir m_dir;
};
