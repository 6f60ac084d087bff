#pragma once

#include <QByteArray>
#include <QString>

// The character set of the text in a table file. Single-byte code pages are
// decoded through tables of our own; the default (code page 0, or one we have no
// table for) reads UTF-8 where the bytes are valid UTF-8 and Windows-1252 where
// they are not, which suits both older files and those of current tools.
class CodePage {
public:
    CodePage() = default;
    // 437, 850, 1252 and so on; 0 or an unknown number gives the default.
    static CodePage fromNumber(int number);
    // The code page that an xBase header's language-driver byte names.
    static CodePage fromLanguageDriver(quint8 driver);
    // The language-driver byte that names this code page (0 for the default).
    quint8 languageDriver() const;

    // 0 for the default.
    int number() const { return m_number; }

    QString decode(const char *data, qsizetype size) const;
    QString decode(const QByteArray &bytes) const
    {
        return decode(bytes.constData(), bytes.size());
    }
    // Text as bytes of this code page; characters it lacks become '?'.
    // The default code page writes UTF-8.
    QByteArray encode(const QString &text) const;

private:
    int m_number = 0;
    const char16_t *m_high = nullptr;
};
