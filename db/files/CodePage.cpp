/*
 * Maps text between Unicode and a table file's bytes. A CodePage holds a code page number and, for
 * a single-byte page, a 128-entry table covering bytes 0x80 to 0xFF; without a table it falls back
 * to UTF-8 handling. kLanguageDrivers links xBase header bytes to code page numbers in both
 * directions.
 */
#include "CodePage.h"

#include "CodePageTables.h"
#include "core/Utf8Text.h"

namespace {

// Language-driver bytes of dBase and FoxPro headers and the code pages they name.
struct LanguageDriver {
    quint8 driver;
    int codePage;
};

// The first entry for a code page is the one a writer uses.
const LanguageDriver kLanguageDrivers[] = {
    {0x01, 437}, {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},
    {0x0A, 850}, {0x0B, 437},  {0x0D, 437},  {0x0E, 850},   {0x0F, 437},  {0x10, 850},
    {0x11, 437}, {0x12, 850},  {0x14, 850},  {0x15, 437},   {0x16, 850},  {0x17, 865},
    {0x18, 437}, {0x19, 437},  {0x1A, 850},  {0x1B, 437},   {0x1C, 863},  {0x1D, 850},
    {0x1F, 852}, {0x22, 852},  {0x23, 852},  {0x24, 860},   {0x25, 850},  {0x26, 866},
    {0x37, 850}, {0x40, 852},  {0x50, 874},  {0x57, 1252},  {0x58, 1252}, {0x59, 1252},
    {0x64, 852}, {0x65, 866},  {0x66, 865},  {0x67, 861},   {0x6A, 737},  {0x6B, 857},
    {0x6C, 863}, {0x7C, 874},  {0x7D, 1255}, {0x7E, 1256},  {0x86, 737},  {0x87, 852},
    {0x88, 857}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254},  {0xCB, 1253}, {0xCC, 1257},
};

// A byte of 0x80 or more reads as negative through signed char.
bool isAscii(const char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<signed char>(data[i]) < 0)
            return false;
    }
    return true;
}

} // namespace

CodePage CodePage::fromNumber(int number)
{
    CodePage page;
    // A number without a table leaves m_high null and sets m_number to 0, so the page reports as
    // the default.
    page.m_high = singleByteCodePage(number);
    page.m_number = page.m_high ? number : 0;
    return page;
}

CodePage CodePage::fromLanguageDriver(quint8 driver)
{
    // A linear search; a driver byte not listed gives the default page.
    for (const LanguageDriver &entry : kLanguageDrivers) {
        if (entry.driver == driver)
            return fromNumber(entry.codePage);
    }
    return {};
}

quint8 CodePage::languageDriver() const
{
    // Several bytes name the same page and the first in table order wins; the default (0) matches
    // no entry and gives 0.
    for (const LanguageDriver &entry : kLanguageDrivers) {
        if (entry.codePage == m_number)
            return entry.driver;
    }
    return 0;
}

QString CodePage::decode(const char *data, qsizetype size) const
{
    // ASCII bytes read the same way in every page here, so the table is skipped.
    if (isAscii(data, size))
        return QString::fromLatin1(data, size);
    if (!m_high)
        return Utf8Text::decode(QByteArray::fromRawData(data, size));
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<uchar>(data[i]);
        // out has one QChar per byte, because each byte maps to exactly one character.
        out[i] = b < 0x80 ? QChar(b) : QChar(m_high[b - 0x80]);
    }
    return text;
}

QByteArray CodePage::encode(const QString &text) const
{
    if (!m_high)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
            continue;
        }
        char byte = '?';
        // Each non-ASCII character is searched for linearly among the 128 entries; one the page
        // lacks becomes '?'.
        for (int i = 0; i < 128; ++i) {
            if (m_high[i] == c.unicode()) {
                byte = char(0x80 + i);
                break;
            }
        }
        bytes.append(byte);
    }
    return bytes;
}
