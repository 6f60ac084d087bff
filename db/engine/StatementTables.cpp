/*
 * Drops this statement's virtual tables through the engine when it is destroyed.
 */
#include "StatementTables.h"

#include "LocalEngine.h"

StatementTables::~StatementTables()
{
    m_engine->dropVirtualTables(m_keys);
}
