#include "DemoData.h"
#include "DemoWriter.h"
#include "core/Error.h"

#include <QCoreApplication>
#include <QTextStream>

// wren-demo-data OUTDIR: writes the demo tables, the demo SQLite database and
// the demo alias file into OUTDIR.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "Usage: wren-demo-data OUTDIR\n";
        return 2;
    }
    try {
        DemoWriter(arguments[1]).write(DemoData::tables());
    } catch (const Error &error) {
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}
