/*
 * The dataset cursor. Open asks the subclass for a RowSource, builds one TField per column and
 * reads only the first row. Next, Last and FetchMore read further rows on demand through readRows,
 * which stores them in m_rows and announces them with rowsFetched. Callers number rows from the
 * first row ever read, but a unidirectional dataset lets earlier rows go, so public row numbers
 * are shifted by m_discarded before indexing m_rows. The source is dropped once it reports the
 * end, and that is what FetchedAll tests.
 */
#include "TDataSet.h"

#include "TSession.h"
#include "core/Error.h"

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    // OpenSource runs before any state changes, so if it throws, the dataset stays closed.
    if (m_opened)
        return;
    std::unique_ptr<RowSource> source = OpenSource();
    const QVector<ColumnInfo> columns = source->columns();
    m_fields.clear();
    m_fields.reserve(size_t(columns.size()));
    for (int i = 0; i < columns.size(); ++i)
        m_fields.push_back(std::make_unique<TField>(this, i, columns[i].name, columns[i].type));
    m_source = std::move(source);
    m_opened = true;
    m_rows.clear();
    m_discarded = 0;
    // Opening reads a single row however large the result is.
    fetchOne();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emit afterOpen();
    emit afterScroll();
}

void TDataSet::Close()
{
    if (!m_opened)
        return;
    emit beforeClose();
    m_source.reset();
    m_rows.clear();
    // squeeze also releases the capacity the rows occupied.
    m_rows.squeeze();
    m_spare.clear();
    m_discarded = 0;
    m_fields.clear();
    m_opened = false;
    m_current = -1;
    m_bof = true;
    m_eof = true;
    emit afterClose();
}

void TDataSet::closeIfActive()
{
    Close();
}

int TDataSet::readRows(int count)
{
    // With no source (closed, or the end already reached), nothing is read.
    if (!m_source || count <= 0)
        return 0;
    const int first = FetchedRowCount();
    int read = 0;
    try {
        while (read < count) {
            if (!m_source->next(m_spare)) {
                m_source.reset();
                break;
            }
            // Once one row is kept, the swap puts the new row in m_rows[0] and leaves the old one
            // in m_spare. m_discarded goes up and m_current down by one. In Next, from m_current 0
            // this gives -1, and setCurrent then makes it 0, so RecNo is 1 + 0 + 1 = 2.
            if (m_uniDirectional && m_rows.size() == 1) {
                // The row let go of becomes the buffer of the next read, so
                // that a forward run allocates no row after the first two.
                m_rows[0].swap(m_spare);
                ++m_discarded;
                --m_current;
            } else {
                m_rows.append(std::move(m_spare));
            }
            ++read;
        }
    } catch (...) {
        // A failed read ends the rows; the ones read so far stay usable.
        m_source.reset();
        // Rows read before the failure are still announced. With the source gone, FetchedAll
        // becomes true.
        if (read > 0)
            emit rowsFetched(first, first + read - 1);
        throw;
    }
    if (read > 0)
        emit rowsFetched(first, first + read - 1);
    return read;
}

bool TDataSet::fetchOne()
{
    return readRows(1) == 1;
}

int TDataSet::FetchMore(int count)
{
    return m_opened ? readRows(count) : 0;
}

QVector<QVariant> TDataSet::RowValues(int row) const
{
    // With 3 rows discarded, row 5 is m_rows[2], and rows 0 to 2 give an empty vector.
    row -= m_discarded;
    return row >= 0 && row < m_rows.size() ? m_rows[row] : QVector<QVariant>();
}

QVariant TDataSet::RowValue(int row, int field) const
{
    row -= m_discarded;
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_rows[row].size())
        return {};
    return m_rows[row][field];
}

void TDataSet::setCurrent(int row)
{
    m_current = row;
    emit afterScroll();
}

void TDataSet::requireFirstRowKept() const
{
    // Once a row has been let go, the first row cannot be reached again.
    if (m_discarded > 0)
        throw DatabaseError(QStringLiteral("Operation not applicable"));
}

void TDataSet::MoveTo(int row)
{
    row -= m_discarded;
    // Rows outside the kept range, and a closed dataset, leave the cursor where it is.
    if (!m_opened || row < 0 || row >= m_rows.size())
        return;
    m_bof = false;
    m_eof = false;
    setCurrent(row);
}

void TDataSet::First()
{
    if (!m_opened)
        return;
    requireFirstRowKept();
    m_bof = true;
    m_eof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

void TDataSet::Prior()
{
    if (!m_opened)
        return;
    // On the first kept row Prior does not move and only sets Bof. A dataset that has discarded
    // rows raises here instead.
    if (m_current <= 0) {
        requireFirstRowKept();
        m_bof = true;
        m_eof = m_rows.isEmpty();
        return;
    }
    m_eof = false;
    m_bof = false;
    setCurrent(m_current - 1);
}

void TDataSet::Next()
{
    if (!m_opened)
        return;
    m_bof = false;
    // On the last kept row one more row is read. If none comes, the cursor stays on that row and
    // only Eof is set.
    if (m_current + 1 >= m_rows.size() && !fetchOne()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setCurrent(m_current + 1);
}

void TDataSet::Last()
{
    if (!m_opened)
        return;
    // Reads in batches of 4096 until the source runs out. A unidirectional dataset ends with one
    // kept row, so the cursor becomes 0; an empty one gets -1 with Bof set.
    while (readRows(4096) > 0) {
    }
    m_bof = m_rows.isEmpty();
    m_eof = true;
    setCurrent(int(m_rows.size()) - 1);
}

TField *TDataSet::Fields(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)].get() : nullptr;
}

TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &field : m_fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    if (TField *field = FindField(name))
        return field;
    throw DatabaseError(formatMessage("Field '%s' not found", name));
}

TSession *TDataSet::DBSession() const
{
    // Looked up on every call, so a change of SessionName takes effect without reopening.
    return TSession::findSession(m_sessionName);
}
