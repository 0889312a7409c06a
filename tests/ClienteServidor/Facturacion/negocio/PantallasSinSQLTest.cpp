// The screens ask the business layer and hold no statement or transaction of their own. The files
// of the screen folders that still include the statement or transaction headers are listed in
// PantallasConSQL.txt, beside this test; the list is kept exact and may only shrink, and the
// folders of the screens still to come start and stay off it. tools/pantallas-con-sql prints it.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <set>
#include "tests/support/RutasPrueba.h"

namespace {

const QString kFuentes = pruebas::Fuentes();
const QString kFacturacion = kFuentes + QStringLiteral("ClienteServidor/Facturacion/");

// The folders whose files were on the list when it was drawn up.
const char* const kConLista[] = {"masters", "sales",      "orders",   "prices",  "tables",
                                 "shell",   "utilidades", "busqueda", "designs", "catalogo"};
// The folders of the screens to come: none of their files may be on the list.
const char* const kSinLista[] = {"purchases", "stock",       "pos",        "treasury",   "accounting",
                                 "tax",       "listings",    "prosthesis", "production", "aggregates",
                                 "exchange",  "maintenance", "statistics"};

bool IncluyeSQL(const QString& fichero) {
    static const QRegularExpression inclusion(
        QStringLiteral(R"(^\s*#\s*include\s*["<]IBObjetos/db/(Statement|Transaction|TransactionGuard)\.h[">])"));
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    while (!in.atEnd())
        if (inclusion.match(in.readLine()).hasMatch()) return true;
    return false;
}

// The files of the folder that include the headers, relative to the Facturacion folder.
std::set<QString> Incluyen(const QString& carpeta) {
    std::set<QString> hallados;
    QDirIterator it(kFacturacion + carpeta, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        if (IncluyeSQL(fichero)) hallados.insert(fichero.mid(kFacturacion.size()));
    }
    return hallados;
}

std::set<QString> Lista() {
    std::set<QString> lista;
    QFile f(kFuentes + QStringLiteral("tests/ClienteServidor/Facturacion/negocio/PantallasConSQL.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << "sin la lista";
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linea = in.readLine().trimmed();
        if (linea.isEmpty() || linea.startsWith(u'#')) continue;
        EXPECT_TRUE(lista.insert(linea).second) << "dos veces en la lista: " << linea.toStdString();
    }
    return lista;
}

bool EnCarpeta(const QString& fichero, const char* carpeta) {
    return fichero.startsWith(QString::fromLatin1(carpeta) + u'/');
}

}  // namespace

TEST(PantallasSinSQL, SoloLasDeLaListaIncluyenSentenciasOTransacciones) {
    ASSERT_TRUE(QFile::exists(kFacturacion + QStringLiteral("negocio"))) << kFacturacion.toStdString();
    const std::set<QString> lista = Lista();
    std::set<QString> hallados;
    for (const char* c : kConLista) hallados.merge(Incluyen(QString::fromLatin1(c)));
    for (const char* c : kSinLista)
        for (const QString& f : Incluyen(QString::fromLatin1(c)))
            ADD_FAILURE() << f.toStdString() << ": las pantallas nuevas piden su trabajo a negocio/";

    for (const QString& f : hallados)
        if (!lista.count(f))
            ADD_FAILURE() << f.toStdString() << ": incluye sentencias o transacciones y no está en la lista; "
                          << "su trabajo con la base de datos va a negocio/";
    for (const QString& f : lista) {
        for (const char* c : kSinLista)
            if (EnCarpeta(f, c)) ADD_FAILURE() << f.toStdString() << ": su carpeta empieza y sigue fuera de la lista";
        if (!hallados.count(f))
            ADD_FAILURE() << f.toStdString() << ": ya no las incluye (o no existe); sale de la lista";
    }
    // The figure the notes quote.
    RecordProperty("PantallasConSQL", static_cast<int>(lista.size()));
}
