// One writer per table: a row of these tables is inserted only by its family's service (and by the
// schema's own procedures and triggers). tools/escritores-tablas prints every writer of them.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <vector>
#include "tests/support/RutasPrueba.h"

namespace {

// Pairs a table with the folder prefix, under ClienteServidor/Facturacion/, of the one family
// allowed to insert into it.
struct Tabla {
    const char* nombre;
    const char* familia;  // under ClienteServidor/Facturacion/
};

const Tabla kTablas[] = {
    {"CabVentas", "negocio/ventas/"},   {"LinVentas", "negocio/ventas/"},   {"CabCompras", "negocio/compras/"},
    {"LinCompras", "negocio/compras/"}, {"Tickets", "negocio/mostrador/"}, {"Tesoreria", "negocio/tesoreria/"},
    {"Apuntes", "negocio/diario/"},
};

}  // namespace

TEST(EscritoresTablas, CadaTablaLaInsertaSoloSuFamilia) {
    const QString raiz = pruebas::Fuentes();
    const QString facturacion = QStringLiteral("ClienteServidor/Facturacion/");
    // Captures the contents of each double-quoted literal, escaped characters included, so inserts
    // are sought only inside strings and not in comments or names.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    std::vector<QRegularExpression> inserciones;
    // One pattern per table in kTablas order, so inserciones[i] belongs to kTablas[i]. The
    // trailing \b keeps "LinVentas" from matching a longer table name.
    for (const Tabla& t : kTablas)
        inserciones.emplace_back(QStringLiteral(R"(\binsert\s+into\s+%1\b)").arg(QLatin1String(t.nombre)),
                                 QRegularExpression::CaseInsensitiveOption);
    for (const char* producto : {"ClienteServidor", "IBObjetos"}) {
        QDirIterator it(raiz + QString::fromLatin1(producto), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fichero = it.next();
            const QString relativa = fichero.mid(raiz.size());
            // Files under schema/ are skipped for every table.
            if (relativa.startsWith(facturacion + QStringLiteral("schema/"))) continue;
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << relativa.toStdString();
            const QString texto = QTextStream(&f).readAll();
            for (size_t i = 0; i < std::size(kTablas); ++i) {
                const Tabla& t = kTablas[i];
                // A family's own folder is skipped only for its own table, so it still fails if it
                // inserts into another family's table.
                if (relativa.startsWith(facturacion + QString::fromLatin1(t.familia))) continue;
                for (auto m = literal.globalMatch(texto); m.hasNext();)
                    if (inserciones[i].match(m.next().captured(1)).hasMatch())
                        ADD_FAILURE() << relativa.toStdString() << " inserta en " << t.nombre << "; su escritor es "
                                      << t.familia;
            }
        }
    }
}
