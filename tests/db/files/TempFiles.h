#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A folder of fixture files for one test function.
class TempFiles {
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("can't write the fixture %s", qPrintable(name));
        return path(name);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("can't read the fixture %s", qPrintable(name));
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
};

// Bytes with some of them, from offset on, replaced: a fixture damaged on purpose.
inline QByteArray patched(QByteArray bytes, int offset, const QByteArray &with)
{
    bytes.replace(offset, with.size(), with);
    return bytes;
}
