#pragma once

extern "C" {
#include <paradox.h>
}

#include <QString>
#include <QVector>

// One pxlib document, freed with the object. pxlib reports errors through a
// handler; this one keeps the last message so that a failing call can say why.
class PxDocument {
public:
    PxDocument();
    ~PxDocument();
    PxDocument(const PxDocument &) = delete;
    PxDocument &operator=(const PxDocument &) = delete;

    pxdoc_t *get() const { return m_doc; }
    // pxlib's last error message, or "unknown error".
    QString lastError() const;

    // These return false on failure; lastError() tells why.
    bool open(const QString &path);

    // Hands fields, allocated here with the document's allocator as pxlib
    // requires, to PX_create_file.
    bool create(const QString &path, const QVector<pxfield_t> &fields, int codePage);
    bool createBlobFile(const QString &path);

private:
    static void onError(pxdoc_t *doc, int type, const char *message, void *data);

    pxdoc_t *m_doc = nullptr;
    QString m_lastError;
};
