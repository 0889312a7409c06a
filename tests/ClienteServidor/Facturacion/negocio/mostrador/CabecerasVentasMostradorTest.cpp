// The counter changes a sales header only through the sales family: no statement of the counter's
// own inserts, updates or deletes CabVentas, so its work stays in the one writer of the table.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "tests/support/RutasPrueba.h"

TEST(CabecerasVentasMostrador, ElMostradorNoEscribeCabVentas) {
    const QString raiz = pruebas::Fuentes();
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression escritura(QStringLiteral(R"(\b(insert\s+into|update|delete\s+from)\s+CabVentas\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    int ficheros = 0;
    QDirIterator it(raiz + QStringLiteral("ClienteServidor/Facturacion/negocio/mostrador"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
        const QString fichero = it.next();
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << fichero.toStdString();
        ++ficheros;
        const QString texto = QTextStream(&f).readAll();
        for (auto m = literal.globalMatch(texto); m.hasNext();) {
            const QString sql = m.next().captured(1);
            if (escritura.match(sql).hasMatch())
                ADD_FAILURE() << fichero.mid(raiz.size()).toStdString() << " escribe CabVentas: " << sql.toStdString();
        }
    }
    EXPECT_GT(ficheros, 0) << "the counter family's folder was not found";
}
