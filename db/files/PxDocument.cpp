/*
 * Wraps one pxlib document. The constructor registers onError with this object as its data
 * pointer, so pxlib's error messages land in m_lastError, where lastError can report them after a
 * failing open, create or createBlobFile.
 */
#include "PxDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

PxDocument::PxDocument()
{
    // this is handed to pxlib as the handler's data, so the object must keep one address while the
    // document lives; the class allows no copies.
    m_doc = PX_new3(&PxDocument::onError, nullptr, nullptr, nullptr, this);
}

PxDocument::~PxDocument()
{
    if (m_doc)
        PX_delete(m_doc);
}

void PxDocument::onError(pxdoc_t *, int type, const char *message, void *data)
{
    // Warnings are dropped, so only an error replaces the kept message.
    if (type == PX_Warning || !data)
        return;
    static_cast<PxDocument *>(data)->m_lastError = QString::fromLocal8Bit(message);
}

QString PxDocument::lastError() const
{
    return m_lastError.isEmpty() ? QStringLiteral("unknown error") : m_lastError;
}

bool PxDocument::open(const QString &path)
{
    return m_doc && PX_open_file(m_doc, QFile::encodeName(path).constData()) == 0;
}

bool PxDocument::create(const QString &path, const QVector<pxfield_t> &fields, int codePage)
{
    if (!m_doc)
        return false;
    // The field array and each name are taken from the document's allocator. If file creation
    // fails, they are freed here with that same allocator.
    auto *copy = static_cast<pxfield_t *>(
        m_doc->malloc(m_doc, sizeof(pxfield_t) * fields.size(), "field definitions"));
    for (int i = 0; i < fields.size(); ++i) {
        copy[i] = fields[i];
        copy[i].px_fname = PX_strdup(m_doc, fields[i].px_fname);
    }
    if (PX_create_file(m_doc, copy, int(fields.size()), QFile::encodeName(path).constData(),
                       pxfFileTypNonIndexDB) != 0) {
        for (int i = 0; i < fields.size(); ++i)
            m_doc->free(m_doc, copy[i].px_fname);
        m_doc->free(m_doc, copy);
        return false;
    }
    // pxlib names the table after the whole path given; a header holds 261 bytes.
    const QByteArray name = QFileInfo(path).fileName().toLocal8Bit().left(78);
    // The code page is passed as a float, the value type PX_set_value takes.
    return PX_set_tablename(m_doc, name.constData()) == 0 &&
           PX_set_value(m_doc, "codepage", float(codePage)) == 0;
}

bool PxDocument::createBlobFile(const QString &path)
{
    pxblob_t *blob = PX_new_blob(m_doc);
    return blob && PX_create_blob_file(blob, QFile::encodeName(path).constData()) == 0;
}
